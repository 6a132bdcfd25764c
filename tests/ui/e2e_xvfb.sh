#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a real X server, worked as a person works it: types 3 ± 0.1 and
# 2 ± 0.2 into the entry fields, clicks Enter after each and then the times key,
# and reads the Result field back by selecting it and copying it to the clipboard.
# Then starts it again in a German locale, whose decimal comma the first refresh
# already shows.
#
#   e2e_xvfb.sh KORVAN CLIPBOARD_TEXT
#
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -u
program=$1
clipboard_text=$2
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

source "$(dirname "$0")/../../scripts/private_x_server.sh"
start_private_x_session || { echo "FAIL: Xvfb named no display"; exit 1; }
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 LANGUAGE=

# Starts the program in the given locale and finds its window: X, Y and the
# height of the menu bar, above the client area's first silver row.
start_program() {
  LC_ALL=$1 LANG=$1 "$program" &
  app=$!
  window=
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^korvan$' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "FAIL: no window titled korvan"; exit 1; }
  sleep 0.5  # first paint
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window "$window" "$work/window.png"
  menu_height=$(convert "$work/window.png" -crop 1x80+4+0 +repage txt:- |
    awk -F'[,:]' '/#C0C0C0/ { print $2; exit }')
  [ -n "$menu_height" ] || { echo "FAIL: no silver client area found"; exit 1; }
}

stop_program() {
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null
  app=
}

# Positions in the client area, at the middle of each control.
click_at() {
  xdotool mousemove $((X + $1)) $((Y + menu_height + $2)) click 1
  sleep 0.2
}
type_into() {  # left top of the field, then the text
  click_at $(($1 + 30)) $(($2 + 10))
  xdotool key ctrl+a BackSpace type "$3"
  sleep 0.1
}
enter_pair() {
  type_into 22 329 "$1"    # Data_Box
  type_into 174 329 "$2"   # Error_Box
  click_at 163 373         # Enter_Btn
}

expect_result() {
  click_at 100 254         # Result
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  shown=$("$clipboard_text")
  if [ "$shown" != "$1" ]; then
    import -window root "${TMPDIR:-/tmp}/korvan-e2e-failure.png" 2>/dev/null
    echo "FAIL: Result shows '$shown', expected '$1' (screen in ${TMPDIR:-/tmp}/korvan-e2e-failure.png)"
    exit 1
  fi
  echo "Result shows '$shown'"
}

start_program C.UTF-8
enter_pair 3 0.1
enter_pair 2 0.2
click_at 144 80            # Times
expect_result "6.0000 ± 0.8000"
stop_program

start_program de_DE.UTF-8
expect_result "0,0000 ± 0,0000"
