#!/usr/bin/env bash
# The splash page under a real window manager (openbox on a display of its
# own): a fixed dialog frame, no title bar and no title, a size the window
# manager may not change, no maximise; the contents page keeps its title and
# the backdrop, which has no caption, shows none either.
command -v openbox >/dev/null || { echo "openbox is not installed (tools/install-deps)" >&2; exit 1; }
source "$(dirname "$0")/common.sh"

openbox --sm-disable >/dev/null 2>&1 &
helper_pids+=($!)
for _ in $(seq 1 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
sleep 1

# The splash window: the program's one window that does not cover the whole
# screen, once the window manager has framed it. A window manager that has
# just started now and then loses a window mapped in its first moments: then
# the program is started again (at most three times).
splash=""
for attempt in 1 2 3; do
  start_program
  for _ in $(seq 1 100); do
    [ -n "$(xdotool search --pid "$pid" 2>/dev/null || true)" ] && break
    sleep 0.1
  done
  for _ in $(seq 1 15); do
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
      xwininfo -id "$w" 2>/dev/null | grep -q 'Width: 800$' && continue
      xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && { splash=$w; break; }
    done
    [ -n "$splash" ] && break
    sleep 0.1
  done
  [ -n "$splash" ] && break
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done
[ -n "$splash" ] || { echo "no splash window came up" >&2; exit 1; }
props=$(xprop -id "$splash")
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

for _ in $(seq 1 150); do
  xdotool search --onlyvisible --name '^KALVERA ZAROVI CD$' >/dev/null 2>&1 && break
  sleep 0.2
done
xdotool search --onlyvisible --name '^KALVERA ZAROVI CD$' >/dev/null || { echo "no contents page" >&2; exit 1; }
# Every window of the program has its design's caption: the contents page
# "KALVERA ZAROVI CD", the backdrop none, and none is named after the program.
for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
  name=$(xprop -id "$w" _NET_WM_NAME)
  case "$name" in
    '_NET_WM_NAME(UTF8_STRING) = "KALVERA ZAROVI CD"' | '_NET_WM_NAME(UTF8_STRING) = ') ;;
    *) echo "a window titled otherwise: $name" >&2; exit 1 ;;
  esac
done
echo "contents page: titled KALVERA ZAROVI CD; the backdrop: no title"
