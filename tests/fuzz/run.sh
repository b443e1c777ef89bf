#!/usr/bin/env bash
# Runs both fuzz targets for SECONDS in total (default 60), from the seeds in
# tests/fuzz/seeds; what they find new is kept in BUILD/corpus-*, a crash in
# BUILD/crash-*. Exits non-zero when a target finds a fault.
#   tests/fuzz/run.sh BUILD [SECONDS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: run.sh BUILD [SECONDS]}" && pwd)"
seconds="${2:-60}"
for target in ini_store_fuzz ini_store_fuzz_web; do
  corpus="$build/corpus-$target"
  mkdir -p "$corpus"
  echo "Fuzzing $target for $((seconds / 2)) s"
  "$build/$target" "$corpus" "$here/seeds" -max_total_time=$((seconds / 2)) -max_len=4096 \
    -artifact_prefix="$build/crash-" -print_final_stats=1 2>"$build/$target.log" ||
    { tail -40 "$build/$target.log" >&2; exit 1; }
  grep -E '^stat::number_of_executed_units' "$build/$target.log" || true
done
