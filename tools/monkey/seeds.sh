#!/usr/bin/env bash
# Runs the monkey with several seeds side by side, each in a program folder of its own, and
# prints each run's report. Exit 0 when every run ended with 0.
#   tools/monkey/seeds.sh BUILD FRAMES SEED... [-- monkey arguments]
#   e.g. tools/monkey/seeds.sh build-monkey-asan 100000 1 2 3 4 5
# PARALLEL (3) runs at once; with XVFB=1 each run gets a virtual display of its own (for
# --display).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
. "$here/folder.sh"
build=$(cd "$1" && pwd)
frames=$2
shift 2
seeds=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do seeds+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
monkey_environment "$source"
work=$(mktemp -d "$build/monkey-seeds.XXXXXX")
run_seed() {
    local seed=$1
    shift
    program_folder "$build" "$work/$seed"
    local start=$SECONDS
    local wrap=()
    [ "${XVFB:-0}" = 1 ] && wrap=(xvfb-run -a -s "-screen 0 1024x768x24 -noreset")
    "${wrap[@]}" "$work/$seed/oru-vek-monkey" --seed "$seed" --frames "$frames" "$@" \
        > "$work/$seed.log" 2>&1
    echo "$? $((SECONDS - start))" > "$work/$seed.status"
    rm -rf "${work:?}/$seed"
}
running=0
for seed in "${seeds[@]}"; do
    run_seed "$seed" "$@" &
    running=$((running + 1))
    if [ "$running" -ge "${PARALLEL:-3}" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait
failed=0
for seed in "${seeds[@]}"; do
    read -r code seconds < "$work/$seed.status"
    echo "== seed $seed: exit $code, ${seconds} s"
    grep -E '^(seed|  |clean|FINDING|oru-vek-monkey:)|ERROR|SUMMARY|runtime error' "$work/$seed.log" \
        | grep -v '^  message box' | head -40
    [ "$code" -eq 0 ] || failed=1
done
echo "logs in $work"
exit $failed
