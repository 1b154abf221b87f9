#!/usr/bin/env bash
# The pages and their shared steps reach the windowing toolkit's application,
# palette, painting and threads, SQLite and libmdb only through platform/:
# no source of a page folder includes those headers. Fails with the lines
# that do.
set -uo pipefail
root=${1:?usage: page_boundary.sh SOURCE_ROOT}
cd "$root" || exit 1
headers='QApplication|QGuiApplication|QCoreApplication|QPainter|QPalette|QThread|QtWidgets|QtGui|sqlite3\.h|mdbtools\.h|glib\.h|turbojpeg\.h|X11/[^>"]*|xcb/[^>"]*'
found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($headers)[>\"]" \
        app common catalogue search pictures thumbnails videos)
if [ -n "$found" ]; then
  echo "pages that reach past the platform layer:" >&2
  echo "$found" >&2
  exit 1
fi
echo "no page includes the toolkit's application, palette, painting or thread headers, SQLite's or libmdb's"
