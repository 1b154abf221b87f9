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

# How long the waits below go on at most, in tenths of a second: long enough
# for a machine busy with other builds.
patience=${KALVERA_E2E_PATIENCE:-600}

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

start_program() {
  ./kalvera &
  pid=$!
}

# Waits until a visible window with this title exists.
wait_for_window() {
  local title=$1
  for _ in $(seq 1 "$patience"); do
    if xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.1
  done
  echo "no window '$title' came up" >&2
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
click_twips_to_switch() {
  local before
  before=$(visible_windows)
  click_twips "$@"
  for _ in $(seq 1 "$patience"); do
    local w
    for w in $(visible_windows); do
      case " $before " in
        *" $w "*) ;;
        *) sleep 0.5; return 0 ;;
      esac
    done
    sleep 0.1
  done
  echo "no page came up after the click at $*" >&2
  return 1
}

# Waits until a file exists.
wait_for_file() {
  for _ in $(seq 1 "$patience"); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits for the program to end and returns its exit status.
wait_for_end() {
  for _ in $(seq 1 "$patience"); do
    if ! kill -0 "$pid" 2>/dev/null; then
      local status=0
      wait "$pid" || status=$?
      pid=""
      return $status
    fi
    sleep 0.1
  done
  echo "the program did not end" >&2
  return 1
}
