#!/usr/bin/env bash
# The thumbnails page on the real program: THUMBNAILS, page 3, a double click
# on thumbnail 12 opens its four pictures with THUMBNAILS focused; one of them,
# enlarged, is set as the wallpaper; THUMBNAILS leads back to the grid.
# The script takes a display of its own (Xvfb -displayfd) and gives the
# program a runtime folder of its own.
set -euo pipefail
program=$1
demo_tool=${2:-}
[ -n "$demo_tool" ] || { echo "no demo data: the generator was not built" >&2; exit 1; }
folder=$(mktemp -d)
pid="" xvfb=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$folder"' EXIT
"$demo_tool" "$folder/program" >/dev/null
cp "$program" "$folder/program/kalvera"
mkdir "$folder/runtime"
chmod 700 "$folder/runtime"

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$folder/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 1 100); do
  [ -s "$folder/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$folder/display")"

cd "$folder/program"
XDG_RUNTIME_DIR=$folder/runtime QT_QPA_PLATFORM=xcb ./kalvera &
pid=$!

# The one visible window with the program's caption, after it settles.
shown_window() {
  local id=""
  for _ in $(seq 1 150); do
    id=$(xdotool search --onlyvisible --name '^KALVERA ZAROVI CD$' 2>/dev/null | tail -n1 || true)
    if [ -n "$id" ] && [ "$id" != "${1:-}" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  echo "no new window came up" >&2
  return 1
}
# Clicks the middle of a control given in twips on the 12000 x 9000 design
# (800 x 600 pixels, 15 twips a pixel); twice for a double click.
click_twips() {
  local left=$1 top=$2 width=$3 height=$4 repeat=${5:-1}
  xdotool mousemove $(( (left + width / 2) / 15 )) $(( (top + height / 2) / 15 )) \
    click --repeat "$repeat" --delay 60 1
}

contents=$(shown_window)
sleep 0.3
click_twips 240 4560 2850 450                 # THUMBNAILS
thumbnails=$(shown_window "$contents")
sleep 0.3
click_twips 4080 100 495 375                  # page 3
sleep 0.5
twelve() { click_twips $((120 + 1680 * 4)) $((600 + 1200 * 1)) 1575 1095 2; }   # thumbnail 12, double click
twelve
detail=$(shown_window "$thumbnails")
sleep 0.3
xdotool key space                             # THUMBNAILS has the focus
back=$(shown_window "$detail")
[ "$back" = "$thumbnails" ] || { echo "THUMBNAILS did not lead back to the thumbnails page" >&2; exit 1; }
sleep 0.3
twelve
detail=$(shown_window "$thumbnails")
sleep 0.5
click_twips 120 198 5760 4163                 # the top-left picture, enlarged
sleep 0.5
click_twips 120 120 2865 420                  # SET AS WALLPAPER
for _ in $(seq 1 25); do
  [ -f wallpaper.bmp ] && break
  sleep 0.2
done
[ -f wallpaper.bmp ] || { echo "the detail view had no picture to set as the wallpaper" >&2; exit 1; }
click_twips 120 8520 1455 400                 # RETURN of the enlarged picture
sleep 0.3
click_twips 7320 4320 2400 420                # THUMBNAILS
back=$(shown_window "$detail")
[ "$back" = "$thumbnails" ] || { echo "THUMBNAILS did not lead back to the thumbnails page" >&2; exit 1; }
kill -0 "$pid" || { echo "the program ended" >&2; exit 1; }
echo "page 3, thumbnail 12: detail view, wallpaper, back to the grid"
