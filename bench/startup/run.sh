#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up benchmark: the time from starting the program until its main window is
# mapped, and its private resident memory once the window has painted, for korvan
# and for the floor program (a bare Qt Widgets window with the same controls).
# The memory ratio is of the private dirty pages, what the program itself wrote:
# the private total also counts clean library pages that no other process happens
# to map at the moment, and moves by megabytes with what else runs.
# Medians of RUNS runs on a private Xvfb, interleaved so that both see the same load.
#
#   bench/startup/run.sh [BUILD_DIR] [RUNS]     (defaults: build, 15)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
runs=${2:-15}
probe=$build/bench/startup/korvan_startup_probe
korvan=$build/ui/korvan
floor=$build/bench/startup/korvan_startup_floor
for tool in Xvfb; do command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 2; }; done

source "$root/scripts/private_x_server.sh"
start_private_x_session
export QT_QPA_PLATFORM=xcb

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A program just linked has its pages dirty in the page cache, which counts as
# private dirty memory of the process until they are written back.
sync "$korvan" "$floor"
: >"${TMPDIR:-/tmp}/korvan-startup.$$"
"$probe" korvan "$korvan" >/dev/null 2>&1 || true   # warm the caches for both
"$probe" floor "$floor" >/dev/null 2>&1 || true
for _ in $(seq "$runs"); do
  echo "korvan $("$probe" korvan "$korvan" 2>/dev/null)" >>"${TMPDIR:-/tmp}/korvan-startup.$$"
  echo "floor $("$probe" floor "$floor" 2>/dev/null)" >>"${TMPDIR:-/tmp}/korvan-startup.$$"
done
results="${TMPDIR:-/tmp}/korvan-startup.$$"
for program in korvan floor; do
  ms=$(awk -v p=$program '$1 == p { sub("ms=", "", $2); print $2 }' "$results" | median)
  kb=$(awk -v p=$program '$1 == p { sub("private_kb=", "", $3); print $3 }' "$results" | median)
  dirty=$(awk -v p=$program '$1 == p { sub("dirty_kb=", "", $4); print $4 }' "$results" | median)
  printf '%-7s start-up to window shown %7.1f ms   private memory %6d kB, of it dirty %6d kB\n' \
    $program "$ms" "$kb" "$dirty"
  eval "${program}_ms=$ms ${program}_kb=$kb ${program}_dirty=$dirty"
done
awk -v a="$korvan_ms" -v b="$floor_ms" -v c="$korvan_dirty" -v d="$floor_dirty" \
  'BEGIN { printf "ratio   time %.2fx   private dirty memory %.2fx   (target 1.2x)\n", a / b, c / d }'
rm -f "$results"
