#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Saves a screenshot of the main window and the memory window as a person sees them
# on a private virtual X server: the program is started, the Mem button clicked, and
# the screen saved.
#
#   scripts/screenshot.sh OUT.png [KORVAN]     (KORVAN defaults to build/ui/korvan)
#
# Needs: xvfb, xdotool, imagemagick.
set -euo pipefail
out=${1:?usage: screenshot.sh OUT.png [KORVAN]}
program=${2:-$(cd "$(dirname "$0")/.." && pwd)/build/ui/korvan}
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "needs $tool: apt-get install -y xvfb xdotool imagemagick" >&2; exit 2; }
done

app=
source "$(dirname "$0")/private_x_server.sh"
start_private_x_session

"$program" 2>/dev/null &
app=$!
window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^korvan$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the program showed no window" >&2; exit 1; }
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
# The client area starts below the menu bar, at the window's first silver row.
import -window "$window" "$work/window.png"
menu_height=$(convert "$work/window.png" -crop 1x80+4+0 +repage txt:- |
  awk -F'[,:]' '/#C0C0C0/ { print $2; exit }')
xdotool mousemove $((X + 491)) $((Y + menu_height + 23)) click 1   # Mem
sleep 0.7
import -window root "$out"
echo "saved $out"
