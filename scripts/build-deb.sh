#!/usr/bin/env bash
# Builds the Debian packages (tezrin and tezrin-data) the way Debian builds a package: its own
# build folder, prefix /usr, Debian's build flags (hardening on), no tests, and the release's date
# from packaging/debian/changelog as SOURCE_DATE_EPOCH, so that two builds give the same files.
# Usage: scripts/build-deb.sh [build-dir] [out-dir]   (defaults: build-deb, build-deb/packages)
# Prints the paths of the two .deb files.
set -euo pipefail
cd "$(dirname "$0")/.."
SRC=$(pwd)
BUILD=$(realpath -m "${1:-build-deb}")
OUT=$(realpath -m "${2:-$BUILD/packages}")

export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/debian/changelog -S Timestamp)
# Debian's flags; hardening=+all adds -z now and PIE. dpkg-buildflags maps this source folder to
# '.' in debug data (-ffile-prefix-map), as it does for a Debian source package; the build folder
# is mapped too (the later map wins), so the binary does not depend on the build folder's name.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) -ffile-prefix-map=$BUILD=."
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  # CMAKE_BUILD_TYPE=None: the flags above and nothing else, as Debian's cmake helper does.
  CXXFLAGS="$CXXFLAGS" LDFLAGS="$LDFLAGS" cmake -S "$SRC" -B "$BUILD" -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_INSTALL_PREFIX=/usr -DTEZRIN_DEBIAN_PACKAGE=ON -DBUILD_TESTING=OFF -DTEZRIN_BENCH=OFF \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
fi
# Only what the packages hold: the game, its assets and the manual page (not the planner).
cmake --build "$BUILD" -j "$(nproc)" --target tezrin assets man_page >"$BUILD/build.log" 2>&1 \
  || { tail -n 50 "$BUILD/build.log"; exit 1; }
rm -rf "$OUT"
(cd "$BUILD" && cpack -G DEB -B "$OUT" >"$BUILD/cpack.log" 2>&1) || { cat "$BUILD/cpack.log"; exit 1; }
ls "$OUT"/*.deb
