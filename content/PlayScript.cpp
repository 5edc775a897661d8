#include "content/PlayScript.h"

#include "content/PlaySession.h"

#include <fstream>
#include <sstream>

namespace {

// The action of one line (no comment, not blank), or the reason it is not one.
std::optional<PlayAction> ParseLine(const std::string& line, std::string& reason) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    PlayAction action;
    bool read = false;
    if (verb == "wait") {
        action.kind = PlayAction::Kind::Wait;
        read = static_cast<bool>(words >> action.seconds) && action.seconds >= 0.0f;
        reason = "expected \"wait SECONDS\" with SECONDS a number of 0 or more";
    } else if (verb == "frames") {
        action.kind = PlayAction::Kind::Frames;
        read = static_cast<bool>(words >> action.frames) && action.frames >= 0;
        reason = "expected \"frames N\" with N a whole number of 0 or more";
    } else if (verb == "press" || verb == "move" || verb == "tap") {
        action.kind = verb == "press"  ? PlayAction::Kind::Press
                      : verb == "move" ? PlayAction::Kind::Move
                                       : PlayAction::Kind::Tap;
        read = static_cast<bool>(words >> action.cell.x >> action.cell.y);
        reason = "expected \"" + verb + " X Y\" with X and Y whole numbers";
    } else if (verb == "release") {
        action.kind = PlayAction::Kind::Release;
        read = true;
        reason = "expected \"release\" alone";
    } else {
        reason = "expected one of wait, frames, press, move, release, tap, found \"" + verb + "\"";
        return std::nullopt;
    }
    std::string extra;
    if (!read || words >> extra) {
        return std::nullopt;
    }
    return action;
}

} // namespace

std::optional<PlayScript> PlayScript::Parse(const std::string& text, const std::string& name,
                                            std::vector<std::string>& errors) {
    PlayScript script;
    std::istringstream lines(text);
    std::string line;
    const size_t errorsBefore = errors.size();
    for (int number = 1; std::getline(lines, line); ++number) {
        const size_t comment = line.find('#');
        if (comment != std::string::npos) {
            line.erase(comment);
        }
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::string reason;
        if (std::optional<PlayAction> action = ParseLine(line, reason)) {
            script.steps.push_back(*action);
        } else {
            errors.push_back(name + ":" + std::to_string(number) + ": " + reason);
        }
    }
    if (errors.size() != errorsBefore) {
        return std::nullopt;
    }
    return script;
}

std::optional<PlayScript> PlayScript::Load(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream file(path);
    if (!file) {
        errors.push_back(path + ": expected a readable script file");
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, errors);
}

void PlayScript::Run(PlaySession& session) const {
    for (const PlayAction& action : steps) {
        Play(session, action);
    }
}

void PlayScript::Play(PlaySession& session, const PlayAction& action) {
    switch (action.kind) {
    case PlayAction::Kind::Wait:
        session.Wait(action.seconds);
        break;
    case PlayAction::Kind::Frames:
        session.Frames(action.frames);
        break;
    case PlayAction::Kind::Press:
        session.Press(session.CellPixel(action.cell.x, action.cell.y));
        break;
    case PlayAction::Kind::Move:
        session.MoveTo(session.CellPixel(action.cell.x, action.cell.y));
        break;
    case PlayAction::Kind::Release:
        session.Release();
        break;
    case PlayAction::Kind::Tap:
        session.Press(session.CellPixel(action.cell.x, action.cell.y));
        session.Release();
        break;
    }
}
