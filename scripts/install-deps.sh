#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

# clang and emscripten build the clang and web presets (the web smoke run uses emscripten's
# nodejs); apt-get waits for the package lock that another install holds.
packages=(cmake ninja-build g++ make pkg-config googletest libgtest-dev libgmock-dev
          libbenchmark-dev nlohmann-json3-dev rapidjson-dev clang emscripten
          # make fuzz: clang's libFuzzer and sanitizer runtimes
          libclang-rt-14-dev
          # the rasteriser: shapes, texts and emoji, found through fontconfig
          libcairo2-dev libpango1.0-dev libfontconfig-dev fonts-comfortaa fonts-noto-color-emoji
          # the browser tests: headless Chromium driven by npm's playwright-core
          chromium
          # make bench's budget script
          python3
          # the desktop window, and a display for its test
          libsdl2-dev xvfb xauth)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm comes with some node packages and separately with Debian's.
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq -o DPkg::Lock::Timeout=600
    $sudo apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}"
fi

# The browser tests' npm packages, exactly as web/package-lock.json pins them (no browser is
# downloaded: the tests use Debian's chromium).
web_lock=web/package-lock.json
web_stamp=web/node_modules/.package-lock.json
if [ ! -f "$web_stamp" ] || [ "$web_lock" -nt "$web_stamp" ]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
