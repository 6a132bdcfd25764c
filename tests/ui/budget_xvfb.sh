#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The budget window on a real X server, opened the ways a person opens it: works
# out the cylinder's density with clicks and typed entries, opens the Result
# field's menu by a right click and by the Menu key (which only a real platform
# turns into a menu request), chooses "Uncertainty budget…" from the keyboard, and
# reads the sum the window shows back through the clipboard.
#
#   budget_xvfb.sh KORVAN CLIPBOARD_TEXT [SCREENSHOT.png]
#
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -u
program=$1
clipboard_text=$2
screenshot=${3:-}
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

source "$(dirname "$0")/../../scripts/private_x_server.sh"
start_private_x_session || { echo "FAIL: Xvfb named no display"; exit 1; }
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 LANGUAGE= LC_ALL=C.UTF-8 LANG=C.UTF-8

find_window() {  # the visible window titled $1, waiting up to 3 s
  local found=
  for _ in $(seq 30); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}

"$program" &
app=$!
window=
for _ in $(seq 10); do window=$(find_window '^korvan$'); [ -n "$window" ] && break; done
[ -n "$window" ] || { echo "FAIL: no window titled korvan"; exit 1; }
sleep 0.5  # first paint
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window "$window" "$work/window.png"
menu_height=$(convert "$work/window.png" -crop 1x80+4+0 +repage txt:- |
  awk -F'[,:]' '/#C0C0C0/ { print $2; exit }')
[ -n "$menu_height" ] || { echo "FAIL: no silver client area found"; exit 1; }

# Positions in the client area, at the middle of each control.
click_at() {  # x y [button]
  xdotool mousemove $((X + $1)) $((Y + menu_height + $2)) click "${3:-1}"
  sleep 0.2
}
type_into() {  # left top of the field, then the text
  click_at $(($1 + 30)) $(($2 + 10))
  xdotool key ctrl+a BackSpace
  [ -n "$3" ] && xdotool type "$3"
  sleep 0.1
}
enter_pair() {
  type_into 22 329 "$1"    # Data_Box
  type_into 174 329 "$2"   # Error_Box
  click_at 163 373         # Enter_Btn
}
pi() { click_at 28 166; }
square() { click_at 109 36; }
times() { click_at 144 80; }
divide() { click_at 144 105; }

# The last entry of the open menu is the budget.
choose_budget() {
  sleep 0.3
  xdotool key Up Return
  budget=$(find_window '^Uncertainty budget$')
  [ -n "$budget" ] || { echo "FAIL: $1 opened no budget window"; exit 1; }
}

expect_sum() {  # the focused sum field, copied
  sleep 0.3
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  shown=$("$clipboard_text")
  if [ "$shown" != "$1" ]; then
    import -window root "${TMPDIR:-/tmp}/korvan-budget-failure.png" 2>/dev/null
    echo "FAIL: the budget's sum shows '$shown', expected '$1' (screen in ${TMPDIR:-/tmp}/korvan-budget-failure.png)"
    exit 1
  fi
  echo "the budget's sum shows '$shown'"
}

enter_pair 25.31 0.02; pi; enter_pair 1.502 0.005; enter_pair 2 ""
divide; square; times; enter_pair 2.010 0.005; times; divide

click_at 100 254 3         # Result, right button
choose_budget "a right click"
expect_sum "0.0706 = 0.0473 + 0.0177 + 0.0056"
[ -n "$screenshot" ] && import -window root "$screenshot"

xdotool key Escape         # hides it
sleep 0.3
[ -z "$(xdotool search --onlyvisible --name '^Uncertainty budget$' 2>/dev/null)" ] ||
  { echo "FAIL: Escape left the budget window shown"; exit 1; }

enter_pair 3 0.1           # X follows while it is hidden, and shows when opened again
click_at 100 254           # Result takes the focus
xdotool key Menu
choose_budget "the Menu key"
expect_sum "0.100 = 0.100"
