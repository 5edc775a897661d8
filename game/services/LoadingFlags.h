#pragma once

// What a loading screen waits for before the game starts: both remote sources applied. The loading
// managers derive from it (beside their component base); each one of the running scene when a source has
// been applied gets that flag set, so nothing outlives the scene. The flags are never reset. Main thread
// only.
class LoadingFlags {
public:
    bool isRemoteLoaded = false; // the remote configuration has been applied
    bool isNimbusLoaded = false; // the experiment values have been applied

    // Sets the flag on every loading manager of the running scene; without a runtime, on none.
    static void SetRemoteLoaded();
    static void SetNimbusLoaded();

protected:
    LoadingFlags() = default;
    ~LoadingFlags() = default;
    LoadingFlags(const LoadingFlags&) = delete;
    LoadingFlags& operator=(const LoadingFlags&) = delete;
};
