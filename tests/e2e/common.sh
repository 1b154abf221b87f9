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

# Clicks like click_twips and waits until a window of the program that was not
# visible before shows (the page switched to; the page left may hide first, and
# a page that loads on first use shows only after its load), then lets the new
# page settle.
new_window_visible() {
  local w
  for w in $(visible_windows); do
    case " $1 " in
      *" $w "*) ;;
      *) return 0 ;;
    esac
  done
  return 1
}
click_twips_to_switch() {
  local before
  before=$(visible_windows)
  click_twips "$@"
  if wait_until new_window_visible "$before"; then
    sleep 0.5
    return 0
  fi
  echo "no page came up after the click at $*" >&2
  return 1
}

# Waits until a file exists.
wait_for_file() {
  wait_until test -e "$1"
}

# Waits for the program to end and returns its exit status.
program_ended() {
  ! kill -0 "$pid" 2>/dev/null
}
wait_for_end() {
  if ! wait_until program_ended; then
    echo "the program did not end" >&2
    return 1
  fi
  local status=0
  wait "$pid" || status=$?
  pid=""
  return $status
}
