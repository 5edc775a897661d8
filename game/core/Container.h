#pragma once

// Sets up the game's services in the process-wide ServiceLocator.
class Container {
public:
    // Creates the one EventBus and registers it; a second call only logs that it is already registered.
    static void Initialize();
};
