#!/usr/bin/env bash
# oru-vek --replay on files that are no replays: each is refused with its reason and exit code
# 2 before anything waits on it, with or without a display to show the reason on.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder.replay"
mkfifo "$work/pipe.replay"
truncate -s 3G "$work/sparse.replay"
status=0
for file in "$work/folder.replay" "$work/pipe.replay" /dev/zero "$work/sparse.replay"; do
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 \
        "$program" --replay "$file" 2>&1)
    code=$?
    echo "$file: exit code $code: $output"
    [ "$code" -eq 2 ] && grep -q "^oru-vek: $file: " <<<"$output" || status=1
done
exit $status
