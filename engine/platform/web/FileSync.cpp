#include "engine/platform/FileSync.h"

#include <emscripten.h>

namespace engine {

namespace {

// The save folder is mounted on IndexedDB by the page before the game starts. One copy runs at a time;
// writes committed during it are taken by one more copy once it ends.
// clang-format off
EM_JS(void, SyncFilesToIndexedDb, (), {
    const sync = Module.curbsideSync || (Module.curbsideSync = {running: false, again: false});
    if (sync.running) {
        sync.again = true;
        return;
    }
    sync.running = true;
    FS.syncfs(false, function(error) {
        sync.running = false;
        if (error) {
            console.warn("Saving to IndexedDB failed: " + error);
        }
        if (Module.onCurbsideSynced) {
            Module.onCurbsideSynced(error);
        }
        if (sync.again) {
            sync.again = false;
            _curbside_sync_again();
        }
    });
});
// clang-format on

} // namespace

void FileSync::AfterCommit() {
    SyncFilesToIndexedDb();
}

} // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void curbside_sync_again() {
    engine::FileSync::AfterCommit();
}
