#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class Bus;

// What a headless run tells of the level on the lot: the grid with the bus on each cell and the buses
// with their state, as JSON or as text. Buses are numbered in the order they are first met, scanning the
// cells column by column; a bus keeps its number while it moves.
class LevelReport {
public:
    // Gives a number to every bus on the grid that has none yet (call after a build and after a move).
    void NumberBuses();
    // Forgets every number (a new level).
    void Reset() { numbered.clear(); }
    // The bus's number, or -1 for a bus not met yet.
    int IdOf(const Bus* bus) const;
    // The bus's number, a new one for a bus not met yet (a bus first seen in an event); -1 for null.
    int Number(const Bus* bus);

    // {"width", "height", "cells": [{"x", "y", "type", "bus"}]}
    nlohmann::json Grid() const;
    // [{"id", "kind", "anchor", "direction", "color", "colors", "lock", "passengers", "full"}], the buses
    // standing on the grid, by number.
    nlohmann::json Buses() const;

    // The grid drawn row by row from the top (the station end): "." empty, "#" obstacle, "T" tunnel,
    // "P" people area, "_" ground obstacle, and the bus's number on a bus cell.
    std::string GridText() const;
    // One line per bus, as Buses() has them.
    std::string BusesText() const;

    // What stands on the lot besides the buses: {"tunnels": [{"cell", "direction", "left", "count",
    // "bus"}], "peopleAreas": [{"cell", "color", "waiting", "walking"}], "obstacles": [{"cell", "ground",
    // "look", "sidewalks": {"top", "bottom", "right", "left"}}], "tollgates": [{"open"}]}; a tunnel's
    // "left" are the colours still to come out, its "bus" the number of the bus inside (or null); an
    // obstacle's sidewalks tell which of its pieces show.
    nlohmann::json Features() const;
    // One line per piece, as Features() has them.
    std::string FeaturesText() const;

private:
    std::vector<const Bus*> numbered; // index is the number
};
