#!/usr/bin/env bash
# Serves the browser version built by scripts/build-web.sh on this machine only.
set -euo pipefail
cd "$(dirname "$0")/.."
SITE=${TEZRIN_WEB_BUILD_DIR:-build-web}/site
PORT=${1:-8000}
[ -f "$SITE/index.html" ] || { echo "serve-web: no site in $SITE: run bash scripts/build-web.sh first" >&2; exit 1; }
echo "Tezrin on http://127.0.0.1:$PORT/ (Ctrl+C stops)"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SITE"
