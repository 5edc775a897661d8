// The page around the game: the module's settings, the loading bar, sound started on the first touch,
// and no scrolling or zooming under the finger.
'use strict';

(function() {
    const loading = document.getElementById('loading');
    const fill = loading.querySelector('.fill');
    const label = loading.querySelector('.label');
    const canvas = document.getElementById('canvas');

    function showProgress(fraction, text) {
        fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
        if (text) {
            label.textContent = text;
        }
    }

    // The download of the compiled game counts for most of the bar, the game's files for the rest.
    let wasmShare = 0;
    let dataShare = 0;
    function update() {
        showProgress(0.75 * wasmShare + 0.25 * dataShare);
    }

    const options = new URLSearchParams(location.search);
    window.Module = {
        canvas: canvas,
        // The drawing buffer's size at most (?pixels=N sets it): the desktop window's 540 x 960, about
        // 530 x 980 on a tall phone in place of the 1080 x 2000 or more of its screen.
        maxCanvasPixels: Number(options.get('pixels')) || 540 * 960,
        // ?hooks: the page can read the game's report and where it draws things (for the browser test)
        pageHooks: options.has('hooks'),
        // the address may add options of the game's command line: ?arg=--debug
        arguments: ['--data-dir', '/save'].concat(options.getAll('arg')),
        // the compiled game is fetched here rather than by the module, to show its progress
        instantiateWasm: function(imports, done) {
            fetch('curbside.wasm').then(function(response) {
                const total = Number(response.headers.get('Content-Length')) || 0;
                if (!response.body || !total) {
                    return response.arrayBuffer();
                }
                const reader = response.body.getReader();
                const parts = [];
                let received = 0;
                function pump() {
                    return reader.read().then(function(step) {
                        if (step.done) {
                            return new Blob(parts).arrayBuffer();
                        }
                        parts.push(step.value);
                        received += step.value.length;
                        wasmShare = received / total;
                        update();
                        return pump();
                    });
                }
                return pump();
            }).then(function(bytes) {
                wasmShare = 1;
                update();
                return WebAssembly.instantiate(bytes, imports);
            }).then(function(result) {
                done(result.instance, result.module);
            }).catch(function(error) {
                Module.setStatus('The game could not be loaded: ' + error);
            });
            return {};
        },
        setStatus: function(text) {
            // "Downloading data... (loaded/total)" while the game's files come
            const progress = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text);
            if (progress) {
                dataShare = Number(progress[1]) / Number(progress[3]);
                update();
            } else if (text && /could not/.test(text)) {
                loading.classList.add('failed');
                showProgress(1, text);
            }
        },
        onRuntimeInitialized: function() {
            Module.runningAt = performance.now(); // downloaded, compiled and started, in ms of the page
            showProgress(1);
            loading.style.display = 'none';
        },
        onAbort: function(what) {
            loading.style.display = '';
            loading.classList.add('failed');
            showProgress(1, 'The game stopped: ' + what);
        },
    };

    // Browsers start sound only from a touch or a key: the first one resumes it.
    function startSound() {
        const sdl = window.Module && Module.SDL2;
        if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') {
            sdl.audioContext.resume();
        }
    }
    ['touchstart', 'touchend', 'pointerdown', 'keydown'].forEach(function(type) {
        window.addEventListener(type, startSound, {capture: true, passive: true});
    });

    // No page scrolling, pull-to-refresh or pinch zoom: every touch belongs to the game.
    ['touchmove', 'gesturestart', 'gesturechange'].forEach(function(type) {
        document.addEventListener(type, function(event) { event.preventDefault(); }, {passive: false});
    });
    document.addEventListener('dblclick', function(event) { event.preventDefault(); });
})();
