#!/usr/bin/env bash
# Replay speed: each committed walkthrough, and the whole game joined from them, replayed headless by
# the real binary with no dump and no screenshot, as the walkthrough tests play them. Prints the
# median of RUNS runs per script. With a second build folder the two binaries take turns (A B A B),
# so a busy machine weighs on both alike.
# Usage: bench/replay_bench.sh [build dir] [runs] [other build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
RUNS=${2:-3}
OTHER=${3:-}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER=dummy
unset DISPLAY

frames_of() { echo $(( $(grep -o '^at [0-9]*' "$1" | tail -1 | cut -d' ' -f2) + 400 )); }

"$BUILD/tezrin_walkthrough" --whole --seed 1 --max-frames 400000 \
  --join tests/walkthroughs/Desert.txt --join tests/walkthroughs/City.txt \
  --join tests/walkthroughs/Forest.txt --join tests/walkthroughs/Castle.txt \
  --out "$WORK/WholeGame.txt" >/dev/null 2>&1

# Seconds of one replay of script $2 by binary $1 ($3 frames).
once() {
  rm -rf "$WORK/data"
  /usr/bin/time -o "$WORK/t" -f '%e' "$1" --headless --input "$2" --frames "$3" \
    --assets "$BUILD/assets" --data-dir "$WORK/data" >/dev/null 2>&1
  tail -1 "$WORK/t"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-10s %8s %9s %10s' script frames seconds "frames/s"
[ -n "$OTHER" ] && printf ' %9s %10s %7s' "other s" "other f/s" ratio
printf '\n'
for name in Desert City Forest Castle WholeGame; do
  script=tests/walkthroughs/$name.txt
  [ "$name" = WholeGame ] && script=$WORK/WholeGame.txt
  frames=$(frames_of "$script")
  : >"$WORK/a"
  : >"$WORK/b"
  for ((i = 0; i < RUNS; i++)); do
    once "$BUILD/tezrin" "$script" "$frames" >>"$WORK/a"
    [ -n "$OTHER" ] && once "$OTHER/tezrin" "$script" "$frames" >>"$WORK/b"
  done
  a=$(median <"$WORK/a")
  awk -v n="$name" -v f="$frames" -v s="$a" 'BEGIN { printf "%-10s %8d %9.2f %10.0f", n, f, s, f / s }'
  if [ -n "$OTHER" ]; then
    b=$(median <"$WORK/b")
    awk -v f="$frames" -v a="$a" -v b="$b" 'BEGIN { printf " %9.2f %10.0f %6.1fx", b, f / b, b / a }'
  fi
  printf '\n'
done
