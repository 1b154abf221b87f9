#!/usr/bin/env bash
# SLIDE SHOW on the contents page: the get-ready page, five seconds later the
# show over the demo pictures with its controls; CONTENTS leads back to the
# contents page, whose CLOSE then ends the program.
source "$(dirname "$0")/common.sh"
[ -d PICS ] || { echo "no demo pictures: the generator was not built" >&2; exit 1; }
start_program
wait_for_contents_page
before=$(visible_windows)
click_twips 240 5280 2850 450          # SLIDE SHOW
wait_for_window "KALVERA ZAROVI CD GET READY FOR THE SHOW"
# Five seconds later the show: a page of the program's caption over the whole
# screen, and the get-ready page gone.
show_up() {
  ! window_visible "KALVERA ZAROVI CD GET READY FOR THE SHOW" && new_page_visible "$before"
}
wait_until show_up || { echo "the get-ready page did not give way to the show" >&2; exit 1; }
click_twips 11160 120 570 480          # FASTER
click_twips 3960 600 1700 400          # PAUSE
click_twips 3960 600 1700 400          # RESUME
click_twips 240 120 570 480            # BACK
click_twips 1200 120 570 480           # FORWARD
# The clicks reach the show in their order: the contents page shows only
# after the show has handled them all.
click_twips_to_switch 6720 600 1695 405 || { echo "CONTENTS did not lead back during the show" >&2; exit 1; }
wait_for_contents_page
click_twips 9675 720 1815 495          # CLOSE on the contents page
wait_for_end
echo "show ran and led back to the contents page"
