#!/usr/bin/env bash
# The program starts with its splash page, shows the contents page, and CLOSE
# ends it with status 0; a second copy started meanwhile ends at once.
source "$(dirname "$0")/common.sh"
start_program
wait_for_contents_page
second=0
timeout 60 ./kalvera || second=$?
[ "$second" -eq 0 ] || { echo "second copy ended with $second" >&2; exit 1; }
echo "second copy ended: 0"
click_twips 9675 720 1815 495          # CLOSE
wait_for_end
echo "ended with status 0"
