#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The korvan-cli help page's example: its script, run through korvan-cli, must end
# in the output the page shows.
#
#   cli_page_example_test.sh KORVAN_CLI KORVAN_CLI_HLP
set -u
cli=$1
page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The page's first two preformatted blocks after the example's heading: the script,
# then the end of what it prints.
sed -n '/<a name="example">/,/<h2>/p' "$page" |
  awk -v dir="$work" '/<pre>/ { n++; sub(/.*<pre>/, "") } n && !done[n] {
      end = sub(/<\/pre>.*/, ""); print > (dir "/block" n); if (end) done[n] = 1 }'
[ -s "$work/block1" ] && [ -s "$work/block2" ] || { echo "FAIL: no example script and output in $page"; exit 1; }
LC_ALL=C.UTF-8 "$cli" "$work/block1" >"$work/printed" || { echo "FAIL: the script's exit status was $?"; exit 1; }
if ! diff <(tail -n "$(wc -l <"$work/block2")" "$work/printed") "$work/block2"; then
  echo "FAIL: the page shows the output on the right, korvan-cli prints the one on the left"
  exit 1
fi
echo "the page's example prints what the page shows"
