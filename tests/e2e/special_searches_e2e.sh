#!/usr/bin/env bash
# The special searches on the demo data: a partial-name search started by a
# press on its picture button that is released away from it (the release still
# runs the search, which finds nothing and says so), then a search that finds
# plants, its first plant full screen and set as the wallpaper.
source "$(dirname "$0")/common.sh"
[ -f KVDATA.mdb ] || { echo "no demo data: the generator was not built" >&2; exit 1; }
start_program
wait_for_window "KALVERA ZAROVI CD"
sleep 0.5
click_twips_to_switch 240 3840 2850 450      # SPECIAL SEARCHES
click_twips 7440 6480 4065 495         # ENTERIN
xdotool type --delay 20 "zzqqx"
# Press TRY A PARTIAL COMMON NAME, move away, release elsewhere.
xdotool mousemove $(( (7200 + 4455 / 2) / 15 )) $(( (7080 + 495 / 2) / 15 )) mousedown 1
sleep 0.3
xdotool mousemove 60 60 mouseup 1
wait_for_window "   ERROR!    NO MATCH!"
box=$(xdotool search --onlyvisible --name "NO MATCH" | head -1)
xdotool windowfocus --sync "$box" key Return
for _ in $(seq 1 "$patience"); do
  xdotool search --onlyvisible --name "NO MATCH" >/dev/null 2>&1 || break
  sleep 0.1
done
if xdotool search --onlyvisible --name "NO MATCH" >/dev/null 2>&1; then
  echo "the no-match message did not close" >&2; exit 1
fi
echo "no-match message shown and closed"
# An empty box lists every plant; its first plant full screen, then the wallpaper.
click_twips 7200 7080 4455 495         # TRY A PARTIAL COMMON NAME
sleep 1
click_twips 120 4370 1920 375          # FULL SCREEN
sleep 1
click_twips 120 120 2865 420           # SET AS WALLPAPER
wait_for_file wallpaper.bmp || { echo "no wallpaper.bmp written" >&2; exit 1; }
sleep 0.5
head -c 2 wallpaper.bmp | grep -q BM || { echo "wallpaper.bmp is not a bitmap" >&2; exit 1; }
echo "wallpaper.bmp written"
