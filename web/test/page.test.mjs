// The browser build in headless Chromium: the page served from 127.0.0.1, the menu and its
// music, a game started with the keys, a replay recorded in the page and checked by the native
// checker, the user's files (replays, preferences) kept across a reload, and the game's end.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { PNG } from "pngjs";
import { launchBrowser } from "./browser.mjs";
import { serveFolder } from "./serve.mjs";

const site = process.env.ORUVEK_WEB_SITE;
const nativeBuild = process.env.ORUVEK_NATIVE_BUILD;
const replayFolder = "/home/web_user/.local/share/oru-vek/replays";
const preferencesFile = "/home/web_user/.local/share/oru-vek/preferences.raw";

// The share of the canvas's pixels that `looksLike` accepts, from a real screenshot.
async function shareOfCanvas(page, looksLike) {
    const png = PNG.sync.read(await page.locator("#canvas").screenshot());
    let matching = 0;
    for (let i = 0; i < png.data.length; i += 4) {
        if (looksLike(png.data[i], png.data[i + 1], png.data[i + 2])) ++matching;
    }
    return matching / (png.width * png.height);
}

const white = (r, g, b) => r > 235 && g > 235 && b > 235;
const foliage = (r, g, b) => g > r + 8 && g > b + 8;
const deepRed = (r, g, b) => r > g + 12 && r > b + 12;

// Waits until the canvas shows mostly what `looksLike` accepts; the share it reached.
async function waitForCanvas(page, looksLike, share, timeoutMs) {
    const end = Date.now() + timeoutMs;
    let seen = 0;
    while (Date.now() < end) {
        seen = await shareOfCanvas(page, looksLike);
        if (seen >= share) return seen;
        await page.waitForTimeout(250);
    }
    return seen;
}

// The game polls the keyboard once a frame: a key is held over several frames.
async function hold(page, key, ms = 150) {
    await page.keyboard.down(key);
    await page.waitForTimeout(ms);
    await page.keyboard.up(key);
}

// The loudest sample of each tenth of a second the page's sound output plays, for `seconds`.
async function soundPeaks(page, seconds) {
    return page.evaluate(async (windows) => {
        const { audioContext, audio } = Module.SDL2;
        const analyser = audioContext.createAnalyser();
        analyser.fftSize = 2048;
        audio.scriptProcessorNode.connect(analyser);
        const samples = new Float32Array(analyser.fftSize);
        const peaks = [];
        for (let i = 0; i < windows; ++i) {
            await new Promise((done) => setTimeout(done, 100));
            analyser.getFloatTimeDomainData(samples);
            peaks.push(samples.reduce((peak, v) => Math.max(peak, Math.abs(v)), 0));
        }
        audio.scriptProcessorNode.disconnect(analyser);
        return peaks;
    }, seconds * 10);
}

async function listReplays(page) {
    return page.evaluate((folder) => {
        try {
            return FS.readdir(folder).filter((name) => name.endsWith(".replay"));
        } catch {
            return [];
        }
    }, replayFolder);
}

// The bytes of the preferences file, or null when there is none.
async function readPreferences(page) {
    return page.evaluate((path) => {
        try {
            return Array.from(FS.readFile(path));
        } catch {
            return null;
        }
    }, preferencesFile);
}

async function openPage(page, url) {
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.ready, null, { timeout: 60000 });
}

