#pragma once

// Sets up the game's services in the process-wide ServiceLocator.
class Container {
public:
    // Creates the one EventBus and registers it; a second call only logs that it is already registered.
    static void Initialize();
    // Initialize() unless the process has its bus already: a later game in the same process (the next
    // test, a second scene) keeps the first bus.
    static void InitializeOnce();
};
