#!/usr/bin/env bash
# Installs what the web build and its browser test need, on top of scripts/install-deps.sh:
# Debian's emscripten and binaryen, Debian's chromium, and the source packages of the SDL stack
# (built for wasm by scripts/build-web.sh, since emscripten's own ports download from elsewhere).
# Idempotent: when everything is present it prints nothing and touches nothing.
set -euo pipefail

PACKAGES=(emscripten binaryen nodejs npm chromium dpkg-dev python3 xz-utils)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${PACKAGES[@]}"; do
  # nodejs from another archive may bring its own npm; either way node and npm must be there.
  if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
  if [ "$p" = nodejs ] && command -v node >/dev/null; then continue; fi
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# apt-get source needs a deb-src entry; it gets one for the Debian mirror already configured.
need_src=0
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_src=1
fi

[ ${#missing[@]} -eq 0 ] && [ $need_src -eq 0 ] && exit 0

if [ $need_src -eq 1 ]; then
  src=/etc/apt/sources.list.d/tezrin-web-src.sources
  echo "Adding source entries for the configured Debian mirror: $src"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$src" >/dev/null
  else
    grep -hE '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee "${src%.sources}.list" >/dev/null
  fi
fi
$SUDO apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
