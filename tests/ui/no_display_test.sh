#!/usr/bin/env bash
# Started without any display, korvan says so in one line and exits 1, instead of
# Qt's abort with a page of advice.
#
#   no_display_test.sh KORVAN
set -u
expected="korvan needs a graphical display: DISPLAY or WAYLAND_DISPLAY is not set"
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" >"$out" 2>"$err"
status=$?
fail=0
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status, expected 1"; fail=1; }
[ ! -s "$out" ] || { echo "FAIL: wrote to standard output:"; cat "$out"; fail=1; }
[ "$(cat "$err")" = "$expected" ] && [ "$(wc -l <"$err")" -eq 1 ] ||
  { echo "FAIL: standard error was:"; cat "$err"; fail=1; }
exit $fail
