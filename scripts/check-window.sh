#!/usr/bin/env bash
# Opens the real game window on a private Xvfb display and checks what a desktop sees of it:
# the icon (_NET_WM_ICON), the minimum size hint, and the first size (the largest whole multiple
# of 600 x 350 within 80 % of a 1920 x 1080 screen: 2, so 1200 x 700).
# Usage: scripts/check-window.sh [path/to/tezrin]   (default: build/tezrin)
set -euo pipefail
cd "$(dirname "$0")/.."
GAME=$(realpath "${1:-build/tezrin}")
for tool in Xvfb xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "check-window: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses: Xvfb reports the one it took.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

(cd "$work" && SDL_AUDIODRIVER=dummy exec "$GAME" --data-dir "$work/data" --frames 100000 >"$work/game.log" 2>&1) &
game_pid=$!
found=""
for _ in $(seq 100); do
  if xprop -name Tezrin _NET_WM_ICON >"$work/icon" 2>/dev/null && grep -q "Icon (" "$work/icon"; then found=1; break; fi
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
fail=0
if [ -z "$found" ]; then
  echo "check-window: no _NET_WM_ICON on the game window"; cat "$work/game.log"; fail=1
else
  grep -q "Icon (64 x 64)" "$work/icon" || { echo "check-window: the icon is not 64 x 64: $(head -1 "$work/icon")"; fail=1; }
fi
if [ -n "$found" ]; then
  xprop -name Tezrin WM_NORMAL_HINTS | grep -q "minimum size: 600 by 350" \
    || { echo "check-window: no 600 x 350 minimum size"; xprop -name Tezrin WM_NORMAL_HINTS; fail=1; }
  size=$(xwininfo -name Tezrin | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
  [ "$size" = "1200x700" ] || { echo "check-window: the window opened at $size, not 1200x700"; fail=1; }
fi
[ "$fail" -eq 0 ] && echo "check-window: icon, minimum size and first size as expected"
exit "$fail"
