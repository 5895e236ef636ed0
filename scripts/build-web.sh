#!/usr/bin/env bash
# Builds the browser version into build-web/site/ (serve it with scripts/serve-web.sh).
# Installs what is missing; builds the SDL stack for wasm once into a cache outside the tree
# (${XDG_CACHE_HOME:-~/.cache}/tezrin-web/, rebuilt only when its recipe or the compiler changes);
# builds the assets natively (into build/), then the game with emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
JOBS=${TEZRIN_JOBS:-4}
NATIVE_DIR=${TEZRIN_BUILD_DIR:-build}
WEB_DIR=${TEZRIN_WEB_BUILD_DIR:-build-web}
export TEZRIN_JOBS=$JOBS

bash scripts/install-deps.sh
bash scripts/install-web-deps.sh
# Node here does not look in Debian's module folder, where emscripten's optimiser finds its own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The assets, made by the native build's own tools.
if [ ! -f "$NATIVE_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$NATIVE_DIR" -DTEZRIN_WERROR=ON ${TEZRIN_CMAKE_ARGS:-} >/dev/null
fi
cmake --build "$NATIVE_DIR" -j "$JOBS" --target assets

# The SDL stack for wasm, keyed by everything that goes into it.
key=$( { cat web/build-sdl-stack.sh; emcc --version 2>/dev/null | sed -n 1p;
         dpkg-query -W -f='${Package} ${Version}\n' emscripten binaryen; } | sha256sum | cut -c1-16)
CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/tezrin-web
STACK=$CACHE/sdl-$key
if [ ! -f "$STACK/complete" ]; then
  echo "build-web: building the SDL stack for wasm into $STACK (once; about 5 minutes on 4 cores)"
  mkdir -p "$CACHE"
  tmp=$(mktemp -d "$CACHE/.building-XXXXXX")
  trap 'rm -rf "$tmp"' EXIT
  bash web/build-sdl-stack.sh "$tmp/prefix" "$tmp/work"
  rm -rf "$tmp/work" "$STACK"
  touch "$tmp/prefix/complete"
  mv "$tmp/prefix" "$STACK"
  rm -rf "$tmp"
  trap - EXIT
fi

# The game.
if [ ! -f "$WEB_DIR/CMakeCache.txt" ] || ! grep -q "^TEZRIN_WEB_PREFIX:PATH=$STACK\$" "$WEB_DIR/CMakeCache.txt"; then
  emcmake cmake -S . -B "$WEB_DIR" -DCMAKE_BUILD_TYPE=Release -DTEZRIN_WEB_PREFIX="$STACK" \
    -DTEZRIN_WEB_ASSETS="$ROOT/$NATIVE_DIR/assets" >/dev/null
fi
cmake --build "$WEB_DIR" -j "$JOBS" --target tezrin

# The site: the page, its script and the program's three files.
SITE=$WEB_DIR/site
mkdir -p "$SITE"
cp web/index.html web/tezrin-page.js "$NATIVE_DIR/assets/icon.png" "$SITE/"
for f in tezrin.js tezrin.wasm tezrin.data; do cp "$WEB_DIR/$f" "$SITE/$f"; done
echo "build-web: the site is in $SITE (bash scripts/serve-web.sh serves it on http://127.0.0.1:8000/)"
