#!/bin/bash
# Pictures of a level's life for docs/lifecycle/: each level's start screen, entrance, pause box and
# exit question (its focus on "No"), Desert's first note, the death fade and the exit key's line, and
# the level-completed sum of each level at the end of its quick-play run (tests/items/scripts),
# taken before the key that would leave it. Usage: bash scripts/lifecycle-pictures.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/lifecycle
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
shoot() {  # LEVEL SCRIPT FRAME PICTURE [--quick-play]
    env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/tezrin" --headless ${5:-} --start "$1" \
        --input "$2" --frames "$(($3 + 1))" --screenshot "$out/$4" --data-dir "$tmp/data-$4" >/dev/null
}

# Each level of the tables: the start screen faded in, the hero out of the door, the pause box, the
# exit question.
mapfile -t levels < <(python3 -c 'import json, sys; print(*json.load(open(sys.argv[1])), sep="\n")' \
                        "$root/assets/levels/placement-tables.json")
for level in "${levels[@]}"; do
    printf 'start %s\n' "$level" >"$tmp/start.txt"
    shoot "$level" "$tmp/start.txt" 120 "$level-start.png"
    shoot "$level" "$tmp/start.txt" 600 "$level-entrance.png"
    close=''
    [ "$level" = Desert ] && close='at 635 tap Space\n'  # the first note
    printf "start %s\n${close}at 700 tap Space\n" "$level" >"$tmp/pause.txt"
    shoot "$level" "$tmp/pause.txt" 740 "$level-pause.png"
    printf "start %s\n${close}at 700 tap Escape\n" "$level" >"$tmp/exit.txt"
    shoot "$level" "$tmp/exit.txt" 740 "$level-exit-question.png"
done

# The first note: the lamp by the door, read as the hero comes out.
printf 'start Desert\n' >"$tmp/note.txt"
shoot Desert "$tmp/note.txt" 660 Desert-help-note.png --quick-play
# A run to the right, jumping over the valley, and on into the fire past it (about frame 1240).
{ printf 'start Desert\nat 615 tap Space\nat 616 press Right\n'; for f in $(seq 700 40 1100); do echo "at $f tap Z"; done; } >"$tmp/death.txt"
shoot Desert "$tmp/death.txt" 1400 Desert-death-fade.png
# The line as the exit key appears in Desert's quick-play run (the key is presented at frame 750).
shoot Desert "$root/tests/items/scripts/quick-Desert.txt" 800 Desert-exit-key.png --quick-play
# The sums: each quick-play run without its last line (the key that continues), some 4 s after the door.
for entry in Desert:1545 City:1605 Forest:2420 Castle:1320; do
    level=${entry%%:*}
    frame=${entry##*:}
    sed '$d' "$root/tests/items/scripts/quick-$level.txt" >"$tmp/$level.txt"
    shoot "$level" "$tmp/$level.txt" "$frame" "$level-completed.png" --quick-play
done
echo "pictures in $out"
