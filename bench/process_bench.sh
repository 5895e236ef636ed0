#!/usr/bin/env bash
# Whole-process benchmark: frames per second and peak memory of a headless run of each level,
# driven by bench/walk-LEVEL.txt, drawing every frame as a window would (a headless run otherwise
# draws only the frames it writes out). Usage: bench/process_bench.sh [build dir] [frames]
set -euo pipefail
BUILD=${1:-build}
FRAMES=${2:-6000}
cd "$(dirname "$0")/.."
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
printf '%-8s %10s %12s %12s\n' level frames "frames/s" "peak MB"
for L in Desert City Forest Castle; do
  /usr/bin/time -o "$DATA/time" -f '%e %M' "$BUILD/tezrin" --headless --start "$L" --input "bench/walk-$L.txt" \
    --frames "$FRAMES" --draw-every-frame --data-dir "$DATA" >/dev/null 2>&1
  out=$(tail -1 "$DATA/time")
  secs=${out% *}; kb=${out#* }
  awk -v l="$L" -v f="$FRAMES" -v s="$secs" -v k="$kb" 'BEGIN { printf "%-8s %10d %12.0f %12.1f\n", l, f, f / s, k / 1024 }'
done
/usr/bin/time -o "$DATA/time" -f '%e %M' "$BUILD/tezrin" --headless --frames 1 --data-dir "$DATA" >/dev/null 2>&1
out=$(tail -1 "$DATA/time")
echo "launch to first drawn frame (headless, one frame): ${out% *} s, peak ${out#* } KB"
