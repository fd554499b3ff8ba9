// The score board's page in headless Chromium: a server of the test's own on 127.0.0.1 with
// two verified games, one under a name full of markup; the board shows both names as text,
// and the page fits a phone's width and a desktop's.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import { chromium } from "playwright-core";

const markupName = `<b class="x">Zed</b> & <i>co</i>`;
const store = mkdtempSync(join(tmpdir(), "oruvek-score-page-"));
const profile = mkdtempSync(join(tmpdir(), "oruvek-score-chromium-"));
let server;
let site;
let browser;

// Chromium as $CHROMIUM names it, or the first on the PATH.
function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    const found = (process.env.PATH ?? "").split(delimiter).map((dir) => join(dir, "chromium"))
        .find((path) => existsSync(path));
    if (!found) throw new Error("no chromium on the PATH (or set CHROMIUM)");
    return found;
}

async function startServer() {
    const args = ["serve", "--store", store, "--port", "0", "--verifiers", "2",
        "--verify-program", process.env.ORUVEK_REPLAY];
    if (process.env.ORUVEK_SANITIZED === "1") args.push("--verify-memory", "0");
    server = spawn(process.env.ORUVEK_SCORES, args, { stdio: ["ignore", "pipe", "inherit"] });
    let said = "";
    for await (const chunk of server.stdout) {
        said += chunk;
        const port = /listening on 127\.0\.0\.1:(\d+)/.exec(said);
        if (port) return `http://127.0.0.1:${port[1]}`;
    }
    throw new Error("the score server did not start");
}

async function send(name, replay) {
    const answer = await fetch(`${site}/api/submissions?name=${encodeURIComponent(name)}`,
        { method: "POST", body: replay, headers: { "Content-Type": "application/octet-stream" } });
    const text = await answer.text();
    assert.equal(answer.status, 202, text);
    return JSON.parse(text).id;
}

async function waitForVerified(id) {
    for (let i = 0; i < 600; ++i) {
        const state = await (await fetch(`${site}/api/submissions/${id}`)).json();
        if (state.state === "verified") return;
        assert.ok(state.state === "queued" || state.state === "verifying", JSON.stringify(state));
        await new Promise((done) => setTimeout(done, 100));
    }
    throw new Error(`submission ${id} was not verified in time`);
}

before(async () => {
    site = await startServer();
    const demo = readFileSync(join(process.env.ORUVEK_DATA_DIR, "demos/scene1.replay"));
    await waitForVerified(await send(markupName, demo));
    await waitForVerified(await send("Ann", demo));
    const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync"];
    if (process.getuid() === 0) flags.push("--no-sandbox");
    // A fresh profile of its own.
    browser = await chromium.launchPersistentContext(profile,
        { executablePath: findChromium(), args: flags, headless: true });
});

after(async () => {
    await browser?.close();
    // The store goes only once the server and its verifiers have left it.
    if (server && server.exitCode === null) {
        const exited = new Promise((done) => server.once("exit", done));
        server.kill("SIGTERM");
        await exited;
    }
    rmSync(store, { recursive: true, force: true });
    rmSync(profile, { recursive: true, force: true });
});

for (const [screen, size] of [["phone", { width: 390, height: 844 }],
    ["desktop", { width: 1280, height: 800 }]]) {
    test(`the board shows every name as text and fits a ${screen}`, async () => {
        const page = await browser.newPage();
        await page.setViewportSize(size);
        await page.goto(`${site}/`);
        const names = await page.locator(".board td.name").allInnerTexts();
        assert.deepEqual(names, [markupName, "Ann"]);
        const scores = await page.locator(".board td.number").allInnerTexts();
        assert.ok(scores.includes("200"), scores.join());
        assert.equal(await page.locator("main b.x, main i").count(), 0);
        const states = await page.locator(".submissions td.state").allInnerTexts();
        assert.deepEqual(states, ["verified", "verified"]);
        const overflow = await page.evaluate(
            () => document.documentElement.scrollWidth - document.documentElement.clientWidth);
        assert.ok(overflow <= 0, `the page is ${overflow} pixels wider than the ${screen}`);
        if (process.env.ORUVEK_SCREENSHOTS) {
            await page.screenshot({ path: join(process.env.ORUVEK_SCREENSHOTS,
                `score-board-${screen}.png`), fullPage: true });
        }
        await page.close();
    });
}

test("a submission's page names its state and offers the replay", async () => {
    const page = await browser.newPage();
    await page.goto(`${site}/submissions/1`);
    assert.equal(await page.locator("dd.name").innerText(), markupName);
    assert.equal(await page.locator("dd.state").innerText(), "verified");
    const download = await page.locator("a[download]").getAttribute("href");
    const replay = await fetch(`${site}${download}`);
    assert.equal(replay.status, 200);
    await page.close();
});
