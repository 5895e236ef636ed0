#!/usr/bin/env bash
# Builds the Debian packages (scripts/build-deb.sh) and checks them as a packager would:
#   - lintian: any error or warning fails, and every info tag left must be explained under
#     "Info tags left" in packaging/README.md;
#   - their contents, dependencies and the data folder compiled into the game;
#   - the desktop file, metainfo and manual page validate;
#   - the unpacked game, run headless from another folder, draws byte for byte the screenshot the
#     build tree's game draws;
#   - reproducibility: the assets built once more in a second build folder are byte-identical, and
#     packing the same tree again after its files' times changed gives the same .deb files
#     (TEZRIN_REPRO_FULL=1: the packages built twice from nothing are byte-identical too).
# Also checks that the game configures with no test packages at all.
# Usage: scripts/check-package.sh [build-dir]   (default: build; the tree to compare the game with)
# The packages are built in $TEZRIN_DEB_BUILD_DIR (default: build-deb).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath "${1:-build}")
DEB_BUILD=$(realpath -m "${TEZRIN_DEB_BUILD_DIR:-build-deb}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*"; exit 1; }

bash scripts/build-deb.sh "$DEB_BUILD" "$work/pkg" >/dev/null
game=$(ls "$work"/pkg/tezrin_*.deb)
data=$(ls "$work"/pkg/tezrin-data_*_all.deb)
version=$(dpkg-deb -f "$game" Version)
[ "$(dpkg-deb -f "$data" Version)" = "$version" ] || fail "the two packages' versions differ"

# lintian, as strict as Debian's archive: errors and warnings fail; info tags must be explained.
lintian_rc=0
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$game" "$data" >"$work/lintian.log" 2>&1 \
  || lintian_rc=$?
grep -v '^N: ' "$work/lintian.log" | grep -v 'running with root privileges' || true
[ "$lintian_rc" -eq 0 ] || fail "lintian reports errors or warnings"
sed -n '/^### Info tags left/,/^#/p' packaging/README.md >"$work/explained"
for tag in $(sed -n 's/^I: [^:]*: \([a-z0-9-]*\).*/\1/p' "$work/lintian.log" | sort -u); do
  grep -q -- "\`$tag\`" "$work/explained" \
    || fail "lintian's info tag $tag is not explained under 'Info tags left' in packaging/README.md"
done

dpkg-deb -c "$game" | awk '{print $6}' >"$work/contents"
dpkg-deb -c "$data" | awk '{print $6}' >>"$work/contents"
for path in ./usr/games/tezrin ./usr/share/tezrin/icon.png ./usr/share/tezrin/fonts/ ./usr/share/tezrin/img/ \
            ./usr/share/tezrin/snd/ ./usr/share/tezrin/music/ ./usr/share/tezrin/levels/ \
            ./usr/share/icons/hicolor/16x16/apps/tezrin.png ./usr/share/icons/hicolor/32x32/apps/tezrin.png \
            ./usr/share/icons/hicolor/48x48/apps/tezrin.png ./usr/share/icons/hicolor/64x64/apps/tezrin.png \
            ./usr/share/icons/hicolor/128x128/apps/tezrin.png ./usr/share/icons/hicolor/256x256/apps/tezrin.png \
            ./usr/share/icons/hicolor/scalable/apps/tezrin.svg ./usr/share/applications/tezrin.desktop \
            ./usr/share/metainfo/com.orvantis.games.Tezrin.metainfo.xml ./usr/share/man/man6/tezrin.6.gz \
            ./usr/share/doc/tezrin/copyright ./usr/share/doc/tezrin/changelog.Debian.gz \
            ./usr/share/doc/tezrin-data/copyright ./usr/share/doc/tezrin-data/changelog.Debian.gz \
            ./usr/share/doc/tezrin-data/asset-licences.md; do
  grep -qxF "$path" "$work/contents" || fail "$path is not in the packages"
done
depends=$(dpkg-deb -f "$game" Depends)
for dep in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 "tezrin-data (= $version)"; do
  [[ "$depends" == *"$dep"* ]] || fail "tezrin's Depends lacks $dep: $depends"
done

root="$work/root"
dpkg -x "$game" "$root"
dpkg -x "$data" "$root"
# The binary looks for its data where the package puts it, not under /usr/local: a copy with no
# assets near it names the folders it tried, the compiled-in one last.
mkdir "$work/alone"
cp "$root/usr/games/tezrin" "$work/alone/"
if ! alone=$(env -u TEZRIN_ASSETS "$work/alone/tezrin" --headless --frames 1 --data-dir "$work/data-alone" 2>&1); then
  [[ "$alone" == *" or /usr/share/tezrin;"* ]] || fail "the game does not look in /usr/share/tezrin: $alone"
