#!/usr/bin/env bash
# The pages and their shared steps reach the windowing toolkit's application,
# palette, painting, thread and widget classes, SQLite, libmdb, GLib, the JPEG
# decoder and the window system only through platform/. The compiler says
# what each page object really included, by any spelling and through any
# other header: the dependency files the build wrote for it (the .o.d files
# of a Makefile build, ninja's deps log of a Ninja build). Fails with each page
# source and the forbidden headers it reached, and for a page source that the
# build made no object of.
set -uo pipefail
root=${1:?usage: page_boundary.sh SOURCE_ROOT BUILD_DIR}
build=${2:?usage: page_boundary.sh SOURCE_ROOT BUILD_DIR}
build=$(cd "$build" && pwd) || exit 1
folders=(app common catalogue search pictures thumbnails videos)

# Headers by their file's path, whatever the #include said.
forbidden='/(qapplication|qguiapplication|qcoreapplication|qpainter|qpainterpath|qpalette|qthread|qthreadpool)\.h$'
forbidden+='|/Q(Application|GuiApplication|CoreApplication|Painter|PainterPath|Palette|Thread|ThreadPool)$'
forbidden+='|/QtWidgets/|/sqlite3[^/]*\.h$|/mdbtools[^/]*\.h$|/mdbsql\.h$|/glib-2\.0/|/glib\.h$|/turbojpeg\.h$|/X11/|/xcb/'

# Every dependency of every object, one "object dependency" a line.
dependencies() {
  if [ -f "$build/build.ninja" ]; then
    ninja -C "$build" -t deps | awk '
      /^[^ \t].*: #deps/ { object = $1; sub(/:$/, "", object); next }
      /^[ \t]+[^ \t]/ { print object, $1 }'
  else
    find "$build/CMakeFiles" -name '*.o.d' -print0 | xargs -0 -r awk '
      FNR == 1 { object = FILENAME; sub(/\.d$/, "", object); sub(/^.*\/CMakeFiles\//, "CMakeFiles/", object) }
      { for (i = 1; i <= NF; ++i) if ($i != "\\" && $i !~ /:$/) print object, $i }'
  fi
}
cd "$root" || exit 1
# The page sources, then the dependencies: each object is taken back to its
# source (CMakeFiles/TARGET.dir/SOURCE.o) and its forbidden headers noted.
{ find "${folders[@]}" -name '*.cpp' | sort | sed 's/^/source /'; dependencies; } | awk -v forbidden="$forbidden" '
  $1 == "source" { sources[$2] = 1; order[++n] = $2; next }
  {
    source = $1
    if (!sub(/^CMakeFiles\/[^\/]+\.dir\//, "", source) || !sub(/\.o$/, "", source) || !(source in sources))
      next
    built[source] = 1
    if ($2 ~ forbidden && !((source, $2) in noted)) {
      noted[source, $2] = 1
      bad[source] = bad[source] "\n    " $2
    }
  }
  END {
    failed = 0
    for (i = 1; i <= n; ++i) {
      source = order[i]
      if (!(source in built)) {
        print source ": no object of it in the build, or no dependency file: build first" > "/dev/stderr"
        failed = 1
      } else if (source in bad) {
        print source " reaches past the platform layer:" bad[source] > "/dev/stderr"
        failed = 1
      }
    }
    if (failed)
      exit 1
    print n " page sources: none reaches the toolkit\047s application, palette, painting, thread or widget" \
          " headers, SQLite, libmdb, GLib, the JPEG decoder or the window system"
  }'
