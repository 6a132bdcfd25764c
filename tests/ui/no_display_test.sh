#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started without a display, korvan says so in one line and exits 1, instead of
# Qt's abort with a page of advice: with no DISPLAY at all, and with a DISPLAY that
# names an X server that is not running.
#
#   no_display_test.sh KORVAN
set -u
program=$1
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail=0

# expect_one_line WHY EXPECTED ENV-ARGS...: korvan run under env with those
# arguments writes EXPECTED as its only line, to standard error, and exits 1.
expect_one_line() {
  local why=$1 expected=$2
  shift 2
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" >"$out" 2>"$err"
  local status=$?
  [ "$status" -eq 1 ] || { echo "FAIL ($why): exit status $status, expected 1"; fail=1; }
  [ ! -s "$out" ] || { echo "FAIL ($why): wrote to standard output:"; cat "$out"; fail=1; }
  [ "$(cat "$err")" = "$expected" ] && [ "$(wc -l <"$err")" -eq 1 ] ||
    { echo "FAIL ($why): standard error was:"; cat "$err"; fail=1; }
}

expect_one_line "no DISPLAY" \
  "korvan needs a graphical display: DISPLAY or WAYLAND_DISPLAY is not set" -u DISPLAY

# A display number no X server here answers to.
display=99
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
expect_one_line "DISPLAY=:$display with no server" \
  "korvan cannot open the display :$display" DISPLAY=:$display
expect_one_line "the xcb platform chosen, DISPLAY=:$display with no server" \
  "korvan cannot open the display :$display" DISPLAY=:$display QT_QPA_PLATFORM=xcb
exit $fail
