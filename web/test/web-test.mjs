// The web game in headless Chromium with a phone's touch screen: Level1 is won by dragging its bus with
// a finger, the page is reloaded and the progress is still there. Also measures the start (page opened
// to the first level on screen) and the frames a second on the heaviest shipped level.
// Usage: node web-test.mjs BUILD_DIR   (a build of the web preset; writes web-test.png into it)
import {chromium, devices} from 'playwright-core';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const root = path.resolve(process.argv[2] || '../../build/web');
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png'};

// The bundled configuration document, served as the remote one to show the game fetching it.
const remoteConfig = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../assets/remote/default_config.json');

function serve() {
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = name === '/remote-config.json' ? remoteConfig : path.join(root, name === '/' ? 'index.html' : name);
        if ((file !== remoteConfig && !file.startsWith(root)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404).end();
            return;
        }
        const body = fs.readFileSync(file);
        response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                                 'Content-Length': body.length});
        response.end(body);
    });
    return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const failures = [];
function check(condition, what) {
    console.log((condition ? 'ok   ' : 'FAIL ') + what);
    if (!condition) {
        failures.push(what);
    }
}

// The game's report, or null while the page has no game running yet.
async function report(page) {
    return page.evaluate(() => window.Module && Module.curbside ? JSON.parse(Module.curbside.report()) : null);
}

// Waits until the report satisfies the test; the last report (null when it never did).
async function waitFor(page, test, seconds, what) {
    const until = Date.now() + seconds * 1000;
    while (Date.now() < until) {
        const now = await report(page).catch(() => null);
        if (now && test(now)) {
            return now;
        }
        await page.waitForTimeout(50);
    }
    console.log(`gave up waiting for ${what}: ${JSON.stringify(await report(page).catch(() => null))}`);
    return null;
}

// The level is built and its lot on screen (its clock starts with the first move).
const levelOnScreen = name => r => r.level && r.level.name === name && r.grid && r.screens.includes('GameUI');

// Where the game draws something on the page, in CSS pixels, from the hook's drawable pixel ("x y" from
// the bottom left); null with the hook's reason logged when it has no place there.
async function onPage(page, hook, argument) {
    const at = await page.evaluate(([hook, argument]) => {
        const answer = Module.curbside[hook](argument);
        const [px, py] = answer.split(' ').map(Number);
        if (!Number.isFinite(px) || !Number.isFinite(py)) {
            return answer;
        }
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return {x: box.left + px * box.width / canvas.width,
                y: box.top + (canvas.height - py) * box.height / canvas.height};
    }, [hook, argument]);
    if (typeof at === 'string') {
        console.log(`${hook}(${argument}): ${at}`);
        return null;
    }
    return at;
}

const point = p => [{x: p.x, y: p.y, id: 1}];

// One finger taps the UI element named or labelled so; false when it is not there to tap.
async function tap(page, nameOrText) {
    const at = await onPage(page, 'uiPixel', nameOrText);
    if (!at) {
        return false;
    }
    const touch = await page.context().newCDPSession(page);
    await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(at)});
    await page.waitForTimeout(50);
    await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    return true;
}

// From the main menu into the level its Play button starts, once the menu has come up after loading.
async function play(page) {
    const until = Date.now() + 30000;
    while (Date.now() < until) {
        const now = await report(page).catch(() => null);
        const button = now && now.screens.includes('MainMenuUI')
            ? await page.evaluate(() => Module.curbside.uiPixel('Play')) : '';
        if (/^[-\d.]+ [-\d.]+$/.test(button)) {
            await page.waitForTimeout(200);
            check(await tap(page, 'Play'), 'the main menu\'s Play button can be tapped');
            return;
        }
        await page.waitForTimeout(100);
    }
    check(false, 'the main menu comes up with its Play button');
}

// One finger: down on the first cell, slides to the second in steps a frame apart, lifts.
async function drag(page, from, to) {
    const touch = await page.context().newCDPSession(page);
    const a = await onPage(page, 'cellPixel', `${from[0]} ${from[1]}`);
    const b = await onPage(page, 'cellPixel', `${to[0]} ${to[1]}`);
    await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(a)});
    await page.waitForTimeout(100);
    const steps = 20;
    for (let i = 1; i <= steps; ++i) {
        const at = {x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps};
        await touch.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(at)});
        await page.waitForTimeout(16);
    }
    await page.waitForTimeout(300);
    await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

async function framesPerSecond(page, seconds) {
    return page.evaluate(seconds => new Promise(resolve => {
        let frames = 0;
        const start = performance.now();
        function count(now) {
            ++frames;
            if (now - start < seconds * 1000) {
                requestAnimationFrame(count);
            } else {
                resolve(frames * 1000 / (now - start));
            }
        }
        requestAnimationFrame(count);
    }), seconds);
}

