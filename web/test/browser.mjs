// Debian's Chromium, headless, with WebGL on the processor (the machine has no graphics
// device), on a profile folder of its own that `close` removes.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";

export async function launchBrowser() {
    const profile = mkdtempSync(join(tmpdir(), "oru-vek-chromium-"));
    const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    try {
        const context = await chromium.launchPersistentContext(profile, {
            executablePath: "/usr/bin/chromium", headless: true, args,
            viewport: { width: 1000, height: 800 },
        });
        const page = context.pages()[0] || (await context.newPage());
        return {
            page,
            close: async () => {
                await context.close();
                rmSync(profile, { recursive: true, force: true });
            },
        };
    } catch (error) {
        rmSync(profile, { recursive: true, force: true });
        throw error;
    }
}
