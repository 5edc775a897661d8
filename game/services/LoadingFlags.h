#pragma once

// What a loading screen waits for before the game starts: both remote sources applied. The loading
// managers derive from it; every one that exists when a source has been applied gets that flag set.
// The flags are never reset. Main thread only.
class LoadingFlags {
public:
    bool isRemoteLoaded = false; // the remote configuration has been applied
    bool isNimbusLoaded = false; // the experiment values have been applied

    // Sets the flag on every loading manager that exists.
    static void SetRemoteLoaded();
    static void SetNimbusLoaded();

protected:
    LoadingFlags();
    ~LoadingFlags();
    LoadingFlags(const LoadingFlags&) = delete;
    LoadingFlags& operator=(const LoadingFlags&) = delete;
};