describe("the page in headless Chromium", { skip: !site && "ORUVEK_WEB_SITE is not set" }, () => {
    let server;
    let browser;
    let page;
    const errors = [];

    before(async () => {
        server = await serveFolder(site);
        browser = await launchBrowser();
        page = browser.page;
        page.on("pageerror", (error) => errors.push(error.message));
    });

    after(async () => {
        await browser?.close();
        await server?.close();
    });

    test("shows the white menu with its music, then a level's ground once Enter chose Play and eagle", async (t) => {
        const started = Date.now();
        await openPage(page, server.url);
        await page.click("#play");
        const menu = await waitForCanvas(page, white, 0.6, 60000);
        t.diagnostic(`menu shown ${Date.now() - started} ms after the page was asked for`);
        assert.ok(menu >= 0.6, `the menu is white (${menu.toFixed(2)} of the canvas)`);
        // The menu's music goes on well past its stream buffer's first refills (0.19 s each).
        const peaks = await soundPeaks(page, 3);
        const heard = peaks.filter((peak) => peak > 0.005).length / peaks.length;
        assert.ok(heard >= 0.9, `the music plays (${peaks.map((p) => p.toFixed(3)).join(" ")})`);
        await hold(page, "Enter");
        await page.waitForTimeout(1500); // the difficulty screen zooms in
        await hold(page, "Enter");
        const ground = await waitForCanvas(page, foliage, 0.5, 30000);
        assert.ok(ground >= 0.5, `the first level's jungle shows (${ground.toFixed(2)} of the canvas)`);
        assert.deepEqual(errors, []);
    });

    test("records the game as a replay that the native checker verifies", async () => {
        // Fly about and fire for a few seconds, then give the game up.
        for (const key of ["ArrowLeft", "ArrowUp", "ArrowRight", "ArrowDown"]) {
            await page.keyboard.down("Space");
            await hold(page, key, 700);
            await page.keyboard.up("Space");
        }
        // Escape empties the energy: after the ship's 101 dying frames (many seconds on a loaded
        // machine's software WebGL) the continue screen shows, where a second Escape gives up.
        // Pressed once only: a second press while the screen is still unseen would give up.
        await hold(page, "Escape", 400);
        const continueScreen = await waitForCanvas(page, deepRed, 0.5, 60000);
        assert.ok(continueScreen >= 0.5, `the continue screen shows (${continueScreen.toFixed(2)})`);
        await page.waitForTimeout(500);
        await hold(page, "Escape");
        await page.waitForFunction(
            (folder) => { try { return FS.readdir(folder).some((n) => n.endsWith(".replay")); } catch { return false; } },
            replayFolder, { timeout: 30000 });
        const [name] = await listReplays(page);
        const bytes = await page.evaluate((path) => Array.from(FS.readFile(path)), `${replayFolder}/${name}`);
        const folder = mkdtempSync(join(tmpdir(), "oru-vek-replay-"));
        try {
            const file = join(folder, name);
            writeFileSync(file, Buffer.from(bytes));
            const check = spawnSync(join(nativeBuild, "oru-vek-replay"), ["verify", file], { encoding: "utf8" });
            assert.equal(check.status, 0, `native verify: ${check.stdout}${check.stderr}`);
        } finally {
            rmSync(folder, { recursive: true, force: true });
        }
    });

    test("keeps the replays and the preferences in the browser's storage across a reload", async () => {
        const before = await listReplays(page);
        assert.ok(before.length > 0);
        // Saved as the game ended, not only at the program's end, which a closed tab never has.
        const preferences = await readPreferences(page);
        assert.ok(preferences, "the preferences were saved as the game ended");
        // The copy into the browser's storage runs as soon as the game hands the tab back.
        await page.waitForTimeout(1000);
        await openPage(page, server.url);
        assert.deepEqual(await listReplays(page), before);
        assert.deepEqual(await readPreferences(page), preferences);
    });

    test("ends with the menu's Quit, the page saying so", async () => {
        await page.click("#play");
        assert.ok((await waitForCanvas(page, white, 0.6, 60000)) >= 0.6);
        await hold(page, "ArrowDown");
        await page.waitForTimeout(300);
        await hold(page, "ArrowDown");
        await page.waitForTimeout(300);
        await hold(page, "Enter");
        await page.waitForFunction(() => Module.exited !== undefined, null, { timeout: 30000 });
        assert.equal(await page.evaluate(() => Module.exited), 0);
        assert.match(await page.textContent("#status"), /ended/);
        assert.deepEqual(errors, []);
    });

    test("takes a pad through the browser's gamepad support once Use gamepad is ticked", async () => {
        // A pad of the standard mapping, plugged in and pressed by the test.
        await page.addInitScript(() => {
            const pad = { id: "Test pad", index: 0, connected: true, mapping: "standard", timestamp: 1,
                axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
            navigator.getGamepads = () => [pad, null, null, null];
            window.plugPad = () => window.dispatchEvent(Object.assign(new Event("gamepadconnected"), { gamepad: pad }));
            window.pressPad = (button, down) => {
                pad.buttons[button] = { pressed: down, value: down ? 1 : 0 };
                pad.timestamp += 1;
            };
        });
        await openPage(page, server.url);
        await page.check("#gamepad");
        await page.click("#play");
        assert.ok((await waitForCanvas(page, white, 0.6, 60000)) >= 0.6);
        await page.evaluate(() => plugPad());
        await page.waitForTimeout(500);
        await page.evaluate(() => pressPad(0, true)); // A confirms the menu's Play
        await page.waitForTimeout(200);
        await page.evaluate(() => pressPad(0, false));
        const notWhite = (r, g, b) => !white(r, g, b);
        assert.ok((await waitForCanvas(page, notWhite, 0.9, 10000)) >= 0.9, "the difficulty screen shows");
    });
});
