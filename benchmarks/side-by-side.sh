#!/usr/bin/env bash
# Two builds of oru-vek-bench measured in one run, scene by scene in turn, so that both see
# the same load on a shared machine:
#   benchmarks/side-by-side.sh BEFORE AFTER [SCENE...] [-- OPTIONS]
# BEFORE and AFTER are the two programs; the scenes default to main calm busy worst; the
# options go to both (for example --cores 2 or --frames 100). Run it under
# xvfb-run -a -s "-screen 0 1024x768x24 -noreset", with LIBGL_ALWAYS_SOFTWARE=1
# SDL_AUDIODRIVER=dummy as for oru-vek-bench itself: without -noreset the server resets as
# each program leaves, and the next one may connect just then and find no display.
set -euo pipefail
before=$1 after=$2
shift 2
scenes=()
while [[ $# -gt 0 && $1 != -- ]]; do scenes+=("$1"); shift; done
[[ $# -gt 0 ]] && shift
[[ ${#scenes[@]} -eq 0 ]] && scenes=(main calm busy worst)
for scene in "${scenes[@]}"; do
    for side in before after; do
        program=$before
        [[ $side == after ]] && program=$after
        # The frame table's lines, not the rate table's after it.
        "$program" --no-pacing --scene "$scene" "$@" | awk '/^Frames a second/ { rates = 1 } !rates' |
            grep '^| [a-z]' | grep -v '^| scene' | sed "s/^| /| $side | /"
    done
done
