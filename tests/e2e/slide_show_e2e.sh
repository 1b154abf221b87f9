#!/usr/bin/env bash
# SLIDE SHOW on the contents page: the get-ready page, five seconds later the
# show over the demo pictures with its controls; CONTENTS leads back to the
# contents page, whose CLOSE then ends the program.
source "$(dirname "$0")/common.sh"
[ -d PICS ] || { echo "no demo pictures: the generator was not built" >&2; exit 1; }
start_program
wait_for_window "KALVERA ZAROVI CD"
sleep 0.5
click_twips 240 5280 2850 450          # SLIDE SHOW
wait_for_window "KALVERA ZAROVI CD GET READY FOR THE SHOW"
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name "GET READY" >/dev/null 2>&1 || break
  sleep 0.2
done
if xdotool search --onlyvisible --name "GET READY" >/dev/null 2>&1; then
  echo "the get-ready page did not give way to the show" >&2
  exit 1
fi
sleep 2.5                              # the first slide tick
click_twips 11160 120 570 480          # FASTER
click_twips 3960 600 1700 400          # PAUSE
click_twips 3960 600 1700 400          # RESUME
click_twips 240 120 570 480            # BACK
click_twips 1200 120 570 480           # FORWARD
sleep 0.5
kill -0 "$pid" || { echo "the program ended during the show" >&2; exit 1; }
click_twips 6720 600 1695 405          # CONTENTS
sleep 1
click_twips 9675 720 1815 495          # CLOSE on the contents page
wait_for_end
echo "show ran and led back to the contents page"
