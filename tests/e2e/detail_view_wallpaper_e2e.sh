#!/usr/bin/env bash
# From the contents page to a plant's four detail pictures, one of them
# enlarged and set as the wallpaper: wallpaper.bmp appears in the program folder.
source "$(dirname "$0")/common.sh"
[ -f KVDATA.mdb ] || { echo "no demo data: the generator was not built" >&2; exit 1; }
start_program
wait_for_contents_page
click_twips_to_switch 240 2400 2850 450      # COMMON NAMES
click_twips_to_switch 7750 7200 4000 495     # VIEW FOUR DETAIL PICTURES (in the record panel)
click_twips 120 198 5760 4163                # the top-left picture, enlarged
click_twips 120 120 2865 420                 # SET AS WALLPAPER (same window: the clicks keep their order)
wait_for_bitmap wallpaper.bmp
echo "wallpaper.bmp written"
