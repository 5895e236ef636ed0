#!/usr/bin/env bash
# Draws each level's walkthrough path into docs/levels/<Level>-walkthrough.png.
# usage: tools/walkthrough/pictures.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${1:-build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for level in Desert City Forest Castle; do
  script=tests/walkthroughs/$level.txt
  [ -f "$script" ] || { echo "no $script" >&2; continue; }
  last=$(grep -oE '^at [0-9]+' "$script" | awk '{print $2}' | sort -n | tail -1)
  env -u DISPLAY SDL_AUDIODRIVER=dummy "$BUILD/tezrin" --headless --input "$script" --frames $((last + 400)) \
    --dump-every 5 --dump-state "$tmp/$level.jsonl" --data-dir "$tmp/data-$level"
  python3 tools/walkthrough/path_overlay.py "$level" --dump "$tmp/$level.jsonl" --maps "$BUILD/assets/levels" \
    --out "docs/levels/$level-walkthrough.png"
done
