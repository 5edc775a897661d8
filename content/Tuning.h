#pragma once

// The scene's tuning values, in one place: cell spacing, speeds, capacities and layers. Scene content
// (prefabs, the level manager, the queue manager) reads them when it is built.
struct Tuning {
    // World spacing of cells: cell (x, y) stands at (x * xOffset, 0, y * yOffset).
    float xOffset = 5.5f;
    float yOffset = 6.0f;

    // Gain of the dragged bus's follow velocity, per second.
    float dragSpeed = 30.0f;
    // Height of a lifted bus while it is dragged.
    float dragHeight = 0.25f;

    // Seconds a passenger takes to walk one path cell (a walk over n cells lasts moveSpeed * n).
    float moveSpeed = 0.15f;
    // Seconds a queue takes to advance one place, also the pause between two dispatches of one queue.
    float queueMoveSpeed = 0.12f;
    // Spacing of passengers along a queue, world units.
    float splinePos = 1.75f;

    // Seat counts of the bus kinds; a short bus holds 12, the double-decker splits its count over two decks.
    int shortBusCapacity = 12;
    int longBusCapacity = 24;
    int veryLongBusCapacity = 36;
    int doubleLongBusCapacity = 24;

    // Physics and picking layers (object layer numbers; masks are 1 << layer).
    int busLayer = 8;
    int groundLayer = 9;
    int tileLayer = 10;
    int obstacleLayer = 11;

    // Headless screen size in pixels, for cameras and the UI.
    int headlessScreenWidth = 540;
    int headlessScreenHeight = 960;
};

// The tuning values the game runs with.
const Tuning& GameTuning();
