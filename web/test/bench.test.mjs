// The browser's frame benchmark page plays its scenes to the end and reports every frame.
import { test } from "node:test";
import assert from "node:assert/strict";
import { rateRows, runBenchPage } from "./benchPage.mjs";

const bench = process.env.ORUVEK_WEB_BENCH;

test("the benchmark page plays the menu simulated and drawn, and reports its frames",
    { skip: !bench && "ORUVEK_WEB_BENCH is not set" }, async () => {
        const { report, exited, errors } = await runBenchPage(bench, { scene: "main", frames: 40, timeoutMs: 120000 });
        assert.equal(exited, 0, report);
        assert.deepEqual(errors, []);
        const rows = rateRows(report);
        assert.deepEqual(rows.map(([scene, where, frames]) => [scene, where, frames]),
            [["main menu", "browser, simulation", "40"], ["main menu", "browser tab", "40"]]);
        const drawnRate = Number(rows[1][6]);
        assert.ok(drawnRate > 0, `frames a second drawn: ${rows[1][6]}`);
        assert.match(report, /Renderer: /);
    });
