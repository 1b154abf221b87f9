# An X display of the script's own: the server chooses a free display number
# and writes it to fd 3 once it accepts connections, so there is no race with
# other servers starting at the same time. Exports DISPLAY; the server's pid is
# in xvfb_pid. $1: a folder for the number; $2: how long to wait, in tenths of
# a second. The server does not reset when its last client leaves (-noreset): a
# reset closes a connection it has accepted but not yet set up, so a program
# that connects as a polling xdotool leaves would be refused the display.
start_own_display() {
  local folder=$1 tenths=${2:-600}
  : >"$folder/display"      # (a server started before wrote its number there)
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$folder/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 1 "$tenths"); do
    grep -q . "$folder/display" 2>/dev/null && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; return 1; }
    sleep 0.1
  done
  grep -q . "$folder/display" || { echo "Xvfb gave no display" >&2; return 1; }
  export DISPLAY=":$(head -n 1 "$folder/display")"
}
