# Shared steps of the end-to-end scripts: a program folder, the program
# started in it, waiting for a window, clicking at a place of the 800 x 600 design.
set -euo pipefail
program=$1
demo_tool=${2:-}
folder=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$folder"' EXIT
if [ -n "$demo_tool" ]; then
  "$demo_tool" "$folder" >/dev/null
fi
cp "$program" "$folder/kalvera"
cd "$folder"

start_program() {
  XDG_RUNTIME_DIR=$folder ./kalvera &
  pid=$!
}

# Waits until a visible window with this title exists.
wait_for_window() {
  local title=$1
  for _ in $(seq 1 100); do
    if xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.2
  done
  echo "no window '$title' came up" >&2
  return 1
}

# Clicks the middle of a control given in twips on the 12000 x 9000 design
# (the screen is 800 x 600, 15 twips per pixel).
click_twips() {
  local left=$1 top=$2 width=$3 height=$4
  xdotool mousemove $(( (left + width / 2) / 15 )) $(( (top + height / 2) / 15 )) click 1
}

# Waits for the program to end and returns its exit status.
wait_for_end() {
  for _ in $(seq 1 50); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      return $?
    fi
    sleep 0.2
  done
  echo "the program did not end" >&2
  return 1
}
