#!/usr/bin/env bash
# Without a desktop the game says why and ends with 0 instead of waiting in a window no one sees.
set -u
program=$1
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$program" 2>&1)
code=$?
echo "$output"
echo "exit code $code"
[ "$code" -eq 0 ] && grep -q "no display" <<<"$output"