elif [ ! -d /usr/share/tezrin ]; then
  fail "the game found assets with none beside it and none in /usr/share/tezrin"
fi
# Each font is a link to a file of a font package that tezrin-data depends on.
data_depends=$(dpkg-deb -f "$data" Depends)
fonts=0
for link in "$root"/usr/share/tezrin/fonts/*; do
  [ -L "$link" ] || fail "$(basename "$link") in the fonts folder is not a link to a font package"
  target=$(realpath -m "/usr/share/tezrin/fonts/$(readlink "$link")")
  owner=$(dpkg-query -S "$target" 2>/dev/null | cut -d: -f1) || fail "no installed package holds $target"
  [[ "$data_depends" == *"$owner"* ]] || fail "tezrin-data links to $target of $owner but does not depend on it"
  fonts=$((fonts + 1))
done
[ "$fonts" -eq 3 ] || fail "the fonts folder holds $fonts links, not 3"

desktop-file-validate "$root/usr/share/applications/tezrin.desktop"
appstreamcli validate --no-net --no-color "$root/usr/share/metainfo/com.orvantis.games.Tezrin.metainfo.xml" >/dev/null
zcat "$root/usr/share/man/man6/tezrin.6.gz" >"$work/tezrin.6"
groff -man -Tutf8 -ww -z "$work/tezrin.6" 2>"$work/man.log"
[ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "the manual page has faults"; }

# The unpacked game finds its own assets (../share/tezrin) from wherever it is started; the fonts
# it links to are where the installed font packages keep them.
ln -s /usr/share/fonts "$root/usr/share/fonts"
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && env -u TEZRIN_ASSETS "$root/usr/games/tezrin" --headless --frames 60 \
   --data-dir "$work/data-pkg" --screenshot installed.png)
(cd "$work" && env -u TEZRIN_ASSETS "$BUILD/tezrin" --headless --frames 60 --data-dir "$work/data-build" \
   --screenshot built.png)
cmp -s "$work/elsewhere/installed.png" "$work/built.png" \
  || fail "the installed game draws a different first second than the build tree"

# Reproducible: the assets once more, in a second build folder of another name.
again="$work/assets-again"
cmake -S . -B "$again" -DBUILD_TESTING=OFF -DTEZRIN_BENCH=OFF >/dev/null
cmake --build "$again" -j "$(nproc)" --target assets >"$work/assets-again.log" 2>&1 \
  || { tail -n 30 "$work/assets-again.log"; fail "the second asset build failed"; }
(cd "$DEB_BUILD/assets" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/assets-1.sums"
(cd "$again/assets" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/assets-2.sums"
diff "$work/assets-1.sums" "$work/assets-2.sums" || fail "two builds of the assets differ (above)"
# ... and the same tree packed again after every file's time changed gives the same packages.
find "$DEB_BUILD/assets" "$DEB_BUILD/desktop" -type f -exec touch {} +
epoch=$(dpkg-parsechangelog -l packaging/debian/changelog -S Timestamp)
(cd "$DEB_BUILD" && SOURCE_DATE_EPOCH=$epoch cpack -G DEB -B "$work/pkg-again" >"$work/cpack-again.log" 2>&1) \
  || { cat "$work/cpack-again.log"; exit 1; }
for deb in "$game" "$data"; do
  cmp -s "$deb" "$work/pkg-again/$(basename "$deb")" || fail "$(basename "$deb") packed twice differs"
done

# With TEZRIN_REPRO_FULL=1, also the whole packages once more from nothing, in another folder (a
# second compile of the game: minutes, so not by default).
if [ "${TEZRIN_REPRO_FULL:-0}" = 1 ]; then
  bash scripts/build-deb.sh "$work/deb-again" "$work/pkg-full" >/dev/null
  for deb in "$game" "$data"; do
    cmp -s "$deb" "$work/pkg-full/$(basename "$deb")" || fail "$(basename "$deb") built twice from nothing differs"
  done
fi

# No GoogleTest, no benchmark library: the game still configures.
cmake --no-warn-unused-cli -S . -B "$work/no-tests" -DBUILD_TESTING=OFF -DTEZRIN_BENCH=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null

echo "check-package: $(basename "$game") and $(basename "$data") pass lintian, install, validate, run and rebuild the same"
