#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz/, with clang) and runs each for a fixed time over the
# committed seeds in fuzz/corpus/<harness>/. A crash, a sanitizer report or a failed check stops
# with a non-zero status and leaves the input in build-fuzz/artifacts/.
#   bash scripts/fuzz.sh [SECONDS_EACH]     (default 10; five harnesses)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
bash scripts/install-deps.sh
BUILD_DIR=${TEZRIN_FUZZ_BUILD_DIR:-build-fuzz}
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S fuzz -B "$BUILD_DIR" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
cmake --build "$BUILD_DIR" -j "$(nproc)" >/dev/null
mkdir -p "$BUILD_DIR/artifacts"
for harness in lenient_json progress_file settings_file leaderboard_file input_script; do
  # New inputs go to a scratch folder: the committed seeds stay as they are.
  scratch=$(mktemp -d)
  echo "fuzz_$harness: ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "$BUILD_DIR/fuzz_$harness" -max_total_time="$seconds" -max_len=131072 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$BUILD_DIR/artifacts/$harness-" \
      "$scratch" "fuzz/corpus/$harness" >"$BUILD_DIR/$harness.log" 2>&1; then
    tail -40 "$BUILD_DIR/$harness.log"
    rm -rf "$scratch"
    echo "fuzz_$harness failed; the input is in $BUILD_DIR/artifacts/"
    exit 1
  fi
  grep -E "stat::number_of_executed_units" "$BUILD_DIR/$harness.log" || true
  rm -rf "$scratch"
done
