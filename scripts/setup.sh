#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What building, running and testing Korvan needs on Debian 12, and how to install
# it. Sourced by scripts/run, scripts/test and scripts/package; the builds
# themselves are named in CMakePresets.json.
set -euo pipefail

KORVAN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KORVAN_BUILD=${KORVAN_BUILD:-$KORVAN_ROOT/build}

# What building and running the calculator needs (scripts/run): compiler and build,
# MPFR (the software extended format, which the engine computes in where long
# double is not x87, and which a test compares with the hardware one), Qt 6
# Widgets with its platform plugins, the fonts the windows ask for, libedit for
# korvan-cli's line editing at a terminal.
KORVAN_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libmpfr-dev
  libedit-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev
  fonts-liberation2 fonts-comic-neue
)

# What the tests add (scripts/test): GoogleTest and Google Benchmark, locale data
# for the comma-locale tests, the X server tools for the window tests and
# screenshots, qt6ct for the theme test's live change of the desktop's colours,
# man for the manual-page check, and ccache, which keeps the native trees'
# compiler output between runs (korvan_compiler_cache).
KORVAN_TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev
  locales
  xvfb xdotool imagemagick x11-utils
  qt6ct
  man-db
  ccache
)
# What the sanitize and fuzz passes add (scripts/test, scripts/fuzz): clang and its
# runtime libraries, which hold libFuzzer and the sanitizers' clang runtimes (only
# recommended by clang).
KORVAN_CLANG_PACKAGES=(
  clang-14 libclang-rt-14-dev
)
# What the format check needs (scripts/check-format): the one formatter version
# whose layout .clang-format describes, and git for the list of sources.
KORVAN_FORMAT_PACKAGES=(
  clang-format-14 git
)
# What building the Debian package adds (scripts/package): dpkg-shlibdeps and the
# icon renderer; and what checking it adds (scripts/test).
KORVAN_PACKAGE_TOOLS=(
  dpkg-dev file librsvg2-bin
)
KORVAN_PACKAGE_CHECKERS=(
  lintian desktop-file-utils appstream
)

# Compiler output kept between runs and between clones, so that a build after a
# small change compiles only what the change reaches: ccache, in its own folder in
# the user's cache ($XDG_CACHE_HOME/ccache or ~/.cache/ccache). The settings travel
# in the launcher, so a tree builds the same way from any shell: paths under the
# clone hashed relative to it, the clone's own folder in -ffile-prefix-map left out
# of the hash (that map is what makes the objects the same from any folder), and the
# sloppiness precompiled headers need (their macros and the header's fresh time
# stamp would otherwise make every compile that uses them a miss). Sets the
# arguments for `cmake --preset` in korvan_compiler_cache_args, empty where ccache
# is not installed; called when a tree is configured, after the installation.
korvan_compiler_cache() {
  korvan_compiler_cache_args=()
  command -v ccache >/dev/null || return 0
  korvan_compiler_cache_args=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$KORVAN_ROOT;CCACHE_IGNOREOPTIONS=-ffile-prefix-map=*;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;ccache")
}

# Installs those of the given packages (by default KORVAN_PACKAGES) that are missing.
korvan_install_missing() {
  local wanted=("$@")
  [ ${#wanted[@]} -gt 0 ] || wanted=("${KORVAN_PACKAGES[@]}")
  local missing=()
  for package in "${wanted[@]}"; do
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

# What the web page adds (scripts/web): Debian's emscripten (offline, its system
# libraries prebuilt), the source-package tools that fetch MPFR and mini-gmp to build
# them for WebAssembly, fontTools with Brotli to cut the fonts to WOFF2, and the
# chromium and firefox-esr that the page's tests drive headless (puppeteer-core,
# pinned in web/browser/, drives firefox over WebDriver BiDi). Node and npm come
# from Debian when the machine has none of its own (korvan_install_node).
KORVAN_WEB_PACKAGES=(
  emscripten dpkg-dev chromium firefox-esr gzip fonttools python3-brotli
)
korvan_install_node() {
  command -v node >/dev/null && command -v npm >/dev/null && return 0
  korvan_install_missing nodejs npm
}

# apt-get source needs a deb-src entry; Debian's images carry binary entries only.
korvan_enable_deb_src() {
  apt-get indextargets --format '$(TARGET_OF)' 2>/dev/null | grep -qx deb-src && return 0
  if [ "$(id -u)" -eq 0 ]; then
    cat >/etc/apt/sources.list.d/korvan-deb-src.sources <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    DEBIAN_FRONTEND=noninteractive apt-get update -q
  else
    echo "Building MPFR and mini-gmp for the web page needs Debian's source packages; as root add" >&2
    echo "a deb-src entry for bookworm main and run apt-get update." >&2
    exit 1
  fi
}

# What the arm64 pass of scripts/test adds: the cross compiler, the arm64 MPFR and
# GMP that the engine computes with there, korvan-cli's libedit, GoogleTest (it
# installs beside the amd64 one), and qemu-user to run the programs. The arm64
# packages need the architecture enabled first (korvan_enable_arm64).
KORVAN_ARM64_PACKAGES=(
  g++-aarch64-linux-gnu libmpfr-dev:arm64 libgmp-dev:arm64 libedit-dev:arm64
  libgtest-dev:arm64 qemu-user
)

korvan_enable_arm64() {
  dpkg --print-foreign-architectures | grep -qx arm64 && return 0
  if [ "$(id -u)" -eq 0 ]; then
    dpkg --add-architecture arm64
  else
    echo "The arm64 pass needs dpkg's arm64 architecture; as root run:" >&2
    echo "  sudo dpkg --add-architecture arm64 && sudo apt-get update" >&2
    exit 1
  fi
}
