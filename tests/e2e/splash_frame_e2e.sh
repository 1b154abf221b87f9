#!/usr/bin/env bash
# The splash page under a real window manager (openbox on the run's own
# display): a fixed dialog frame, no title bar and no title, a size the window
# manager may not change, no maximise; the contents page keeps its title and
# the backdrop, which has no caption, shows none either.
command -v openbox >/dev/null || { echo "openbox is not installed (tools/install-deps)" >&2; exit 1; }
source "$(dirname "$0")/common.sh"

openbox --sm-disable >/dev/null 2>&1 &
helper_pids+=($!)
# The window manager is up once it has taken the display and answers what
# clients ask of it: its support window is there, and a change of the number
# of desktops asked for (asked again until it is there; the request is refused
# while the window manager has not yet said what it supports) has been made.
desktops() {
  xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | sed -n 's/^_NET_NUMBER_OF_DESKTOPS(CARDINAL) = \([0-9]*\)$/\1/p'
}
window_manager_up() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && [ -n "$(desktops)" ]
}
wanted_desktops=""
window_manager_answers() {
  [ "$(desktops)" = "$wanted_desktops" ] && return 0
  xdotool set_num_desktops "$wanted_desktops" >/dev/null 2>&1 || true
  return 1
}
wait_seconds 30 window_manager_up || { echo "the window manager did not start" >&2; exit 1; }
wanted_desktops=$(( $(desktops) + 1 ))
wait_seconds 30 window_manager_answers || { echo "the window manager does not answer" >&2; exit 1; }

# The splash window: the program's one window that does not cover the whole
# screen, once the window manager has framed it. Its properties are read in the
# same step, all at once: the splash page closes by itself after a moment, and
# a window found a moment earlier may be gone. A window manager that has just
# started now and then loses a window mapped in its first moments; the splash
# page then ends unframed, and the program is started again (at most three
# times).
splash=""
props=""
# Each look starts as few processes as it can (one per window, one more for a
# framed one): on a busy machine every start takes its time, and the splash
# page is up for two seconds only.
find_splash() {
  local w p
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
    p=$'\n'$(xprop -id "$w" 2>/dev/null) || continue
    [[ $p == *$'\n_NET_FRAME_EXTENTS'* && $p == *$'\n_NET_WM_ALLOWED_ACTIONS'* ]] || continue
    [[ $(xwininfo -id "$w" 2>/dev/null) == *$'Width: 800\n'* ]] && continue
    splash=$w
    props=${p#$'\n'}
    return 0
  done
  return 1
}
contents_page_up() {
  window_visible "KALVERA ZAROVI CD"
}
# Found, or over without being seen framed: the contents page is up, or the
# program has ended.
splash_seen_or_over() {
  find_splash || contents_page_up || program_ended
}
for attempt in 1 2 3; do
  start_program
  wait_seconds 40 splash_seen_or_over || true
  [ -n "$splash" ] && break
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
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

wait_seconds 60 contents_page_up || { echo "no contents page" >&2; exit 1; }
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
