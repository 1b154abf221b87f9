#!/usr/bin/env bash
# The thumbnails page on the real program: THUMBNAILS, page 3, a double click
# on thumbnail 12 opens its four pictures with THUMBNAILS focused (Space leads
# back to the grid); again, one of the pictures enlarged is set as the
# wallpaper, and THUMBNAILS leads back to the same thumbnails window.
source "$(dirname "$0")/common.sh"
[ -f KVDATA.mdb ] || { echo "no demo data: the generator was not built" >&2; exit 1; }

# The one visible window with the program's caption once it is another than
# $1 and has the keyboard (each of these pages takes the focus when it shows:
# the window manager's part, which a bare X server leaves to the program, and
# keys sent before that would go elsewhere).
shown_window() {
  if wait_until other_window "${1:-}"; then
    echo "$shown"
    return 0
  fi
  kill -0 "$pid" 2>/dev/null || echo "the program ended" >&2
  echo "no other page came up" >&2
  return 1
}
other_window() {
  shown=$(xdotool search --onlyvisible --name '^KALVERA ZAROVI CD$' 2>/dev/null | tail -n 1 || true)
  [ -n "$shown" ] && [ "$shown" != "$1" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$shown" ]
}
# Thumbnail 12 is the fifth of the second row; a double click.
double_click_twelve() {
  xdotool mousemove $(( (120 + 1680 * 4 + 787) / 15 )) $(( (600 + 1200 + 547) / 15 )) \
    click --repeat 2 --delay 60 1
}

start_program
contents=$(shown_window)
click_twips 240 4560 2850 450                 # THUMBNAILS
thumbnails=$(shown_window "$contents")
click_twips 4080 100 495 375                  # page 3
double_click_twelve
detail=$(shown_window "$thumbnails")
xdotool key space                             # THUMBNAILS has the focus
back=$(shown_window "$detail")
[ "$back" = "$thumbnails" ] || { echo "THUMBNAILS did not lead back to the thumbnails page" >&2; exit 1; }

double_click_twelve
detail=$(shown_window "$thumbnails")
click_twips 120 198 5760 4163                 # the top-left picture, enlarged
click_twips 120 120 2865 420                  # SET AS WALLPAPER (same window: the clicks keep their order)
wait_for_bitmap wallpaper.bmp || { echo "the detail view had no picture to set as the wallpaper" >&2; exit 1; }
click_twips 120 8520 1455 400                 # RETURN of the enlarged picture
click_twips 7320 4320 2400 420                # THUMBNAILS
back=$(shown_window "$detail")
[ "$back" = "$thumbnails" ] || { echo "THUMBNAILS did not lead back to the thumbnails page" >&2; exit 1; }
kill -0 "$pid" || { echo "the program ended" >&2; exit 1; }
echo "page 3, thumbnail 12: detail view, wallpaper, back to the grid"
