// Runs inside the game's module before main: the save folder lives in the page's IndexedDB, read back
// before the game starts so that it finds the progress of earlier visits.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('curbside-save');
    FS.syncfs(true, function(error) {
        if (error) {
            console.warn('Reading the save from IndexedDB failed: ' + error);
        }
        removeRunDependency('curbside-save');
    });
});
