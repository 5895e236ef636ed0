#!/usr/bin/env bash
# The browser test: builds the web version, makes the native program's reference results, then
# plays the real wasm build in headless Chromium and compares (web/test/browser-test.mjs).
# Usage: scripts/check-web.sh [NATIVE_BUILD_DIR]   (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
NATIVE_DIR=${1:-${TEZRIN_BUILD_DIR:-build}}
WEB_DIR=${TEZRIN_WEB_BUILD_DIR:-build-web}
JOBS=${TEZRIN_JOBS:-4}

TEZRIN_BUILD_DIR=$NATIVE_DIR bash scripts/build-web.sh
cmake --build "$NATIVE_DIR" -j "$JOBS" --target tezrin

WORK=$WEB_DIR/check
rm -rf "$WORK"
mkdir -p "$WORK"
native() {
  if ! env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$NATIVE_DIR/tezrin" --headless "$@" \
      >"$WORK/native.log" 2>&1; then
    cat "$WORK/native.log" >&2
    echo "check-web: the native run failed: tezrin --headless $*" >&2
    exit 1
  fi
}
# Desert with --quick-play, recorded as a replay (a fixed clock in the browser as natively),
# and the native state dump of that replay.
native --quick-play --input tests/items/scripts/quick-Desert.txt --frames 1760 --record "$WORK/desert.replay" \
  --data-dir "$WORK/data-record"
native --quick-play --replay "$WORK/desert.replay" --dump-every 10 --dump-state "$WORK/desert-native.jsonl" \
  --data-dir "$WORK/data-desert"
# The main menu, its tweens settled: a replay with no input, and its last picture.
native --frames 300 --record "$WORK/menu.replay" --data-dir "$WORK/data-menu-record"
native --replay "$WORK/menu.replay" --screenshot "$WORK/menu-native.png" --data-dir "$WORK/data-menu"

(cd web/test && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node web/test/browser-test.mjs "$WEB_DIR/site" "$WORK"

# What a player downloads (the server may send it compressed; gzip -9 is what that costs).
for f in tezrin.wasm tezrin.data tezrin.js; do
  printf 'check-web: %-12s %9d bytes, %9d gzipped\n' "$f" "$(stat -c %s "$WEB_DIR/site/$f")" \
    "$(gzip -9 -c "$WEB_DIR/site/$f" | wc -c)"
done
