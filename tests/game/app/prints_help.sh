#!/usr/bin/env bash
# --help and --version print and end with 0, and a bad option with 2, without a desktop: no
# window is ever asked for.
set -u
program=$1
status=0
check() {
    local want=$1 pattern=$2
    shift 2
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$program" "$@" 2>&1)
    code=$?
    echo "$* -> $code: ${output%%$'\n'*}"
    [ "$code" -eq "$want" ] && grep -q -- "$pattern" <<<"$output" || status=1
}
check 0 '^Usage: oru-vek' --help
check 0 '^oru-vek [0-9]' --version
check 2 "unknown option '--bogus'" --bogus
exit $status
