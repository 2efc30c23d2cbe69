#!/usr/bin/env bash
# What an idle building screen costs in a real window: runs stage 1A under Xvfb for a fixed
# number of frames with nobody touching it and prints wall time, CPU time and frames drawn.
#   tools/idle-window-cost.sh [BINARY] [FRAMES]
set -euo pipefail
bin=${1:-build/trusswork}
frames=${2:-500}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
XDG_DATA_HOME=$(mktemp -d) /usr/bin/time -f 'wall %e s, cpu %U s user + %S s sys' -o "$out.time" \
  xvfb-run -a "$bin" --stage 1A --frames "$frames" >"$out" 2>&1 || true
grep -h 'Frames:' "$out" || echo "(no frame count printed)"
cat "$out.time"
rm -f "$out.time"
