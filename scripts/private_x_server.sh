# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced: start_private_x_server WORKDIR starts Xvfb on a display it picks itself and
# exports DISPLAY once the server accepts clients; its process id is left in
# x_server. Letting Xvfb choose (-displayfd) avoids the race where a number that
# looked free here is taken by another server before ours starts. The caller kills
# $x_server when it is done. -noreset keeps the server accepting clients while a
# program that just ended is being cleaned up after, so the next one can start.
start_private_x_server() {
  local work=$1
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  x_server=$!
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
  local display
  display=$(tr -dc 0-9 <"$work/display")
  [ -n "$display" ] || { echo "Xvfb named no display" >&2; return 1; }
  export DISPLAY=:$display
}

# start_private_x_session: start_private_x_server in a new temporary folder, left in
# work, with an exit trap that ends the server and the program in app (if the caller
# started one) and removes the folder.
start_private_x_session() {
  work=$(mktemp -d)
  trap '[ -n "${app:-}" ] && kill "$app" 2>/dev/null; [ -n "${x_server:-}" ] && kill "$x_server" 2>/dev/null; rm -rf "$work"' EXIT
  start_private_x_server "$work"
}
