#!/usr/bin/env bash
# Builds the Debian package from an already built tree, unpacks it into a scratch root, checks
# its contents and desktop files, and runs the unpacked game headless from another folder: its
# screenshot must match, byte for byte, the one the build tree's game draws.
# Also checks that the game configures with no test packages at all.
# Usage: scripts/check-package.sh [build-dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$BUILD" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/pkg/tezrin_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for path in ./usr/bin/tezrin ./usr/share/tezrin/icon.png ./usr/share/tezrin/fonts/ ./usr/share/tezrin/img/ \
            ./usr/share/tezrin/snd/ ./usr/share/tezrin/music/ ./usr/share/tezrin/levels/ \
            ./usr/share/icons/hicolor/16x16/apps/tezrin.png ./usr/share/icons/hicolor/32x32/apps/tezrin.png \
            ./usr/share/icons/hicolor/48x48/apps/tezrin.png ./usr/share/icons/hicolor/64x64/apps/tezrin.png \
            ./usr/share/icons/hicolor/128x128/apps/tezrin.png ./usr/share/icons/hicolor/256x256/apps/tezrin.png \
            ./usr/share/icons/hicolor/scalable/apps/tezrin.svg ./usr/share/applications/tezrin.desktop \
            ./usr/share/metainfo/com.orvantis.games.Tezrin.metainfo.xml ./usr/share/man/man6/tezrin.6 \
            ./usr/share/doc/tezrin/copyright ./usr/share/doc/tezrin/asset-licences.md; do
  grep -qxF "$path" "$work/contents" || { echo "check-package: $path is not in the package"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0; do
  [[ "$depends" == *"$lib"* ]] || { echo "check-package: Depends lacks $lib: $depends"; exit 1; }
done

root="$work/root"
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/tezrin.desktop"
appstreamcli validate --no-net --no-color "$root/usr/share/metainfo/com.orvantis.games.Tezrin.metainfo.xml" >/dev/null
groff -man -Tutf8 -ww -z "$root/usr/share/man/man6/tezrin.6" 2>"$work/man.log"
[ ! -s "$work/man.log" ] || { echo "check-package: the manual page has faults:"; cat "$work/man.log"; exit 1; }

# The unpacked game finds its own assets (../share/tezrin) from wherever it is started.
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && env -u TEZRIN_ASSETS "$root/usr/bin/tezrin" --headless --frames 60 \
   --data-dir "$work/data-pkg" --screenshot installed.png)
(cd "$work" && env -u TEZRIN_ASSETS "$BUILD/tezrin" --headless --frames 60 --data-dir "$work/data-build" \
   --screenshot built.png)
cmp -s "$work/elsewhere/installed.png" "$work/built.png" \
  || { echo "check-package: the installed game draws a different first second than the build tree"; exit 1; }

# No GoogleTest, no benchmark library: the game still configures.
cmake --no-warn-unused-cli -S . -B "$work/no-tests" -DBUILD_TESTING=OFF -DTEZRIN_BENCH=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null

echo "check-package: $(basename "$deb") installs, validates and runs"
