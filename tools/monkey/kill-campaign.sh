#!/usr/bin/env bash
# SIGKILL while saving: STORMS times the monkey's save storm (the preferences saved again and
# again, each save with all 18 best scores one higher) is killed at a random moment, and
# EXITS times a whole game is killed at a random moment around its end, where it saves.
# After each kill the preferences file must be one whole record: 84 bytes, 18 equal scores
# (the storm's) no lower than before the run, and the options as they were.
#   tools/monkey/kill-campaign.sh BUILD [STORMS] [EXITS]     (defaults 300 and 30)
set -u
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
. "$here/folder.sh"
build=$(cd "$1" && pwd)
storms=${2:-300}
exits=${3:-30}
monkey_environment "$source"
work=$(mktemp -d "$build/monkey-kill.XXXXXX")
dir=$work/folder
program_folder "$build" "$dir"
prefs=$dir/preferences.raw

# The 18 scores of a whole storm record, or nothing when the file is broken.
storm_generation() {
    [ "$(stat -c %s "$prefs" 2> /dev/null)" = 84 ] || return 1
    # Skill 2, music 100, effects 80, eagle: the defaults the storm keeps.
    [ "$(od -An -t d2 -N 8 "$prefs" | tr -s ' ')" = " 2 100 80 1" ] || return 1
    od -An -t d4 -j 8 -N 72 -v "$prefs" | tr -s ' ' '\n' | grep -v '^$' | sort -u |
        awk 'END { if (NR != 1) exit 1; print $1 }'
}

random_delay() {
    # 0 to 0.3 s.
    printf '0.%03d' $((RANDOM % 300))
}

failed=0
landed=0
(cd "$dir" && ./oru-vek-monkey --save-storm --saves 1) > /dev/null 2>&1
last=$(storm_generation) || { echo "the first save is broken"; exit 1; }
for ((i = 0; i < storms; i++)); do
    (cd "$dir" && exec ./oru-vek-monkey --save-storm) > /dev/null 2>&1 &
    pid=$!
    sleep "$(random_delay)"
    kill -KILL "$pid"
    wait "$pid" 2> /dev/null
    [ -e "$prefs.tmp" ] && landed=$((landed + 1))
    if ! now=$(storm_generation) || [ "$now" -lt "$last" ]; then
        echo "storm $i: broken preferences: $(od -An -t x1 "$prefs" | head -3)"
        failed=$((failed + 1))
        continue
    fi
    last=$now
done
echo "storms: $storms kills, $failed broken files, $landed kills left a half-made draft beside the file, scores now $last"

exit_failed=0
for ((i = 0; i < exits; i++)); do
    before=$(storm_generation) || before=0
    (cd "$dir" && exec ./oru-vek-monkey --seed "$i" --frames 3000) > /dev/null 2>&1 &
    pid=$!
    sleep "$((RANDOM % 3)).$((RANDOM % 10))"
    kill -KILL "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    size=$(stat -c %s "$prefs" 2> /dev/null)
    scores=$(od -An -t d4 -j 8 -N 72 -v "$prefs" | tr -s ' ' '\n' | grep -v '^$' | sort -n | head -1)
    if [ "$size" != 84 ] || [ "$scores" -lt "$before" ]; then
        echo "exit $i: broken preferences ($size bytes, lowest score $scores, before $before)"
        exit_failed=$((exit_failed + 1))
    fi
    # The next round starts from a storm record again.
    (cd "$dir" && ./oru-vek-monkey --save-storm --saves 1) > /dev/null 2>&1
done
echo "game exits: $exits kills, $exit_failed broken files"
rm -rf "$work"
[ "$failed" -eq 0 ] && [ "$exit_failed" -eq 0 ]
