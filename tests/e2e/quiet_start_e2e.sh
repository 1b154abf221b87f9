#!/usr/bin/env bash
# The program logs nothing: started in a session without a runtime folder and
# with no web browser to be found, it says nothing on standard error, neither
# at start nor when the maker's web site is asked for; its single-instance lock
# goes to the user's cache folder, and a second copy still ends at once.
set -euo pipefail
program=$1
demo_tool=${2:-}
folder=$(mktemp -d)
pids=()
# The program first, then the window manager and the display.
trap 'for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; sleep 0.1; done
      rm -rf "$folder"' EXIT
[ -n "$demo_tool" ] && "$demo_tool" "$folder" >/dev/null 2>&1
cp "$program" "$folder/kalvera"
cd "$folder"

source "$(dirname "$0")/own_display.sh"
start_own_display "$folder"
pids+=("$xvfb_pid")

# No runtime folder, a home of its own, and nothing on the path: no browser.
mkdir -p home nothing
run_program() {
  env -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME -u DBUS_SESSION_BUS_ADDRESS HOME="$folder/home" \
    PATH="$folder/nothing" QT_QPA_PLATFORM=xcb ./kalvera "$@"
}
run_program 2>"$folder/stderr.txt" &
pid=$!
pids+=($pid)

wait_for_title() {
  for _ in $(seq 1 150); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "no window '$1' came up" >&2
  return 1
}
click_twips() {   # the middle of a control given in twips on the 800 x 600 design
  xdotool mousemove $(( ($1 + $3 / 2) / 15 )) $(( ($2 + $4 / 2) / 15 )) click 1
}
said() { [ ! -s "$folder/stderr.txt" ] || { echo "$1:" >&2; cat "$folder/stderr.txt" >&2; exit 1; }; }

wait_for_title "KALVERA ZAROVI CD"
sleep 0.5
said "said at start"
[ -e home/.cache/kalvera/kalvera.lock ] || { echo "no lock in the user's cache folder" >&2; exit 1; }
timeout 20 env -u XDG_RUNTIME_DIR HOME="$folder/home" PATH="$folder/nothing" QT_QPA_PLATFORM=xcb \
  ./kalvera 2>"$folder/second.txt" && status=0 || status=$?
[ "$status" = 0 ] && [ ! -s "$folder/second.txt" ] || { echo "second copy: status $status" >&2; cat "$folder/second.txt" >&2; exit 1; }
echo "start: nothing said; lock in the cache folder; a second copy ended quietly"

click_twips 240 240 2850 450        # INTRODUCTION
sleep 1.5
click_twips 6840 960 3015 480       # the maker's web site: no browser here
sleep 1
said "said when no browser was found"
echo "web site without a browser: nothing said"
