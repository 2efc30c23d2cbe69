#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan+UBSan) and runs each for SECONDS, seeded
# from the shipped data; prints inputs tried, crashes and the slowest input per target.
# Usage: fuzz/run.sh SECONDS   (what `./test --fuzz SECONDS` runs)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run.sh SECONDS}
./install-deps --fuzz
jobs=$(nproc)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTRUSSWORK_FUZZ=ON -DTRUSSWORK_TESTS=OFF >/dev/null
targets=(fuzz_stage_file fuzz_solution_file fuzz_store_reads fuzz_phrase_file fuzz_content_pack)
cmake --build build-fuzz -j "$jobs" --target "${targets[@]}"
out=build-fuzz/fuzz-runs
mkdir -p "$out"
# Seeds: the shipped stage and solution files (every loader's corpus starts from real data).
for target in "${targets[@]}"; do mkdir -p "$out/corpus-$target"; done
cp -n data/stages/*.json "$out/corpus-fuzz_stage_file/" 2>/dev/null || true
cp -n data/solutions/*.json "$out/corpus-fuzz_solution_file/" 2>/dev/null || true
cp -n data/phrases/*.po "$out/corpus-fuzz_phrase_file/" 2>/dev/null || true
# A small pack of one stage and its solution, in the pack's own layout.
pack_seed() {
  local stage=data/stages/1A.json solution=data/solutions/1A.json
  printf 'TRUSSWORK-PACK 1\n{"files":[{"path":"stages/1A.json","size":%d},{"path":"solutions/1A.json","size":%d}]}\n' \
    "$(stat -c %s "$stage")" "$(stat -c %s "$solution")"
  cat "$stage" "$solution"
}
pack_seed > "$out/corpus-fuzz_content_pack/1A.pack"
printf '\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x08\x40' > "$out/corpus-fuzz_store_reads/seed"
# A sanitizer report fails the target: UBSan stops at its first report, leaks are checked.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1
printf '%-22s %14s %8s %12s %10s\n' target inputs crashes slowest_ms exec/s
status=0
for target in "${targets[@]}"; do
  log="$out/$target.log"
  rm -f "$out/$target-"*
  set +e
  (cd "$out" && "../fuzz/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 -artifact_prefix="$target-" "corpus-$target") >"$log" 2>&1
  rc=$?
  inputs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  # The slowest input: every input of the final corpus run once more, each one timed.
  slowest=$(cd "$out" && find "corpus-$target" -type f -print0 | xargs -0 -r "../fuzz/$target" 2>&1 |
            grep -o 'in [0-9]* ms' | awk '{print $2}' | sort -n | tail -1)
  set -e
  crashes=$(ls "$out" | grep -c "^$target-" || true)
  printf '%-22s %14s %8s %12s %10s\n' "$target" "$inputs" "$crashes" "$slowest" "$rate"
  if [ "$rc" -ne 0 ] || [ "$crashes" -ne 0 ]; then status=1; echo "  see $log" >&2; fi
done
exit $status
