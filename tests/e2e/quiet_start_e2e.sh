#!/usr/bin/env bash
# The program logs nothing: started in a session without a runtime folder and
# with no web browser to be found, it says nothing on standard error, neither
# at start nor when the maker's web site is asked for; its single-instance lock
# goes to the user's cache folder, and a second copy still ends at once.
source "$(dirname "$0")/common.sh"

# No runtime folder, no session bus, a home of its own with the default cache
# folder, and nothing on the path: no browser.
mkdir -p "$folder/home" "$folder/nothing"
quiet_session=(env -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME -u DBUS_SESSION_BUS_ADDRESS
               HOME="$folder/home" PATH="$folder/nothing")
"${quiet_session[@]}" ./kalvera 2>"$folder/stderr.txt" &
pid=$!

said() { [ ! -s "$folder/stderr.txt" ] || { echo "$1:" >&2; cat "$folder/stderr.txt" >&2; exit 1; }; }

wait_for_contents_page
said "said at start"
[ -e "$folder/home/.cache/kalvera/kalvera.lock" ] || { echo "no lock in the user's cache folder" >&2; exit 1; }
timeout 20 "${quiet_session[@]}" ./kalvera 2>"$folder/second.txt" && status=0 || status=$?
[ "$status" = 0 ] && [ ! -s "$folder/second.txt" ] || { echo "second copy: status $status" >&2; cat "$folder/second.txt" >&2; exit 1; }
echo "start: nothing said; lock in the cache folder; a second copy ended quietly"

click_twips_to_switch 240 240 2850 450       # INTRODUCTION
click_twips 6840 960 3015 480                # the maker's web site: no browser here
# The clicks reach the program in their order: the contents page shows again
# after the web site was asked for, and the program ends after that.
click_twips_to_switch 2160 960 3015 495      # CONTENTS PAGE
click_twips 9675 720 1815 495                # CLOSE
wait_for_end
said "said when no browser was found, or at the end"
echo "web site without a browser: nothing said"
