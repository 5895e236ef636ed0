#!/usr/bin/env bash
# Opens the real game window on a private Xvfb display and checks what a desktop sees of it:
# the icon (_NET_WM_ICON), the minimum size hint, and the first size (the largest whole multiple
# of 600 x 350 within 80 % of a 1920 x 1080 screen: 2, so 1200 x 700); then, on a 1280 x 800 screen,
# that a remembered 4 x size (2400 x 1400) opens as the largest that fits, 1200 x 700, centred.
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

# The second screen: a smaller one, with a size remembered from a larger.
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
rm -f "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
mkdir -p "$work/small/com.orvantis.games.Tezrin"
echo '{"format": 1, "settings": {"scale": 4}}' >"$work/small/com.orvantis.games.Tezrin/settings.json"
(cd "$work" && SDL_AUDIODRIVER=dummy exec "$GAME" --data-dir "$work/small" --frames 100000 >"$work/game2.log" 2>&1) &
game_pid=$!
placed=""
for _ in $(seq 100); do
  if xwininfo -name Tezrin >"$work/info" 2>/dev/null; then placed=1; break; fi
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$placed" ]; then
  echo "check-window: no game window on the 1280 x 800 screen"; cat "$work/game2.log"; fail=1
else
  sleep 0.5
  xwininfo -name Tezrin >"$work/info"
  where=$(awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} /Width:/{w=$2} /Height:/{h=$2}
               END{print w "x" h "+" x "+" y}' "$work/info")
  [ "$where" = "1200x700+40+50" ] \
    || { echo "check-window: a remembered 4 x size on 1280 x 800 opened at $where, not 1200x700+40+50"; fail=1; }
fi
[ "$fail" -eq 0 ] && echo "check-window: icon, minimum size, first size and a size that fits a small screen as expected"
exit "$fail"
