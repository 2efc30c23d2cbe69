#!/bin/sh
# Runs every stage that has a reference solution headless through two binaries and compares
# what they print: the build line, the run line, every --beams line and the --reset line, with
# the run line's wall_ms taken out (the only field that may differ). Speed work must leave
# the output byte-identical; this shows it.
#
#   tools/headless-identical.sh OLD_BINARY NEW_BINARY [STAGE ...]
#
# With no stages given: the shipped stages and those of the maps 9-16 pack source. Each run
# keeps its progress in a fresh folder (so no run sees another's), with the pack installed.
set -eu
old=$1 new=$2
shift 2
here=$(cd "$(dirname "$0")/.." && pwd)
data=${TRUSSWORK_DATA:-$here/data}
export TRUSSWORK_DATA="$data"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/packs"
cp -r "$data/pack-src/maps-9-16" "$work/packs/"

solution_of() {
  for f in "$data/solutions/$1.json" "$work/packs/maps-9-16/solutions/$1.json"; do
    if [ -f "$f" ]; then echo "$f"; return; fi
  done
}

if [ $# -eq 0 ]; then
  set -- $( (ls "$data/solutions"; ls "$work/packs/maps-9-16/solutions") | sed 's/\.json$//' | sort -V)
fi

run() {  # binary stage -> output without wall_ms
  dir=$(mktemp -d "$work/store.XXXXXX")
  ln -s "$work/packs" "$dir/packs"
  "$1" --headless --data-dir "$dir" --stage "$2" --solution "$(solution_of "$2")" --run --beams --reset 2>&1 |
    sed 's/"wall_ms":[0-9.]*,//'
  rm -rf "$dir"
}

differ=0
for stage in "$@"; do
  run "$old" "$stage" >"$work/old"
  run "$new" "$stage" >"$work/new"
  lines=$(wc -l <"$work/new")
  if cmp -s "$work/old" "$work/new"; then
    echo "$stage same ($lines lines)"
  else
    echo "$stage DIFFERS"
    diff "$work/old" "$work/new" | head -10
    differ=$((differ + 1))
  fi
done
echo "stages differing: $differ of $#"
[ "$differ" -eq 0 ]
