// The replays a native build verifies, verified again by the WebAssembly build under node:
// the same input gives the same game on both.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, readdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const webBuild = process.env.ORUVEK_WEB_BUILD;
const nativeBuild = process.env.ORUVEK_NATIVE_BUILD;
const source = join(dirname(fileURLToPath(import.meta.url)), "..", "..");

function replaysIn(folder) {
    if (!existsSync(folder)) return [];
    return readdirSync(folder).filter((name) => name.endsWith(".replay")).map((name) => join(folder, name));
}

test("the attract demos and the replay corpus verify in the WebAssembly build",
    { skip: !webBuild && "ORUVEK_WEB_BUILD is not set" }, () => {
        const replays = [...replaysIn(join(nativeBuild, "data", "demos")), ...replaysIn(join(source, "tests", "replays"))];
        assert.ok(replays.length > 0);
        const departed = [];
        for (const replay of replays) {
            const check = spawnSync("node", [join(webBuild, "oru-vek-replay.js"), nativeBuild, "verify", replay],
                { encoding: "utf8", timeout: 300000 });
            // 3: verified, with the test keys.
            if (check.status !== 0 && check.status !== 3) departed.push(`${replay}: ${check.stdout}${check.stderr}`);
        }
        assert.deepEqual(departed, []);
    });
