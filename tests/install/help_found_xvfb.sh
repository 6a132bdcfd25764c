#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts an installed korvan on a private X server and checks, through its Help
# menu, that Help shows korvan.hlp and About shows about.hlp from the program's
# data folder, <prefix>/share/korvan beside <prefix>/bin/korvan. Each file there
# gets a line of its own marked with this run's process id first, so that a copy
# found anywhere else (a build tree, another install) cannot pass. Only for a
# throw-away install: it changes the installed help files.
#
#   help_found_xvfb.sh PREFIX/bin/korvan CLIPBOARD_TEXT VERSION
#
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -u
program=$1
clipboard_text=$2
version=$3
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
data_folder=$(cd "$(dirname "$program")/../share/korvan" && pwd) ||
  { echo "FAIL: no data folder beside $program"; exit 1; }

mark_help_file() {  # file, mark: a last paragraph before </body>
  sed -i "s|</body>|<p>$2</p>\n</body>|" "$data_folder/$1"
  grep -q "$2" "$data_folder/$1" || { echo "FAIL: could not mark $data_folder/$1"; exit 1; }
}
help_mark="installed help file $$"
about_mark="installed about file $$"
mark_help_file korvan.hlp "$help_mark"
mark_help_file about.hlp "$about_mark"

source "$(dirname "$0")/../../scripts/private_x_server.sh"
start_private_x_session || { echo "FAIL: Xvfb named no display"; exit 1; }
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=

find_window() {  # title pattern; sets window
  window=
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  echo "FAIL: no window titled '$1'"
  exit 1
}

# Opens the item'th entry of the main window's Help menu (1 Help, 2 About).
open_help_item() {
  xdotool windowraise "$main_window"
  eval "$(xdotool getwindowgeometry --shell "$main_window")"
  xdotool mousemove $((X + 18)) $((Y + 8)) click 1
  sleep 0.4
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}

# The whole text the help viewer shows, copied from it through the clipboard. The
# viewer gets the keyboard without a click, which could follow a link.
viewer_text() {
  xdotool windowraise "$window" windowfocus --sync "$window"
  sleep 0.2
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  "$clipboard_text" 2>/dev/null
}

expect_viewer() {  # what, title pattern, first line, mark
  find_window "$2"
  sleep 0.3
  local text first
  text=$(viewer_text)
  first=$(printf '%s\n' "$text" | head -n1 | sed 's/ *$//')
  if [ "$first" != "$3" ] || ! grep -qF "$4" <<<"$text"; then
    echo "FAIL: $1 shows '$first' without the line '$4' of $data_folder"
    exit 1
  fi
  echo "$1 shows $data_folder: $first"
}

"$program" 2>"$work/stderr" &
app=$!
find_window '^korvan$'
main_window=$window
sleep 0.5  # first paint
open_help_item 1
expect_viewer Help '^Korvan Help$' "Korvan Help" "$help_mark"
open_help_item 2
expect_viewer About '^About Korvan$' "Korvan $version" "$about_mark"
