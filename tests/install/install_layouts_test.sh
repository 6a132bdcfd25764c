#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build twice, into a prefix other than the configured one and through
# DESTDIR staging under the configured one, and checks each installed korvan finds
# its own help files (help_found_xvfb.sh).
#
#   install_layouts_test.sh CMAKE BUILD_DIR CONFIGURED_PREFIX CLIPBOARD_TEXT VERSION
set -u
cmake=$1
build=$2
configured_prefix=$3
clipboard_text=$4
version=$5
here=$(dirname "$0")
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

elsewhere=$work/elsewhere
[ "$elsewhere" != "$configured_prefix" ] || { echo "FAIL: the test prefix is the configured one"; exit 1; }
"$cmake" --install "$build" --prefix "$elsewhere" >"$work/install.log" ||
  { cat "$work/install.log"; echo "FAIL: install into $elsewhere"; exit 1; }
"$here/help_found_xvfb.sh" "$elsewhere/bin/korvan" "$clipboard_text" "$version" || exit 1

DESTDIR=$work/stage "$cmake" --install "$build" >"$work/install.log" ||
  { cat "$work/install.log"; echo "FAIL: install with DESTDIR=$work/stage"; exit 1; }
"$here/help_found_xvfb.sh" "$work/stage$configured_prefix/bin/korvan" "$clipboard_text" "$version" || exit 1
