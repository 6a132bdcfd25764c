#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it: builds it with scripts/package, lets
# lintian judge it (an error fails), validates its desktop entry and AppStream
# metadata, unpacks it into a temporary root and runs what is inside: korvan-cli
# --version and a short script, the manual pages through man, and korvan on a
# private X server with its Help and About found in the unpacked tree; in CI also
# installed with apt and removed again.
#
#   package_checks.sh CLIPBOARD_TEXT [PRESET]
#
# CLIPBOARD_TEXT is a tool of the test build (tests/ui); PRESET is scripts/package's.
set -euo pipefail
clipboard_text=$1
root_dir=$(cd "$(dirname "$0")/../.." && pwd)

deb=$("$root_dir/scripts/package" ${2:+"$2"} | tail -n1)
version=$(dpkg-deb -f "$deb" Version)
echo "package: $deb ($(stat -c %s "$deb") bytes, version $version)"

lintian --fail-on error --tag-display-limit 0 "$deb"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"

desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
# The menu entry starts the calculator the package installs.
exec_line=$(sed -n 's/^Exec=//p' "$unpacked"/usr/share/applications/*.desktop)
[ "$exec_line" = korvan ] && [ -x "$unpacked/usr/bin/korvan" ] ||
  { echo "FAIL: the desktop entry runs '$exec_line'"; exit 1; }
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
grep -q "<release version=\"$version\"" "$unpacked"/usr/share/metainfo/*.metainfo.xml ||
  { echo "FAIL: the metainfo names no release $version"; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
  icon=$unpacked/usr/share/icons/hicolor/${size}x$size/apps/korvan.png
  file -b "$icon" | grep -q "PNG image data, $size x $size" || { echo "FAIL: no ${size}px icon"; exit 1; }
done
[ -f "$unpacked/usr/share/icons/hicolor/scalable/apps/korvan.svg" ] || { echo "FAIL: no SVG icon"; exit 1; }
# The 16 px icon is drawn for its size: the bars of its plus-minus sign lie on
# whole pixels, 18 of pure white, where the large drawing scaled down has none.
white=$(convert "$unpacked/usr/share/icons/hicolor/16x16/apps/korvan.png" -fill black +opaque white \
          -format '%[fx:round(mean*w*h)]' info:)
[ "$white" -ge 18 ] || { echo "FAIL: the 16px icon is not the one drawn for 16px ($white white pixels)"; exit 1; }

for page in "$unpacked"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "FAIL: man warns about $(basename "$page"):"; echo "$warnings"; exit 1; }
  # The footer names the release the page describes.
  zcat "$page" | grep -q "^\.TH .* \"Korvan $version\" " ||
    { echo "FAIL: the footer of $(basename "$page") names no Korvan $version"; exit 1; }
done
for program in korvan korvan-cli; do
  [ -f "$unpacked/usr/share/man/man1/$program.1.gz" ] || { echo "FAIL: no manual page for $program"; exit 1; }
done

cli=$unpacked/usr/bin/korvan-cli
shown=$("$cli" --version)
[ "${shown##* }" = "$version" ] || { echo "FAIL: korvan-cli --version says '$shown', the package $version"; exit 1; }
result=$(printf 'enter 3 0.1\nenter 2 0.2\n*\nshow\n' | "$cli")
grep -qF "6.0000 ± 0.8000" <<<"$result" || { echo "FAIL: korvan-cli's script gave:"; echo "$result"; exit 1; }
echo "korvan-cli: $shown; 3 ± 0.1 times 2 ± 0.2 gives 6.0000 ± 0.8000"

"$root_dir/tests/install/help_found_xvfb.sh" "$unpacked/usr/bin/korvan" "$clipboard_text" "$version"

# On a machine of its own (CI sets KORVAN_APT_INSTALL_CHECK=1, as root): the package
# installed with apt, its programs run from /usr/bin, then removed, leaving nothing.
# A korvan installed before is left alone.
if [ "${KORVAN_APT_INSTALL_CHECK:-0}" = 1 ] && [ "$(id -u)" = 0 ]; then
  if dpkg -s korvan >/dev/null 2>&1; then
    echo "apt: korvan is already installed here; not installing over it"
  else
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >/dev/null
    files=$(dpkg -L korvan)
    [ "$(/usr/bin/korvan-cli --version)" = "$shown" ] || { echo "FAIL: the installed korvan-cli"; exit 1; }
    "$root_dir/tests/install/help_found_xvfb.sh" /usr/bin/korvan "$clipboard_text" "$version"
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -q korvan >/dev/null
    left=$(while read -r file; do
      if [ -e "$file" ] && [ ! -d "$file" ]; then echo "$file"; fi
    done <<<"$files")
    [ -z "$left" ] || { echo "FAIL: apt remove left:"; echo "$left"; exit 1; }
    [ ! -e /usr/share/korvan ] || { echo "FAIL: apt remove left /usr/share/korvan"; exit 1; }
    echo "apt: installed, ran from /usr/bin, removed without a trace"
  fi
fi
