#!/usr/bin/env bash
# When the X server goes away under it (the session ends), the program ends as
# the window system's library ends it, with status 1, and does not crash on
# the way out.
source "$(dirname "$0")/common.sh"
start_program
wait_for_window "KALVERA ZAROVI CD"
# The pages a start leaves behind: the contents page shown, the thumbnails
# and common-names pages loaded hidden, the splash page released.
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
status=0
wait_for_end || status=$?
[ "$status" -eq 1 ] || { echo "the program ended with status $status (over 128: a signal)" >&2; exit 1; }
echo "display gone: the program ended with status 1"