// Taps the UI element once it can be tapped (shown, uncovered, enabled); false when it never could.
async function tapWhenThere(page, nameOrText, seconds) {
    const until = Date.now() + seconds * 1000;
    while (Date.now() < until) {
        const at = await page.evaluate(name => Module.curbside.uiPixel(name), nameOrText);
        if (/^[-\d.]+ [-\d.]+$/.test(at)) {
            await page.waitForTimeout(200); // a panel coming in settles
            return tap(page, nameOrText);
        }
        await page.waitForTimeout(100);
    }
    return tap(page, nameOrText); // says why not
}

// The state of the page's sound (the audio context SDL opened): 'suspended' until a touch resumes it.
async function audioState(page) {
    return page.evaluate(() => Module.SDL2.audioContext.state);
}

// The settings' privacy link opens the policy's address in a tab of its own; the game's page stays.
async function privacyOpensInANewTab(page) {
    const policy = JSON.parse(fs.readFileSync(remoteConfig, 'utf8')).privacy_policy_button_link;
    await page.context().route(url => url.href.startsWith(policy),
                               route => route.fulfill({contentType: 'text/html', body: 'the privacy policy'}));
    check(await tapWhenThere(page, 'SettingsButton', 10), 'the HUD\'s settings button can be tapped');
    const opened = page.context().waitForEvent('page', {timeout: 10000}).catch(() => null);
    check(await tapWhenThere(page, 'PrivacyButton', 5), 'the settings\' privacy button can be tapped');
    const tab = await opened;
    if (tab) {
        await tab.waitForLoadState().catch(() => {});
    }
    check(tab !== null && tab.url() === policy && tab !== page && !page.isClosed(),
          `the privacy link opens ${policy} in a new tab (opened: ${tab ? tab.url() : 'nothing'})`);
    if (tab) {
        await tab.close();
    }
    await tap(page, 'SettingsCloseButton');
}

