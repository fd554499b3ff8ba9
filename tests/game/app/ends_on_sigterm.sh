#!/usr/bin/env bash
# The game, started from the build tree, runs until SIGTERM and then ends normally with 0.
set -u
program=$1
"$program" & pid=$!
sleep 2
kill -0 "$pid" || { echo "the game ended on its own"; exit 1; }
kill -TERM "$pid"
wait "$pid"
code=$?
echo "exit code $code"
[ "$code" -eq 0 ]
