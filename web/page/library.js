// Functions of the runtime the page replaces, linked into the game's module.
mergeInto(LibraryManager.library, {
    // Pixels of the canvas's drawing buffer per CSS pixel, as SDL sizes the canvas by it: the screen's
    // device pixel ratio, lowered so that the buffer holds at most Module.maxCanvasPixels. A phone's
    // screen at 2.75 device pixels per CSS pixel has over 2 million; every one is shaded each frame,
    // and CSS scales a smaller buffer up to the screen with little to see.
    emscripten_get_device_pixel_ratio: function() {
        const ratio = devicePixelRatio || 1.0;
        const box = Module.canvas ? Module.canvas.getBoundingClientRect() : null;
        const area = box ? box.width * box.height : 0;
        const budget = Module.maxCanvasPixels || 0;
        return area > 0 && budget > 0 ? Math.min(ratio, Math.sqrt(budget / area)) : ratio;
    },
});
