# Shared steps of the end-to-end scripts: an X display of the script's own, a
# program folder, the program started in it, waiting for its windows, clicking
# at a place of the 800 x 600 design.
set -euo pipefail
program=$1
demo_tool=${2:-}
folder=$(mktemp -d)
pid=""
helper_pids=()    # what a script starts beside the program (a window manager)
xvfb_pid=""
# The program first, then the helpers, then the display.
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  local p
  for p in "${helper_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$folder"
}
trap cleanup EXIT

# How long each wait below goes on at most, in tenths of a second by the
# clock (however long one try takes): long enough for a machine busy with other
# builds.
patience=${KALVERA_E2E_PATIENCE:-600}
# The whole run ends with a message of its own within this many seconds, well
# before the test runner's time limit cuts it off without one.
run_budget=${KALVERA_E2E_BUDGET:-240}
run_deadline=$((SECONDS + run_budget))

# Runs the command until it succeeds, for at most $1 seconds. Returns 1 when
# that time has passed; ends the run when its whole budget has.
wait_seconds() {
  local deadline=$((SECONDS + $1)); shift
  while :; do
    "$@" && return 0
    if (( SECONDS >= run_deadline )); then
      echo "the run took more than its $run_budget seconds, waiting for: $*" >&2
      exit 1
    fi
    (( SECONDS < deadline )) || return 1
    sleep 0.1
  done
}
# Runs the command until it succeeds, for at most the scripts' patience.
wait_until() {
  wait_seconds $(( (patience + 9) / 10 )) "$@"
}

source "$(dirname "${BASH_SOURCE[0]}")/own_display.sh"
start_own_display "$folder" "$patience"
# The display keeps its state from one client to the next: a server that
# resets when its last client leaves refuses a program that connects as the
# scripts' polling leaves. A root-window property that one client sets is
# still there for the next.
xprop -root -f KALVERA_E2E_KEPT 8s -set KALVERA_E2E_KEPT kept || true
[[ $(xprop -root KALVERA_E2E_KEPT 2>/dev/null) == *'"kept"'* ]] \
  || { echo "the display resets when its last client leaves (Xvfb without -noreset)" >&2; exit 1; }
# The program opens real X windows, whatever platform the caller's
# environment names (headless GUI tests set offscreen).
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

mkdir -p "$folder/program"
if [ -n "$demo_tool" ]; then
  # The generator is as quiet as the program, in a session without a runtime
  # folder too.
  env -u XDG_RUNTIME_DIR "$demo_tool" "$folder/program" >/dev/null 2>"$folder/demo-stderr"
  if [ -s "$folder/demo-stderr" ]; then
    echo "make-demo-data wrote on stderr:" >&2
    cat "$folder/demo-stderr" >&2
    exit 1
  fi
fi
cp "$program" "$folder/program/kalvera"
cd "$folder/program"
export XDG_RUNTIME_DIR=$folder
# Nothing the program does may reach the user's desktop or files: no session
# bus (so no portal and no Xfce settings), GSettings kept in memory, and the
# user's data, settings and cache folders inside the test's own.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/no-session-bus"
export GSETTINGS_BACKEND=memory
export XDG_DATA_HOME=$folder/data XDG_CONFIG_HOME=$folder/config XDG_CACHE_HOME=$folder/cache
# The media framework reads the plugin registry the test run wrote once (see
# CMakeLists.txt) and leaves it as it is; run alone, a script has the framework
# scan its plugins into the run's own cache folder.
if [ -n "${KALVERA_E2E_MEDIA_REGISTRY:-}" ]; then
  [ -s "$KALVERA_E2E_MEDIA_REGISTRY" ] \
    || { echo "no media plugin registry at $KALVERA_E2E_MEDIA_REGISTRY" >&2; exit 1; }
  export GST_REGISTRY=$KALVERA_E2E_MEDIA_REGISTRY GST_REGISTRY_UPDATE=no
fi

start_program() {
  ./kalvera &
  pid=$!
}

