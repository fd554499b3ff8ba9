#!/usr/bin/env bash
# Runs one test program of the address-sanitizer build, and once more if the leak checker
# itself crashed at the program's exit: its tracer, which stops every thread to scan their
# stacks, now and then dies of a segfault ("Tracer caught signal 11"), after the test has
# passed and before any leak was looked at. Every other failure stands, a leak found among
# them, and so does a second crash.
#   tests/lsan-retry.sh PROGRAM [ARGUMENTS...]
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for attempt in 1 2; do
    # The errors go through a copy to the log on their way out; the output goes straight.
    { "$@" 2>&1 1>&3 | tee "$log" >&2; } 3>&1
    status=${PIPESTATUS[0]}
    [ "$status" -ne 0 ] && grep -q '^Tracer caught signal' "$log" &&
        grep -q 'LeakSanitizer has encountered a fatal error' "$log" || exit "$status"
    [ "$attempt" = 1 ] && echo "lsan-retry: the leak checker's tracer crashed; once more" >&2
done
exit "$status"
