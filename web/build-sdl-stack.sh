#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, freetype, libpng and zlib for WebAssembly from
# Debian's source packages into PREFIX (static libraries and headers). Emscripten's own ports
# would download them from elsewhere; Debian's sources come from the archive the rest comes from.
# SDL2_ttf shapes text with harfbuzz, as Debian's own build does, so text is laid out (kerned)
# exactly as in the native game.
# Usage: web/build-sdl-stack.sh PREFIX WORKDIR   (called by scripts/build-web.sh, which caches PREFIX)
set -euo pipefail
PREFIX=$1
WORK=$2
JOBS=${TEZRIN_JOBS:-4}
# Each from bookworm itself: a fixed version, and its files stay in the archive's pool.
SOURCES=(zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf)

rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX"
cd "$WORK"
for s in "${SOURCES[@]}"; do
  if ! apt-get source -qq --download-only "$s/bookworm" >"$s.log" 2>&1; then
    cat "$s.log" >&2
    echo "build-sdl-stack: cannot fetch the source package $s (is there a deb-src entry? scripts/install-web-deps.sh adds one)" >&2
    exit 1
  fi
done
for dsc in *.dsc; do dpkg-source -x --no-check "$dsc" >/dev/null; done
dir_of() { find . -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1; }

log() { echo "build-sdl-stack: $*"; }
run_quiet() {  # the whole log only when a step fails
  local name=$1; shift
  if ! "$@" >"$WORK/$name.build.log" 2>&1; then
    tail -n 60 "$WORK/$name.build.log" >&2
    echo "build-sdl-stack: $name failed (whole log: $WORK/$name.build.log)" >&2
    exit 1
  fi
}
CMAKE_COMMON=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX"
  -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)
cmake_build() {  # name srcdir cmake-args...
  local name=$1 src=$2; shift 2
  log "$name"
  run_quiet "$name-configure" emcmake cmake -S "$src" -B "$WORK/build-$name" "${CMAKE_COMMON[@]}" "$@"
  run_quiet "$name-build" cmake --build "$WORK/build-$name" -j"$JOBS"
  run_quiet "$name-install" cmake --install "$WORK/build-$name"
}

# zlib's CMake files in this tarball do not build; its own configure script does.
log zlib
(
  cd "$(dir_of zlib)"
  run_quiet zlib-configure env CHOST=wasm32 emconfigure ./configure --static --prefix="$PREFIX"
  run_quiet zlib-build emmake make -j"$JOBS" libz.a
  run_quiet zlib-install emmake make install
)
ZLIB=(-DZLIB_INCLUDE_DIR="$PREFIX/include" -DZLIB_LIBRARY="$PREFIX/lib/libz.a")

cmake_build libpng "$(dir_of libpng1.6)" "${ZLIB[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF

cmake_build freetype "$(dir_of freetype)" "${ZLIB[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

FREETYPE=(-DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a")
cmake_build harfbuzz "$(dir_of harfbuzz)" "${FREETYPE[@]}" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
  -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF

cmake_build sdl2 "$(dir_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON

SDL=(-DSDL2_DIR="$PREFIX/lib/cmake/SDL2")
# stb decodes PNG for SDL_image; the game reads its own PNGs through libpng.
cmake_build sdl2-image "$(dir_of libsdl2-image)" "${SDL[@]}" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON

# Ogg through the bundled stb decoder; the game plays only Ogg and WAV.
cmake_build sdl2-mixer "$(dir_of libsdl2-mixer)" "${SDL[@]}" -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF

cmake_build sdl2-ttf "$(dir_of libsdl2-ttf)" "${SDL[@]}" "${ZLIB[@]}" "${FREETYPE[@]}" -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON -Dharfbuzz_INCLUDE_PATH="$PREFIX/include/harfbuzz" \
  -Dharfbuzz_LIBRARY="$PREFIX/lib/libharfbuzz.a"

ls "$PREFIX"/lib/*.a >/dev/null
log "done: $PREFIX"
