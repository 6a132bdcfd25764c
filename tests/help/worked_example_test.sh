#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The help's worked example (the density of a cylinder) shows, step by step, what
# the calculator gives: the same keys through korvan-cli, which runs the same
# engine, must give every Result the help's table shows, in order.
#
#   worked_example_test.sh KORVAN_CLI KORVAN_HLP
set -u
cli=$1
help=$2
steps=('enter 25.3 0.1' 'enter 4 ""' '*' 'enter 1.52 0.01' 'sq' 'pi' '*' 'enter 5.04 0.02' '*' '/')
script=$(for step in "${steps[@]}"; do printf '%s\nshow\n' "$step"; done)
given=$(LC_ALL=C.UTF-8 "$cli" <<<"$script" | sed -n 's/^Result  //p')
shown=$(sed -n '/<a name="example">/,/<\/table>/p' "$help" |
  sed -n 's|^<tr><td>[0-9]*</td><td>.*</td><td>\([^(<]*[^ (<]\).*</td></tr>$|\1|p')
if [ -z "$shown" ] || [ "$given" != "$shown" ]; then
  echo "FAIL: the help's example shows"; echo "$shown"
  echo "but the calculator gives"; echo "$given"
  exit 1
fi
echo "the example's $(wc -l <<<"$shown") results match"
