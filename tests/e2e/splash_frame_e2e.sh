#!/usr/bin/env bash
# The splash page under a real window manager (openbox on a display of its
# own): a fixed dialog frame, no title bar and no title, a size the window
# manager may not change, no maximise; the contents page keeps its title and
# the backdrop, which has no caption, shows none either.
set -euo pipefail
program=$1
demo_tool=${2:-}
command -v openbox >/dev/null || { echo "openbox is not installed (tools/install-deps)" >&2; exit 1; }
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
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
# Every wait below goes by the clock, however long one try takes on a busy
# machine.
deadline=$((SECONDS + 30))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do
  (( SECONDS < deadline )) || { echo "the window manager did not start" >&2; exit 1; }
  sleep 0.1
done
sleep 1

mkdir -m 700 "$folder/run"
# The splash window: the program's one window that does not cover the whole
# screen, once the window manager has framed it. Its properties are read in the
# same step, all at once: the splash page closes by itself after a moment, and
# a window found a moment earlier may be gone. A window manager that has just
# started now and then loses a window mapped in its first moments; the splash
# page then ends unframed, and the program is started again (at most three
# times).
splash=""
props=""
find_splash() {
  local w p
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Width: 800$' && continue
    p=$(xprop -id "$w" 2>/dev/null) || continue
    if grep -q '^_NET_FRAME_EXTENTS' <<<"$p" && grep -q '^_NET_WM_ALLOWED_ACTIONS' <<<"$p"; then
      splash=$w
      props=$p
      return 0
    fi
  done
  return 1
}
contents_page_up() {
  xdotool search --onlyvisible --name '^KALVERA ZAROVI CD$' >/dev/null 2>&1
}
for attempt in 1 2 3; do
  XDG_RUNTIME_DIR=$folder/run QT_QPA_PLATFORM=xcb ./kalvera &
  pid=$!
  pids+=($pid)
  deadline=$((SECONDS + 40))
  while (( SECONDS < deadline )); do
    find_splash && break
    # The splash page is over without being seen framed.
    contents_page_up && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$splash" ] && break
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done
[ -n "$splash" ] || { echo "no splash window came up" >&2; exit 1; }
fail() { echo "$1" >&2; echo "$props" >&2; exit 1; }

min=$(grep "program specified minimum size" <<<"$props" | grep -o '[0-9]* by [0-9]*' || true)
max=$(grep "program specified maximum size" <<<"$props" | grep -o '[0-9]* by [0-9]*' || true)
[ -n "$min" ] && [ "$min" = "$max" ] || fail "size hints: minimum '$min', maximum '$max'"
grep -q '^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x4, 0x2,' <<<"$props" \
  || fail "window manager hints: not a border alone, moved only"
grep -q '^_NET_WM_NAME(UTF8_STRING) = $' <<<"$props" || fail "the splash page shows a title"
grep -q '^WM_NAME(STRING) = $' <<<"$props" || fail "the splash page shows a title"
actions=$(grep '^_NET_WM_ALLOWED_ACTIONS' <<<"$props")
for a in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
  grep -q "_NET_WM_ACTION_$a\b" <<<"$actions" && fail "the window manager allows $a"
done
read -r l r t b < <(grep '^_NET_FRAME_EXTENTS' <<<"$props" | sed 's/.*= //; s/,//g')
[ "$t" = "$b" ] && [ "$l" = "$r" ] || fail "a title bar: frame extents $l $r $t $b"
echo "splash: fixed size $min, border $t, no title, no resize or maximise"

deadline=$((SECONDS + 60))
until contents_page_up; do
  (( SECONDS < deadline )) || { echo "no contents page" >&2; exit 1; }
  sleep 0.1
done
# Every window of the program has its design's caption: the contents page
# "KALVERA ZAROVI CD", the backdrop none, and none is named after the program.
# The splash window may go between the search and its reading: a window gone
# shows no title.
for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
  name=$(xprop -id "$w" _NET_WM_NAME 2>/dev/null) || continue
  case "$name" in
    '_NET_WM_NAME(UTF8_STRING) = "KALVERA ZAROVI CD"' | '_NET_WM_NAME(UTF8_STRING) = ') ;;
    *) echo "a window titled otherwise: $name" >&2; exit 1 ;;
  esac
done
echo "contents page: titled KALVERA ZAROVI CD; the backdrop: no title"
