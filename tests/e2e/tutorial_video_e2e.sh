#!/usr/bin/env bash
# The tutorial-video page plays the demo's introduction video to its end: while
# it plays, the picture fills the player; once it has ended, its last picture
# stays at the video's own size, with black beside it, and the next video
# (COMMON NAMES) plays at that size too, until the stop picture stops it. The
# program writes nothing on stderr.
source "$(dirname "$0")/common.sh"
[ -f VIDEOS/intro.mpg ] || { echo "no demo videos: the generator or ffmpeg is missing" >&2; exit 1; }
./kalvera 2>"$folder/stderr" &
pid=$!

# Clearly part of a picture at full light, not of one fading in.
is_lit() {
  local c=$1
  (( 16#${c:0:2} + 16#${c:2:2} + 16#${c:4:2} > 180 ))
}
# The demo's introduction is a card at midday, under a pale blue sky; the
# tutorials are cards in the evening, under a dark teal one. Every video fades
# in from black and ends on its card at full light, and the player keeps that
# last picture after the end.
is_midday_sky() { (( 16#${1:4:2} >= 160 )); }
is_evening_sky() { (( 16#${1:4:2} < 120 )); }
# The player stands at 5060, 1800 twips, 6325 x 4740: pixels 337 to 758 across,
# 120 to 436 down. A 352 x 240 video fills its width when fitted (display size
# 4), and leaves 35 pixels of black at each side at its own size (display
# size 0, which the end of a video sets): the edge point is in the picture
# only when it is fitted, the inner point in both, and the sky point is in
# the sky of the card either way.
edge=(341 250); inner=(380 250); sky=(548 170); middle=(548 250)

wait_for_contents_page
click_twips_to_switch 240 1680 2850 450 # TUTORIAL VIDEOS: the introduction starts
# The video page is up when its grey left bar is.
video_page_up() { [ "$(pixel 10 300)" = 808080 ]; }
wait_until video_page_up || { echo "the video page did not come up" >&2; exit 1; }

# What the player shows: "fitted" (a picture reaches its edge), or a card at
# full light at its own size, "midday" or "evening", with black beside it;
# empty while none of these holds (a fade, a picture not yet painted).
shown=""
player_shows() {
  local e i s
  { read -r e; read -r i; read -r s; } < <(pixel "${edge[@]}" "${inner[@]}" "${sky[@]}")
  shown=""
  [ -n "$e" ] && [ -n "$i" ] && [ -n "$s" ] || return 1
  if ! is_dark "$e"; then
    shown=fitted
  elif is_lit "$i" && is_midday_sky "$s"; then
    shown=midday
  elif is_lit "$i" && is_evening_sky "$s"; then
    shown=evening
  fi
  [ -n "$shown" ]
}
# The introduction starts while the page is still hidden; on a machine busy
# enough it is over before the page shows. Seen while it plays, it fills the
# player; once it has ended, its last picture is laid out again at its own
# size, which only the end of a video does.
wait_until player_shows || { echo "the player shows no picture" >&2; exit 1; }
if [ "$shown" = fitted ]; then
  echo "introduction playing, fitted to the player"
  intro_ended() { player_shows && [ "$shown" != fitted ]; }
  wait_until intro_ended || { echo "the introduction did not end" >&2; exit 1; }
else
  echo "introduction not caught on the screen while it played"
fi
[ "$shown" = midday ] || { echo "after the introduction the player shows: $shown" >&2; exit 1; }
echo "the introduction ended: its last picture at its own size"
kill -0 "$pid" || { echo "the program ended while the video played" >&2; exit 1; }

# After the end, the next video plays at its own size too: COMMON NAMES (on
# the program folder's letter, Z:) must neither fill the player nor leave the
# introduction's last picture in it.
click_twips 600 960 2940 495          # COMMON NAMES
next_video_shown() { player_shows && [ "$shown" != midday ]; }
wait_until next_video_shown || { echo "the next video did not play" >&2; exit 1; }
[ "$shown" != fitted ] || { echo "after the end the next video fills the player" >&2; exit 1; }
echo "after the end of the introduction the next video plays at its own size"

# The stop picture: pressed with the right button it stops the video and shows
# its pressed look (8 pixels lower); released away from it, the raised look
# comes back. Its raised top edge is a white line at row 448.
pressed_look() { [ "$(pixel 496 448)" != FFFFFF ]; }
raised_look() { [ "$(pixel 496 448)" = FFFFFF ]; }
video_stopped() { local c; c=$(pixel "${middle[@]}"); [ -n "$c" ] && is_dark "$c"; }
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
