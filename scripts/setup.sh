#!/usr/bin/env bash
# Installs what building and testing Korvan needs on Debian 12, then configures and
# builds into build/. Sourced by scripts/run and scripts/test.
set -euo pipefail

KORVAN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KORVAN_BUILD=${KORVAN_BUILD:-$KORVAN_ROOT/build}

# Compiler and build, tests and benchmarks, MPFR (the software extended format: the
# engine where long double is not x87, and the test comparing it with the hardware
# one), Qt 6 Widgets with its platform plugins,
# the fonts the windows ask for, locale data for the comma-locale tests, and the
# X server tools for the end-to-end window test and screenshots.
KORVAN_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libbenchmark-dev
  libmpfr-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev
  fonts-liberation2 fonts-comic-neue
  locales
  xvfb xdotool imagemagick x11-utils
)

korvan_install_missing() {
  local missing=()
  for package in "${KORVAN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "Korvan needs these Debian packages; install them as root with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
}

korvan_build() {
  cmake -S "$KORVAN_ROOT" -B "$KORVAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$KORVAN_BUILD" -j"$(nproc)"
}
