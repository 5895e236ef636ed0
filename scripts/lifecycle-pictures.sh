#!/bin/bash
# Pictures of a level's life for docs/lifecycle/: Desert's first note and the death fade, and the
# level-completed sum of each level at the end of its quick-play run (tests/items/scripts), taken
# before the key that would leave it. Usage: bash scripts/lifecycle-pictures.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/lifecycle
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
shoot() {  # LEVEL SCRIPT FRAME PICTURE
    env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/tezrin" --headless --quick-play --start "$1" \
        --input "$2" --frames "$(($3 + 1))" --screenshot "$out/$4" --data-dir "$tmp/data-$4" >/dev/null
}

# The first note: the lamp by the door, read as the hero comes out.
printf 'start Desert\n' >"$tmp/note.txt"
shoot Desert "$tmp/note.txt" 660 Desert-help-note.png
# Down into the dip and left to the goblin there: the sixth blow ends the hero (about frame 2500).
printf 'start Desert\nat 615 tap Space\nat 616 press Right\nat 695 release Right\n' >"$tmp/death.txt"
shoot Desert "$tmp/death.txt" 2700 Desert-death-fade.png
# The sums: each quick-play run without its last line (the key that continues), some 4 s after the door.
for entry in Desert:1545 City:1605 Forest:2160 Castle:1320; do
    level=${entry%%:*}
    frame=${entry##*:}
    sed '$d' "$root/tests/items/scripts/quick-$level.txt" >"$tmp/$level.txt"
    shoot "$level" "$tmp/$level.txt" "$frame" "$level-completed.png"
done
echo "pictures in $out"
