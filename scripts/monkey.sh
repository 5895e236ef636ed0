#!/usr/bin/env bash
# Random play (--monkey): 20,000 frames from the menu and from each level, desktop and phone, each
# run with its own fixed seed. Meant for the sanitizer build: any crash, sanitizer report or hang
# (a run past its time limit) fails, and the failing run's replay is kept for --replay.
#   bash scripts/monkey.sh [BUILD_DIR]     (default build-sanitize)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build-sanitize}
export EXE="$PWD/$BUILD_DIR/tezrin"
export FRAMES=${TEZRIN_MONKEY_FRAMES:-20000}
export LIMIT=${TEZRIN_MONKEY_LIMIT:-1200}  # seconds; a run this long counts as hung
JOBS=${TEZRIN_MONKEY_JOBS:-5}
export KEEP="$PWD/$BUILD_DIR/monkey-failures"
export WORK
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
[ -x "$EXE" ] || { echo "monkey: $EXE is not built" >&2; exit 1; }

one() {
  local seed=$1 variant=$2 start=$3
  [ "$variant" = - ] && variant=
  [ "$start" = - ] && start=
  local name="seed$seed${variant:+-phone}${start:+-$start}"
  local dir="$WORK/$name"
  mkdir -p "$dir"
  local args=(--headless --frames "$FRAMES" --monkey "$seed" --data-dir "$dir/data" --record "$dir/run.replay")
  [ -n "$variant" ] && args+=("$variant")
  [ -n "$start" ] && args+=(--start "$start")
  local rc=0
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 10 "$LIMIT" "$EXE" "${args[@]}" >"$dir/log" 2>&1 || rc=$?
  if [ "$rc" -eq 0 ] && ! grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/log"; then
    echo "monkey: $name ok"
    return 0
  fi
  [ "$rc" -eq 124 ] && echo "monkey: $name HUNG (over ${LIMIT}s)" || echo "monkey: $name FAILED (exit $rc)"
  tail -n 40 "$dir/log"
  mkdir -p "$KEEP"
  cp "$dir/run.replay" "$KEEP/$name.replay" 2>/dev/null && echo "monkey: replay kept as $KEEP/$name.replay"
  return 1
}
export -f one

# Every level by its name in the tables, in the order of play.
mapfile -t levels < <(python3 -c 'import json, sys; print(*json.load(open(sys.argv[1])), sep="\n")' \
                        assets/levels/placement-tables.json)
[ ${#levels[@]} -gt 0 ] || { echo "monkey: no levels in assets/levels/placement-tables.json" >&2; exit 1; }
seed=101
runs=()
for variant in "" --phone; do
  for start in "" "${levels[@]}"; do
    runs+=("$seed ${variant:--} ${start:--}")
    seed=$((seed + 1))
  done
done
# xargs answers 123 when any run failed.
printf '%s\n' "${runs[@]}" | xargs -P "$JOBS" -L 1 bash -c 'one "$1" "$2" "$3"' _
