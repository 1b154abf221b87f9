#!/usr/bin/env bash
# When the X server goes away under it (the session ends), the program ends as
# the window system's library ends it, with status 1, saying nothing, and does
# not crash or hang on the way out: at any moment of the start, while the
# splash page shows and the start reads ahead, and later on the contents page.
# Started without a display, or with one that cannot be opened, it says so in
# one line and ends with status 1. A program that does not end fails the run
# at once (see wait_for_end).
source "$(dirname "$0")/common.sh"

# The program, its standard error kept apart.
start_program_keeping_stderr() {
  ./kalvera 2>"$folder/stderr" &
  pid=$!
}
# The program's end after the display was taken away; fails unless status 1
# and nothing on standard error.
ends_with_status_one() {
  local status=0
  wait_for_end "$1" || status=$?
  [ "$status" -eq 1 ] || { echo "$1: the program ended with status $status (over 128: a signal)" >&2; exit 1; }
  if [ -s "$folder/stderr" ]; then
    echo "$1: the program wrote on stderr:" >&2
    cat "$folder/stderr" >&2
    exit 1
  fi
}
take_display_away() {
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}
splash_shown() { [ -n "$(visible_windows)" ]; }

# While the splash page shows: at once, and at moments up to and past the end
# of its two seconds, when the start's steps run.
for delay in 0 0 0 0.1 0.3 0.6 1 1.5 1.9 2.1; do
  [ -n "$xvfb_pid" ] || start_own_display "$folder" "$patience"
  start_program_keeping_stderr
  if ! wait_until splash_shown; then
    echo "no splash page came up" >&2
    program_ended && echo "the program had ended; its stderr: $(cat "$folder/stderr")" >&2
    exit 1
  fi
  sleep "$delay"                        # the moment chosen, not a wait for a state
  take_display_away
  ends_with_status_one "display gone ${delay} s after the splash showed"
done
echo "display gone during the start: the program ended with status 1 each time"

# The pages a start leaves behind: the contents page shown, the thumbnails
# and common-names pages loaded hidden, the splash page released.
start_own_display "$folder" "$patience"
start_program_keeping_stderr
wait_for_window "KALVERA ZAROVI CD"
take_display_away
ends_with_status_one "display gone on the contents page"
echo "display gone on the contents page: the program ended with status 1"

# No display at all, and one that cannot be opened.
for display in "" ":65000"; do
  if [ -n "$display" ]; then
    DISPLAY=$display ./kalvera >"$folder/out" 2>"$folder/err" &
  else
    env -u DISPLAY ./kalvera >"$folder/out" 2>"$folder/err" &
  fi
  pid=$!
  status=0
  wait_for_end "display '$display'" || status=$?
  [ "$status" -eq 1 ] || { echo "display '$display': status $status" >&2; cat "$folder/err" >&2; exit 1; }
  [ "$(wc -l <"$folder/err")" -eq 1 ] && grep -q 'display' "$folder/err" && [ ! -s "$folder/out" ] \
    || { echo "display '$display': not one line about the display:" >&2; cat "$folder/err" >&2; exit 1; }
  echo "display '$display': $(cat "$folder/err")"
done
