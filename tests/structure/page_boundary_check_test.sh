#!/usr/bin/env bash
# page_boundary itself, on small fixtures: a source tree with two page sources
# and the dependency files a build would have written for them, in both forms
# it reads (a Makefile build's .o.d files, ninja's deps log). A page object that
# reached a forbidden header, by whatever path, and a page source the build made
# no object of must be refused; a clean build must pass.
set -uo pipefail
check=${1:?usage: page_boundary_check_test.sh PAGE_BOUNDARY_SCRIPT}
command -v ninja >/dev/null || { echo "ninja is not installed (tools/install-deps)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

qt=/usr/include/x86_64-linux-gnu/qt6
clean="$qt/QtCore/qstring.h $work/src/platform/forms/page.h"

# A source tree: every page folder, two page sources.
src=$work/src
mkdir -p "$src"/{app,common,catalogue,search,pictures,thumbnails,videos,platform/forms}
touch "$src/app/contents_page.cpp" "$src/catalogue/name_page.cpp"

# A Makefile build of the two sources whose dependencies are given, one
# argument a source ("SOURCE: HEADER ..."); a source not named has no object.
make_build() {
  local build=$1 entry source headers
  shift
  rm -rf "$build"
  for entry in "$@"; do
    source=${entry%%:*}
    headers=${entry#*:}
    mkdir -p "$build/CMakeFiles/kalvera_pages.dir/$(dirname "$source")"
    printf 'CMakeFiles/kalvera_pages.dir/%s.o: %s \\\n %s\n' "$source" "$src/$source" "$headers" \
      >"$build/CMakeFiles/kalvera_pages.dir/$source.o.d"
  done
}

# The same as a Ninja build: ninja runs a rule that only writes the depfile,
# and keeps what it says in its deps log, as for a compiler.
ninja_build() {
  local build=$1 entry source headers
  shift
  rm -rf "$build"
  mkdir -p "$build"
  {
    echo 'rule dep'
    echo '  command = printf "%s: %s\n" "$out" "$headers" > $out.d && touch $out'
    echo '  deps = gcc'
    echo '  depfile = $out.d'
    for entry in "$@"; do
      source=${entry%%:*}
      headers=${entry#*:}
      echo "build CMakeFiles/kalvera_pages.dir/$source.o: dep"
      echo "  headers = $src/$source $headers"
    done
  } >"$build/build.ninja"
  ninja -C "$build" >/dev/null || { echo "ninja could not make the fixture" >&2; exit 1; }
}

# expect pass|fail NAME [WORDS ON STDERR...] -- BUILDER ENTRY...: builds the fixture and runs the check.
expect() {
  local want=$1 name=$2
  shift 2
  local words=()
  while [ "$1" != "--" ]; do words+=("$1"); shift; done
  shift
  local builder=$1
  shift
  "$builder" "$work/build" "$@"
  local status=0
  bash "$check" "$src" "$work/build" >"$work/out" 2>"$work/err" || status=$?
  local ok=1
  if [ "$want" = pass ]; then [ "$status" -eq 0 ] || ok=0; else [ "$status" -ne 0 ] || ok=0; fi
  for w in "${words[@]}"; do grep -qF -- "$w" "$work/err" || ok=0; done
  if [ "$ok" -eq 1 ]; then
    echo "ok: $name"
  else
    echo "FAILED: $name (status $status, expected to $want)" >&2
    cat "$work/out" "$work/err" >&2
    failures=$((failures + 1))
  fi
}

for builder in make_build ninja_build; do
  expect pass "$builder: clean" -- \
    "$builder" "app/contents_page.cpp:$clean" "catalogue/name_page.cpp:$clean"
  expect fail "$builder: a widget header" "catalogue/name_page.cpp reaches past" "$qt/QtWidgets/qwidget.h" -- \
    "$builder" "app/contents_page.cpp:$clean" "catalogue/name_page.cpp:$clean $qt/QtWidgets/qwidget.h"
  expect fail "$builder: the painter by its class name, through another header" \
    "app/contents_page.cpp reaches past" "$qt/QtGui/QPainter" -- \
    "$builder" "app/contents_page.cpp:$clean $qt/QtGui/QPainter" "catalogue/name_page.cpp:$clean"
  expect fail "$builder: SQLite and the window system" "/usr/include/sqlite3.h" "/usr/include/X11/Xlib.h" -- \
    "$builder" "app/contents_page.cpp:$clean /usr/include/sqlite3.h /usr/include/X11/Xlib.h" \
    "catalogue/name_page.cpp:$clean"
  expect fail "$builder: a page source with no object" "catalogue/name_page.cpp: no object" -- \
    "$builder" "app/contents_page.cpp:$clean"
done

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
echo "page_boundary refuses each forbidden header and each source with no object, and passes a clean build"
