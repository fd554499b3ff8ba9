#!/usr/bin/env bash
# Ending at any moment: RUNS monkey runs, each asked to quit (SIGTERM to itself, or the window
# closed, by turns) at a random frame of one screen, taking every screen in turn; the ending's
# runs use level lists cut to their first level so that the ending comes soon. Then EXTERNAL
# runs end by a SIGTERM from outside at a random moment. Every run must end with 0, a clean
# report (the monkey checks that the preferences file is the 84-byte record it held at the
# end, with no best score lower than before) and no sanitizer finding.
#   tools/monkey/quit-campaign.sh BUILD [RUNS] [EXTERNAL]      (defaults 90 and 10)
# PARALLEL (3) runs at once.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
. "$here/folder.sh"
build=$(cd "$1" && pwd)
runs=${2:-90}
external=${3:-10}
monkey_environment "$source"
work=$(mktemp -d "$build/monkey-quit.XXXXXX")
screens=(dialog menu options difficulty play pause continue ending play)
# Frames (dialog: turns) on each screen within which the quit comes.
declare -A spread=([dialog]=4 [menu]=300 [options]=60 [difficulty]=100 [play]=20000
    [pause]=1000 [continue]=1500 [ending]=300)

short_lists() {
    local list
    for list in "$1"/data/levels/scene*/*/levels.ini; do
        grep -aE '^(\[DATA\]|[LDKBSM]1=)' "$list" > "$list.new" && mv "$list.new" "$list"
    done
}

check_run() {
    local dir=$1 log=$2 code=$3 problems=""
    grep -qE 'ERROR: |runtime error|SUMMARY: ' "$log" && problems+=" sanitizer;"
    [ "$code" -eq 0 ] || problems+=" exit $code;"
    grep -q '^clean' "$log" || problems+=" report not clean;"
    [ "$(stat -c %s "$dir/preferences.raw" 2> /dev/null)" = 84 ] || problems+=" preferences not 84 bytes;"
    echo "$problems"
}

quit_one() {
    local i=$1 screen=${screens[$(($1 % ${#screens[@]}))]}
    local how=term dir=$work/run$i log=$work/run$i.log
    [ $((i / ${#screens[@]} % 2)) -eq 1 ] && how=close
    local after=$((RANDOM * 32768 + RANDOM))
    after=$((after % ${spread[$screen]} + 1))
    program_folder "$build" "$dir"
    (cd "$dir" && ./oru-vek-monkey --save-storm --saves 1) > /dev/null 2>&1
    [ "$screen" = ending ] && short_lists "$dir"
    (cd "$dir" && ./oru-vek-monkey --seed "$i" --frames 300000 --quit-on "$screen" \
        --quit-after "$after" --quit-by "$how") > "$log" 2>&1
    local code=$? problems where
    problems=$(check_run "$dir" "$log" "$code")
    where=$(grep -m1 '^quit: ' "$log" || echo "quit: never reached the $screen screen")
    printf '%s\t%s\t%s\n' "${problems:-ok}" "$screen" "${where#quit: }"
    [ -z "$problems" ] || cp "$log" "$work/failed-run$i.log"
    rm -rf "$dir" "$log"
}

external_one() {
    local i=$1 dir=$work/ext$1 log=$work/ext$1.log
    program_folder "$build" "$dir"
    (cd "$dir" && ./oru-vek-monkey --save-storm --saves 1) > /dev/null 2>&1
    (cd "$dir" && exec ./oru-vek-monkey --seed "$i" --frames 100000000) > "$log" 2>&1 &
    local pid=$!
    sleep "$((RANDOM % 15 + 1)).$((RANDOM % 10))"
    kill -TERM "$pid"
    wait "$pid"
    local code=$? problems
    problems=$(check_run "$dir" "$log" "$code")
    printf '%s\t%s\t%s\n' "${problems:-ok}" external \
        "SIGTERM from outside after $(grep -m1 -o '[0-9]* frames' "$log")"
    [ -z "$problems" ] || cp "$log" "$work/failed-ext$i.log"
    rm -rf "$dir" "$log"
}

started=0
pace() {
    started=$((started + 1))
    [ "$started" -ge "${PARALLEL:-3}" ] && wait -n
}
for ((i = 0; i < runs; i++)); do
    quit_one "$i" >> "$work/runs.tsv" &
    pace
done
for ((i = 0; i < external; i++)); do
    external_one "$i" >> "$work/runs.tsv" &
    pace
done
wait
cat "$work/runs.tsv"
echo
echo "runs by the screen that was running at the quit:"
awk -F'\t' '{ s = $3; sub(/.*screen: /, "", s); sub(/\)$/, "", s);
    if ($2 == "external") s = "SIGTERM from outside"; count[s]++ }
    END { for (s in count) print "  " count[s], s }' "$work/runs.tsv" | sort -k2
failed=$(awk -F'\t' '$1 != "ok"' "$work/runs.tsv" | wc -l)
echo "$(wc -l < "$work/runs.tsv") runs, $failed failed; logs in $work"
[ "$failed" -eq 0 ]
