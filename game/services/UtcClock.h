#pragma once

#include <string>

// Wall-clock time for records that leave the game (event times, fetch times); never for game logic.
class UtcClock {
public:
    // The current UTC time as ISO 8601 with milliseconds: "2026-12-22T23:56:26.123Z".
    static std::string Now();
};