# Waits until a visible window with this title exists.
window_visible() {
  xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}
wait_for_window() {
  wait_until window_visible "$1" && return 0
  echo "no window '$1' came up" >&2
  return 1
}

# The colours of screen pixels (X Y pairs) as RRGGBB, one a line; nothing when
# they cannot be read.
pixel() {
  [ -x "${KALVERA_E2E_SCREEN_PIXELS:-}" ] \
    || { echo "KALVERA_E2E_SCREEN_PIXELS names no pixel reader (run through ctest)" >&2; exit 1; }
  "$KALVERA_E2E_SCREEN_PIXELS" "$@" 2>/dev/null || true
}
is_dark() {
  local c=$1
  (( 16#${c:0:2} < 24 && 16#${c:2:2} < 24 && 16#${c:4:2} < 24 ))
}

# Waits until the contents page is up: its window shown and painted, the face
# of its TUTORIAL VIDEOS button on the screen (a window is shown a moment
# before it paints, and the backdrop behind it is black).
contents_page_painted() {
  local c
  window_visible "KALVERA ZAROVI CD" || return 1
  c=$(pixel 30 120)
  [ -n "$c" ] && ! is_dark "$c"
}
wait_for_contents_page() {
  wait_until contents_page_painted && return 0
  echo "the contents page did not come up" >&2
  return 1
}

# The program's visible windows, as one line.
visible_windows() {
  xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort | tr '\n' ' ' || true
}

# Clicks the middle of a control given in twips on the 12000 x 9000 design
# (the screen is 800 x 600, 15 twips per pixel).
click_twips() {
  local left=$1 top=$2 width=$3 height=$4
  xdotool mousemove $(( (left + width / 2) / 15 )) $(( (top + height / 2) / 15 )) click 1
}

# Clicks like click_twips and waits until a page of the program that was not
# visible before shows: a window over the whole screen (the page left may hide
# first, a page that loads on first use shows only after its load, and a tool
# tip is a window too). The page switch shows the new page as its last step,
# and whatever the script sends next reaches the program after it.
new_page_visible() {
  local w
  for w in $(visible_windows); do
    case " $1 " in
      *" $w "*) ;;
      *) [[ $(xdotool getwindowgeometry "$w" 2>/dev/null) == *"Geometry: 800x600"* ]] && return 0 ;;
    esac
  done
  return 1
}
wait_for_new_page() {
  wait_until new_page_visible "$1" && return 0
  program_ended && echo "the program ended" >&2
  return 1
}
click_twips_to_switch() {
  local before
  before=$(visible_windows)
  click_twips "$@"
  wait_for_new_page "$before" && return 0
  echo "no page came up after the click at $*" >&2
  return 1
}

# Waits until a file exists.
wait_for_file() {
  wait_until test -e "$1"
}
# Waits until the file is a whole bitmap: its header says BM and gives the
# size the file has (a file is seen a moment before its last bytes are).
whole_bitmap() {
  [ -f "$1" ] && [ "$(head -c 2 "$1")" = BM ] || return 1
  local declared
  declared=$(od -An -tu4 -j2 -N4 "$1" | tr -d ' ')
  [ -n "$declared" ] && [ "$declared" -eq "$(stat -c %s "$1")" ]
}
wait_for_bitmap() {
  wait_until whole_bitmap "$1" && return 0
  if [ -e "$1" ]; then echo "$1 is no whole bitmap" >&2; else echo "no $1 written" >&2; fi
  return 1
}

# Waits for the program to end and returns its exit status. A program that
# has not ended within the scripts' patience hangs: the run fails at once,
# saying so (with $1, what was waited for, if given), and the copy left
# behind is killed.
program_ended() {
  ! kill -0 "$pid" 2>/dev/null
}
wait_for_end() {
  if ! wait_until program_ended; then
    echo "${1:+$1: }the program did not end within $(( (patience + 9) / 10 )) s: it hangs; killed it" >&2
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
    exit 1
  fi
  local status=0
  wait "$pid" || status=$?
  pid=""
  return $status
}
