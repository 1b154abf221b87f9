#!/usr/bin/env bash
# The tutorial-video page plays the demo's introduction video to its end: while
# it plays, the picture fills the player; once it has ended, the next video
# (COMMON NAMES) plays at the video's own size, with black beside it, until
# the stop picture stops it. The program writes nothing on stderr.
source "$(dirname "$0")/common.sh"
[ -f VIDEOS/intro.mpg ] || { echo "no demo videos: the generator or ffmpeg is missing" >&2; exit 1; }
screen_pixels=${KALVERA_E2E_SCREEN_PIXELS:-}
[ -x "$screen_pixels" ] || { echo "KALVERA_E2E_SCREEN_PIXELS names no pixel reader (run through ctest)" >&2; exit 1; }
./kalvera 2>"$folder/stderr" &
pid=$!

# The colours of screen pixels (X Y pairs) as RRGGBB, one a line.
pixel() {
  "$screen_pixels" "$@" 2>/dev/null || true
}
is_dark() {
  local c=$1
  (( 16#${c:0:2} < 24 && 16#${c:2:2} < 24 && 16#${c:4:2} < 24 ))
}
# Clearly part of a picture at full light, not of one fading in or out.
is_lit() {
  local c=$1
  (( 16#${c:0:2} + 16#${c:2:2} + 16#${c:4:2} > 180 ))
}
# The player stands at 5060, 1800 twips, 6325 x 4740: pixels 337 to 758 across,
# 120 to 436 down. A 352 x 240 video fills its width when fitted, and leaves
# 35 pixels of black at each side at its own size.
edge_x=341; middle_x=548; row=250

wait_for_window "KALVERA ZAROVI CD"
# The contents page has painted its TUTORIAL VIDEOS button over the black
# backdrop (a point of its face beside the caption).
menu_painted() { local c; c=$(pixel 30 120); [ -n "$c" ] && ! is_dark "$c"; }
wait_until menu_painted || { echo "the contents page did not paint its buttons" >&2; exit 1; }
click_twips_to_switch 240 1680 2850 450 # TUTORIAL VIDEOS: the introduction starts
# The video page is up when its grey left bar is.
video_page_up() { [ "$(pixel 10 300)" = 808080 ]; }
wait_until video_page_up || { echo "the video page did not come up" >&2; exit 1; }
# The introduction starts while the page is still hidden; on a machine busy
# enough it is over before the page shows. Seen, it fills the player (its
# edge lit) and has ended once its closing fade has left that edge dark.
edge_lit() { local c; c=$(pixel $edge_x $row); [ -n "$c" ] && is_lit "$c"; }
edge_dark() { local c; c=$(pixel $edge_x $row); [ -n "$c" ] && is_dark "$c"; }
if wait_seconds 20 edge_lit; then
  echo "introduction playing, fitted to the player"
  wait_until edge_dark || { echo "the introduction did not end" >&2; exit 1; }
else
  echo "introduction not caught on the screen while it played"
fi
kill -0 "$pid" || { echo "the program ended while the video played" >&2; exit 1; }

# Only the end of a video sets the display size that shows COMMON NAMES at
# its own size. The introduction may still have been under way when COMMON
# NAMES was pressed (unseen, or in the last moment of its fade): COMMON NAMES
# then fills the player, and after that video's end the next press shows it
# at its own size; a video that fills the player every time is a fault.
middle=""
fills=0
# Sets filled when the picture reaches the player's edge, middle when it is
# lit in the middle only.
video_seen() {
  local c e
  { read -r c; read -r e; } < <(pixel $middle_x $row $edge_x $row)
  if [ -n "$e" ] && ! is_dark "$e"; then filled=yes; return 0; fi
  if [ -n "$c" ] && is_lit "$c"; then middle=$c; return 0; fi
  return 1
}
for _ in 1 2 3; do
  click_twips 600 960 2940 495          # COMMON NAMES
  filled=""
  wait_seconds 20 video_seen || true
  [ -n "$middle" ] && break
  if [ -n "$filled" ]; then
    fills=$((fills + 1))
    wait_until edge_dark || { echo "the video did not end" >&2; exit 1; }
  fi
done
(( fills < 3 )) || { echo "after the end the next video still fills the player" >&2; exit 1; }
[ -n "$middle" ] || { echo "the next video did not play" >&2; exit 1; }
echo "after the end of the introduction the next video plays at its own size"

# The stop picture: pressed with the right button it stops the video and shows
# its pressed look (8 pixels lower); released away from it, the raised look
# comes back. Its raised top edge is a white line at row 448.
pressed_look() { [ "$(pixel 496 448)" != FFFFFF ]; }
raised_look() { [ "$(pixel 496 448)" = FFFFFF ]; }
video_stopped() { local c; c=$(pixel $middle_x $row); [ -n "$c" ] && is_dark "$c"; }
xdotool mousemove 496 472 mousedown 3
wait_until pressed_look || { echo "the stop picture shows no pressed look" >&2; exit 1; }
wait_until video_stopped || { echo "the stop picture did not stop the video" >&2; exit 1; }
xdotool mousemove 300 300 mouseup 3
wait_until raised_look || { echo "released elsewhere, the stop picture stays pressed" >&2; exit 1; }
echo "the stop picture stops the video and comes back up when released elsewhere"

click_twips_to_switch 8760 0 2655 495   # CONTENTS PAGE
click_twips 9675 720 1815 495           # CLOSE
wait_for_end
if [ -s "$folder/stderr" ]; then
  echo "the program wrote on stderr:" >&2
  cat "$folder/stderr" >&2
  exit 1
fi
echo "ended with status 0 and wrote nothing on stderr"
