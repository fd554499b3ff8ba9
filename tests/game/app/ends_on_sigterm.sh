#!/usr/bin/env bash
# The game, started from the build tree, runs until SIGTERM and then ends normally with 0,
# even while it waits on a message box that only a person can close (a replay refused): the
# signal closes the box.
set -u
program=$1
"$program" & pid=$!
sleep 2
kill -0 "$pid" || { echo "the game ended on its own"; exit 1; }
kill -TERM "$pid"
wait "$pid"
code=$?
echo "exit code $code"
[ "$code" -eq 0 ] || exit 1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "not a replay" > "$work/bad.replay"
"$program" --replay "$work/bad.replay" & pid=$!
sleep 2
kill -0 "$pid" || { echo "the game did not wait on its message box"; exit 1; }
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    echo "still waiting on its message box 10 s after SIGTERM"
    kill -KILL "$pid"
    exit 1
fi
wait "$pid"
code=$?
echo "in a message box: exit code $code"
[ "$code" -eq 2 ]
