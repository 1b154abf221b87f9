#!/usr/bin/env bash
# jet-write then mdb-export: a CSV file goes into a Jet 3 database and comes
# back out of mdb-export byte for byte (plain, encrypted, memos out of rows,
# columns of every type).
# Usage: jet_write_roundtrip.sh JET-WRITE DATA-FOLDER. Exit 77 (skipped) without mdbtools.
set -euo pipefail
jetwrite=$1
data=$2
command -v mdb-export >/dev/null || { echo "mdb-export is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data/PLANTS.csv" "$work/PLANTS.csv"
for options in "" "-k 0x1234567" "-m 0"; do
  # shellcheck disable=SC2086
  "$jetwrite" $options "$work/plants.mdb" "$work/PLANTS.csv"
  [ "$(mdb-ver "$work/plants.mdb")" = JET3 ]
  [ "$(mdb-tables -1 "$work/plants.mdb")" = PLANTS ]
  mdb-export "$work/plants.mdb" PLANTS > "$work/export.csv"
  if ! cmp -s "$data/PLANTS.export.csv" "$work/export.csv"; then
    echo "mdb-export differs (jet-write $options):"
    diff "$data/PLANTS.export.csv" "$work/export.csv" | head -20
    exit 1
  fi
done
# Columns of Jet's other types (dates and times, bytes as hex).
cp "$data/TYPED.csv" "$work/TYPED.csv"
"$jetwrite" "$work/typed.mdb" "$work/TYPED.csv"
mdb-export -D '%Y-%m-%d' -T '%Y-%m-%d %H:%M:%S' -b hex "$work/typed.mdb" TYPED > "$work/export.csv"
if ! cmp -s "$data/TYPED.export.csv" "$work/export.csv"; then
  echo "mdb-export differs (typed columns):"
  diff "$data/TYPED.export.csv" "$work/export.csv" | head -20
  exit 1
fi
echo "jet-write and mdb-export agree"
