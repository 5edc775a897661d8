#pragma once

#include "engine/scene/Scene.h"
#include "game/grid/GridGraph.h"
#include "tests/support/StandingBus.h"

#include <string>
#include <vector>

// A small grid drawn as text, top row (highest y) first:
//   .  empty        #  obstacle
//   S  the start (empty)
//   h  a horizontal bus, v  a vertical bus; H or V: such a bus on the goal cell
//   G  the goal, empty
class HandDrawnGrid {
public:
    explicit HandDrawnGrid(std::vector<std::string> drawing)
        : rows(std::move(drawing)),
          graph(static_cast<int>(rows.front().size()), static_cast<int>(rows.size())) {
        for (int row = 0; row < graph.Height; ++row) {
            for (int x = 0; x < graph.Width; ++x) {
                Place(graph.Grid(x, graph.Height - 1 - row), rows[row][x]);
            }
        }
    }

    // "(x,y) (x,y) ..." of a path.
    static std::string Text(const std::vector<Node*>& path) {
        std::string text;
        for (const Node* node : path) {
            text += (text.empty() ? "" : " ") + std::string("(") + std::to_string(node->Position.x) + "," +
                    std::to_string(node->Position.y) + ")";
        }
        return text;
    }

    std::vector<std::string> rows;
    GridGraph graph;
    Node* start = nullptr;
    Node* goal = nullptr;

private:
    void Place(Node& node, char mark) {
        switch (mark) {
        case '#':
            node.tileType = TileType::Obstacle;
            break;
        case 'S':
            start = &node;
            break;
        case 'G':
            goal = &node;
            break;
        case 'h':
        case 'H':
        case 'v':
        case 'V': {
            BusDirection facing =
                (mark == 'h' || mark == 'H') ? BusDirection::Horizontal : BusDirection::Vertical;
            node.SetCurrentBus(&scene.CreateObject("bus").AddComponent<testing_support::StandingBus>(facing));
            if (mark == 'H' || mark == 'V') {
                goal = &node;
            }
            break;
        }
        default:
            break;
        }
    }

    engine::Scene scene;
};
