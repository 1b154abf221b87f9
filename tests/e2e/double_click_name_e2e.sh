#!/usr/bin/env bash
# A double click on a name lower down the common-names list opens the four
# detail pictures, although the first click brings its row to the top of
# the list.
source "$(dirname "$0")/common.sh"
[ -f KVDATA.mdb ] || { echo "no demo data: the generator was not built" >&2; exit 1; }
start_program
wait_for_contents_page
click_twips_to_switch 240 2400 2850 450      # COMMON NAMES
# The list lies at 150,1680 4440x2535: a row some way below its top. The
# detail view is up when a page that was not shown before is (the name page
# hides a moment before).
before=$(visible_windows)
xdotool mousemove $(( (150 + 2220) / 15 )) $(( (1680 + 1800) / 15 )) click --repeat 2 --delay 60 1
wait_for_new_page "$before" || { echo "the double click opened no page" >&2; exit 1; }
click_twips 120 198 5760 4163                # the top-left picture, enlarged
click_twips 120 120 2865 420                 # SET AS WALLPAPER (same window: the clicks keep their order)
wait_for_bitmap wallpaper.bmp
echo "the double click opened the detail view"
