#!/usr/bin/env bash
# The corrupt-data sweep: for every file of the build's data folder in turn (and the start-up
# settings and the preferences beside it), the calm monkey runs the game headless with that
# file missing, cut to half and replaced by random bytes of the same size, through the menu
# into a few hundred frames of a list's first level: the list the file belongs to, with a
# level file made that list's first level; the first list for every other file. Each run must end with 0 and a clean report,
# no sanitizer finding, and best scores no lower than before. Prints one line per run (file,
# break, outcome) and a table of the outcomes by file at the end.
#   tools/monkey/sweep.sh BUILD [EVERY]     EVERY: only every EVERY-th file (a sample)
# PARALLEL (3) runs at once. Exit 0 when every run passed.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
. "$here/folder.sh"
build=$(cd "$1" && pwd)
every=${2:-1}
frames=${SWEEP_FRAMES:-700}
monkey_environment "$source"
work=$(mktemp -d "$build/monkey-sweep.XXXXXX")
# Best scores the runs start from: the default table, each raised by one.
baseline=1201

files=$(cd "$build" && { find data -type f ! -name '*.stt' | sort; \
    printf '%s\n' data/fullscreen.stt data/gamepad.stt preferences.raw; } | awk "NR % $every == 1 || $every == 1")

# Random bytes, the same for the same file each time where openssl is at hand.
random_bytes() {
    if command -v openssl > /dev/null; then
        openssl enc -aes-128-ctr -pass "pass:$1" -nosalt -pbkdf2 < /dev/zero 2> /dev/null |
            head -c "$2"
    else
        head -c "$2" /dev/urandom
    fi
}

break_file() {
    local path=$1 how=$2 size
    if [ ! -e "$path" ]; then
        # The settings files exist only once the game has run: break what it would write.
        case $path in *.stt) printf '\001' > "$path" ;; esac
    fi
    size=$(stat -c %s "$path" 2> /dev/null || echo 0)
    case $how in
        missing) rm -f "$path" ;;
        half) head -c $((size / 2)) "$path" > "$path.new" && mv "$path.new" "$path" ;;
        random) random_bytes "$path-$how" "$size" > "$path.new" && mv "$path.new" "$path" ;;
    esac
}

# The list a file belongs to (1..6), or 1.
list_of() {
    local scene difficulty
    case $1 in data/levels/scene[12]/*/*) ;; *) echo 1; return ;; esac
    scene=${1#data/levels/scene}
    scene=${scene%%/*}
    difficulty=$(echo "$1" | cut -d/ -f4)
    case $difficulty in eagle) difficulty=1 ;; tiger) difficulty=2 ;; *) difficulty=3 ;; esac
    echo $(((scene - 1) * 3 + difficulty))
}

# Makes a level file the first level of its list (a new list file: the build's is linked).
first_level() {
    local dir=$1 file=$2 list
    case $file in data/levels/scene[12]/*/*.lvl) ;; *) return ;; esac
    list=$dir/$(dirname "$file")/levels.ini
    # The game takes slashes as well as backslashes in data names.
    sed "s|^L1=.*|L1=$file\r|" "$list" > "$list.new" && mv "$list.new" "$list"
}

best_scores_kept() {
    local file=$1/preferences.raw
    [ "$(stat -c %s "$file" 2> /dev/null)" = 84 ] || return 1
    od -An -t d4 -j 8 -N 72 -v "$file" | tr -s ' ' '\n' | grep -v '^$' |
        awk -v low=$baseline '$1 < low { bad = 1 } END { exit bad }'
}

# One run: prints "file<TAB>break<TAB>ok|FAIL<TAB>outcome".
sweep_one() {
    local file=$1 how=$2 slot=$3
    local dir=$work/run$slot log=$work/run$slot.log
    program_folder "$build" "$dir"
    (cd "$dir" && ./oru-vek-monkey --save-storm --saves 1) > /dev/null 2>&1
    first_level "$dir" "$file"
    break_file "$dir/$file" "$how"
    (cd "$dir" && ./oru-vek-monkey --calm --list "$(list_of "$file")" --frames "$frames") \
        > "$log" 2>&1
    local code=$? verdict=ok problems=""
    grep -qE 'ERROR: |runtime error|SUMMARY: ' "$log" && problems+=" sanitizer;"
    [ "$code" -eq 0 ] || problems+=" exit $code;"
    grep -q '^clean' "$log" || problems+=" report not clean;"
    grep -qE '^  main menu: [1-9]' "$log" || problems+=" no menu;"
    if [ "$file" != preferences.raw ] && ! best_scores_kept "$dir"; then
        problems+=" best scores lost;"
    fi
    [ -n "$problems" ] && verdict=FAIL
    local outcome
    if grep -qE '^  scene [12] [a-z]+: levels 1' "$log"; then
        outcome="plays"
    elif grep -qE '^  ending screen: [1-9]' "$log"; then
        outcome="no level: the ending at once"
    elif grep -qE '^  play: [1-9]' "$log"; then
        outcome="no level played"
    else
        outcome="never plays"
    fi
    local boxes
    boxes=$(grep '^  message box' "$log" | sed -e "s|$dir/||g" -e 's/^  message box x[0-9]*: //' |
        sort -u | paste -sd '|' -)
    [ -n "$boxes" ] && outcome+="; message box: $boxes"
    printf '%s\t%s\t%s\t%s%s\n' "$file" "$how" "$verdict" "$outcome" "${problems:+; $problems}"
    [ "$verdict" = ok ] || cp "$log" "$work/failed-$(echo "$file-$how" | tr / _).log"
    rm -rf "$dir" "$log"
}

run=0
for file in $files; do
    for how in missing half random; do
        sweep_one "$file" "$how" "$run" >> "$work/runs.tsv" &
        run=$((run + 1))
        [ "$run" -ge "${PARALLEL:-3}" ] && wait -n
    done
done
wait
sort "$work/runs.tsv" > "$work/sorted.tsv"
cat "$work/sorted.tsv"
total=$(wc -l < "$work/sorted.tsv")
failed=$(awk -F'\t' '$3 != "ok"' "$work/sorted.tsv" | wc -l)
echo
echo "| File | Missing | Cut to half | Random bytes |"
echo "|---|---|---|---|"
awk -F'\t' '{ cell[$1, $2] = $4; if (!($1 in seen)) { seen[$1] = 1; order[n++] = $1 } }
    END { for (i = 0; i < n; i++) { f = order[i];
        printf "| %s | %s | %s | %s |\n", f, cell[f, "missing"], cell[f, "half"], cell[f, "random"] } }' \
    "$work/sorted.tsv"
echo
echo "$total runs, $failed failed; logs in $work"
[ "$failed" -eq 0 ]
