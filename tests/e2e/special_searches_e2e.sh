#!/usr/bin/env bash
# The special searches on the demo data: a partial-name search started by a
# press on its picture button that is released away from it (the release still
# runs the search, which finds nothing and says so), then a search that finds
# plants, its first plant full screen and set as the wallpaper.
source "$(dirname "$0")/common.sh"
[ -f KVDATA.mdb ] || { echo "no demo data: the generator was not built" >&2; exit 1; }
start_program
wait_for_contents_page
click_twips_to_switch 240 3840 2850 450      # SPECIAL SEARCHES
click_twips 7440 6480 4065 495         # ENTERIN
xdotool type --delay 20 "zzqqx"
# Press TRY A PARTIAL COMMON NAME, move away, release elsewhere.
xdotool mousemove $(( (7200 + 4455 / 2) / 15 )) $(( (7080 + 495 / 2) / 15 )) mousedown 1
xdotool mousemove 60 60 mouseup 1
wait_for_window "   ERROR!    NO MATCH!"
box=$(xdotool search --onlyvisible --name "NO MATCH" | head -1)
xdotool windowfocus --sync "$box" key Return
no_match_closed() { ! window_visible "   ERROR!    NO MATCH!"; }
wait_until no_match_closed || { echo "the no-match message did not close" >&2; exit 1; }
echo "no-match message shown and closed"
# An empty box lists every plant; its first plant full screen, then the
# wallpaper. The page's clicks reach it in their order, each after the work of
# the one before (the search and the pictures are done within their clicks).
click_twips 7200 7080 4455 495         # TRY A PARTIAL COMMON NAME
click_twips 120 4370 1920 375          # FULL SCREEN
click_twips 120 120 2865 420           # SET AS WALLPAPER
wait_for_bitmap wallpaper.bmp
echo "wallpaper.bmp written"
