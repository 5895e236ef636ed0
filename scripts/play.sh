#!/usr/bin/env bash
# Builds the game and starts it; extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --target tezrin
exec "${TEZRIN_BUILD_DIR:-build}/tezrin" "$@"