// Tells the page it went to the background (hidden) or came back, as a phone does when another app or
// tab comes in front.
async function setPageHidden(page, hidden) {
    await page.evaluate(hidden => {
        Object.defineProperty(document, 'hidden', {value: hidden, configurable: true});
        Object.defineProperty(document, 'visibilityState', {value: hidden ? 'hidden' : 'visible', configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
}

// With the level's clock running, a hidden page stops it and a visible one runs it on.
async function hiddenPagePausesTheClock(page, cell) {
    const touch = await page.context().newCDPSession(page);
    const at = await onPage(page, 'cellPixel', `${cell[0]} ${cell[1]}`);
    await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(at)});
    await page.waitForTimeout(100);
    await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    const running = await waitFor(page, r => r.clock && r.clock.running, 5, 'the clock running');
    await page.waitForTimeout(500);
    await setPageHidden(page, true);
    await page.waitForTimeout(300);
    const hidden = (await report(page)).clock.seconds_left;
    await page.waitForTimeout(2000);
    const stillHidden = (await report(page)).clock.seconds_left;
    await setPageHidden(page, false);
    await page.waitForTimeout(2000);
    const shown = (await report(page)).clock.seconds_left;
    check(running !== null && hidden === stillHidden && shown < stillHidden - 0.5,
          `a hidden page stops the clock and a visible one runs it on (seconds left: ${hidden} hidden, ` +
          `${stillHidden} 2 s later, ${shown} 2 s after the page came back)`);
}

const server = await serve();
const address = `http://127.0.0.1:${server.address().port}/`;
const hooked = `${address}?hooks`; // the game's page with the hooks the test reads
const browser = await chromium.launch({
    executablePath: process.env.CURBSIDE_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
});
try {
    const phone = devices['Pixel 5'];
    const context = await browser.newContext({...phone});
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', error => problems.push(String(error)));
    page.on('console', message => {
        if (message.type() === 'error') {
            problems.push(message.text());
        }
    });

    await page.goto(hooked);
    await page.waitForFunction(() => window.Module && Module.SDL2 && Module.SDL2.audioContext, null, {timeout: 30000});
    // A phone's browser holds the sound until a touch; headless Chromium starts it at once, so the test
    // holds it as a phone would.
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    const soundBefore = await audioState(page);
    await play(page);
    const soundAfter = await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null,
                                                  {timeout: 5000}).then(() => 'running', () => 'not running');
    check(soundBefore === 'suspended' && soundAfter === 'running',
          `sound starts with the first touch (before it: ${soundBefore}; after it: ${soundAfter})`);
    let now = await waitFor(page, levelOnScreen('Level1'), 30, 'Level1 on screen');
    check(now !== null, 'the game starts on Level1 in a phone\'s browser');
    // in the page's clock, from the start of its navigation
    const [running, onScreen] = await page.evaluate(() => [Module.runningAt, performance.now()]);
    console.log(`start: the game runs ${(running / 1000).toFixed(2)} s after the page was opened ` +
                `(downloaded, compiled, files and save read); Level1 is on screen ${(onScreen / 1000).toFixed(2)} s ` +
                `after it was opened, through the loading screen and the main menu's Play`);
    const canvas = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const box = c.getBoundingClientRect();
        return {width: c.width, height: c.height, cssWidth: box.width, cssHeight: box.height, dpr: devicePixelRatio,
                budget: Module.maxCanvasPixels, scrollable: document.scrollingElement.scrollHeight > innerHeight};
    });
    // the screen's device pixels, or fewer in the box's shape when they would be more than the budget
    const ratio = Math.min(canvas.dpr, Math.sqrt(canvas.budget / (canvas.cssWidth * canvas.cssHeight)));
    check(canvas.dpr > 1 && ratio < canvas.dpr && Math.abs(canvas.width - canvas.cssWidth * ratio) <= 1 &&
          Math.abs(canvas.height - canvas.cssHeight * ratio) <= 1 && canvas.width * canvas.height <= canvas.budget,
          `the canvas's drawing buffer keeps to its budget of ${canvas.budget} pixels in the box's shape ` +
          `(${canvas.width}x${canvas.height} for ${canvas.cssWidth}x${canvas.cssHeight} CSS pixels at ${canvas.dpr})`);
    check(!canvas.scrollable, 'the page does not scroll');

    await page.waitForTimeout(500);
    await drag(page, [0, 1], [2, 1]);
    now = await waitFor(page, r => r.save && r.save.Level === 1, 10, 'the win saved');
    check(now !== null, 'dragging the bus by touch wins Level1 and the save moves on');
    await page.waitForFunction(() => !Module.curbsideSync || !Module.curbsideSync.running, null, {timeout: 5000});
    await page.screenshot({path: path.join(root, 'web-test.png')});

    await page.reload();
    await play(page);
    now = await waitFor(page, r => r.save && r.level && r.level.name !== 'Level1', 30, 'the kept progress');
    check(now !== null && now.save.Level === 1,
          `after a reload the progress is kept (level ${now && now.level ? now.level.name : 'none'})`);
    await privacyOpensInANewTab(page);
    check(problems.length === 0, `no errors on the page${problems.length ? ': ' + problems.join(' | ') : ''}`);
    await context.close();

    // The heaviest shipped level, reached with the debug key that skips a level, at the phone's pixel ratio
    // and at 1; the configuration is fetched from the test's server, through the browser's fetch.
    for (const deviceScaleFactor of [phone.deviceScaleFactor, 1]) {
        const heavy = await browser.newContext({...phone, deviceScaleFactor});
        const heavyPage = await heavy.newPage();
        await heavyPage.goto(`${hooked}&arg=--debug&arg=--remote-config-url&arg=${address}remote-config.json`);
        await play(heavyPage);
        const fetched = await report(heavyPage);
        check(fetched && fetched.log.some(line => /Remote configuration: applying the fresh values/.test(line.text)),
              'the remote configuration is fetched from its URL');
        await waitFor(heavyPage, levelOnScreen('Level1'), 30, 'Level1 on screen');
        for (let i = 0; i < 10; ++i) {
            const r = await report(heavyPage);
            if (r.level && r.level.name === 'Level5') {
                break;
            }
            await heavyPage.keyboard.press('n');
            await heavyPage.waitForTimeout(1500);
        }
        const size = await heavyPage.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
        if (await waitFor(heavyPage, levelOnScreen('Level5'), 10, 'Level5 on screen')) {
            await heavyPage.waitForTimeout(1000);
            const fps = await framesPerSecond(heavyPage, 5);
            console.log(`fps: ${fps.toFixed(1)} frames a second on Level5 at device pixel ratio ${deviceScaleFactor}, ` +
                        `drawn in ${size} pixels (software GPU)`);
            await heavyPage.screenshot({path: path.join(root, `web-test-level5-dpr${deviceScaleFactor}.png`)});
            if (deviceScaleFactor === phone.deviceScaleFactor) {
                await hiddenPagePausesTheClock(heavyPage, [5, 5]);
            }
        } else {
            console.log('fps: not measured (Level5 was not reached)');
        }
        await heavy.close();
    }
} finally {
    await browser.close();
    server.close();
}
console.log(`${failures.length === 0 ? 'web test passed' : 'web test failed: ' + failures.join('; ')}`);
process.exit(failures.length === 0 ? 0 : 1);
