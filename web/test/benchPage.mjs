// The browser's frame benchmark (web/bench): its page served from 127.0.0.1 and opened in
// headless Chromium with the scene and the count of frames in its address, until the program
// ends; its report, its exit status and the page's errors.
import { launchBrowser } from "./browser.mjs";
import { serveFolder } from "./serve.mjs";

export async function runBenchPage(folder, { scene, frames, timeoutMs }) {
    const server = await serveFolder(folder);
    let browser;
    try {
        browser = await launchBrowser();
        const { page } = browser;
        const errors = [];
        page.on("pageerror", (error) => errors.push(error.message));
        const query = new URLSearchParams({ scene, frames: String(frames) });
        await page.goto(`${server.url}?${query}`);
        await page.waitForFunction(() => window.Module && Module.exited !== undefined, null,
            { timeout: timeoutMs, polling: 500 });
        const { report, exited } = await page.evaluate(() => ({ report: Module.report, exited: Module.exited }));
        return { report, exited, errors };
    } finally {
        await browser?.close();
        await server.close();
    }
}

// The rows of a rate table: scene, where, frames, objects, work ms, frame to frame ms,
// frames a second, frame to frame p99 ms.
export function rateRows(report) {
    return report.split("\n").filter((line) => /^\| [a-z]/.test(line) && !line.startsWith("| scene"))
        .map((line) => line.split("|").slice(1, -1).map((cell) => cell.trim()));
}
