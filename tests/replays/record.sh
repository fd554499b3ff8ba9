#!/usr/bin/env bash
# Records the replay corpus of this folder again, on the content of a built tree: after a
# change of the rules, once kRulesVersion has been raised (docs/replays.md).
#   tests/replays/record.sh [BUILD]      BUILD defaults to build-test
# The attract demos the build recorded, the autoplayer's first two levels of each of the six
# level lists, and the scripted window games of tests/tools/replay/CorpusTest.cpp.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-test}
out=tests/replays
cmake --build "$build" -j "$(nproc)" --target demos oru-vek-autoplay test_tools_replay
rm -f "$out"/*.replay
cp "$build/data/demos/scene1.replay" "$out/demo-scene1.replay"
cp "$build/data/demos/scene2.replay" "$out/demo-scene2.replay"
lists=(eagle tiger dragon)
for scene in 1 2; do
    for difficulty in 1 2 3; do
        "$build/oru-vek-autoplay" --scene "$scene" --difficulty "$difficulty" --levels 2 \
            --record "$out/autoplay-scene$scene-${lists[difficulty - 1]}.replay" >/dev/null
    done
done
SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    "$build/tests/test_tools_replay" --gtest_also_run_disabled_tests \
    --gtest_filter=CorpusTest.DISABLED_RecordTheWindowGames
ls -l "$out"/*.replay
