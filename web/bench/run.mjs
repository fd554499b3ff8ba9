// The browser's frame benchmark, run from the shell (scripts/web bench):
//   node web/bench/run.mjs BENCH_FOLDER [SCENE] [FRAMES]
// prints the page's report: the rate table of the scenes whose name starts with SCENE (busy).
import { runBenchPage } from "../test/benchPage.mjs";

const [folder, scene = "busy", frames = "300"] = process.argv.slice(2);
if (!folder) {
    console.error("usage: node web/bench/run.mjs BENCH_FOLDER [SCENE] [FRAMES]");
    process.exit(2);
}
const { report, exited, errors } = await runBenchPage(folder, { scene, frames: Number(frames), timeoutMs: 30 * 60000 });
process.stdout.write(report);
for (const error of errors) console.error(`page error: ${error}`);
process.exit(exited === 0 && errors.length === 0 ? 0 : 1);
