#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# korvan-cli --sheet against a plain Python loop over the same table, in one run:
# ROWS trials of a cylinder's density (1,000,000 by default), the same formula, the
# CPU time of each (user + system, which holds steady on a busy machine) and their
# ratio. The two outputs write the same columns and must agree on every value and
# uncertainty to 1e-12 and on the texts of nearly every row.
#   bench/sheet/run.sh [KORVAN_CLI [ROWS]]
set -eu
here=$(dirname "$0")
cli=${1:-build/cli/korvan-cli}
rows=${2:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$here/make_trials.py" "$rows" > "$work/trials.csv"

cpu_seconds() {  # the CPU time of a command, its output to $1; its peak memory to $1.rss
    out=$1
    shift
    /usr/bin/env time -f '%U %S %M' -o "$work/time" "$@" > "$out"
    awk '{ printf "%.3f", $1 + $2 }' "$work/time"
    awk '{ print $3 }' "$work/time" > "$out.rss"
}

sheet=$(cpu_seconds "$work/sheet.csv" "$cli" --sheet "$work/trials.csv" -e 'm / (pi * sq(d/2) * h)')
loop=$(cpu_seconds "$work/loop.csv" python3 "$here/density_loop.py" "$work/trials.csv")

# The columns of each, found by their headers (no cell here holds a comma): the
# sheet's first, then the loop's. Value and uncertainty must agree to 1e-12 on every
# row; the texts (result, report, shares) are made from floats in the loop and from
# the calculator's own numbers in the sheet, so a rounding that falls the other way
# on a near tie is counted, and more than one such row in a thousand fails.
paste -d, "$work/sheet.csv" "$work/loop.csv" | tr -d '\r' | awk -F, -v rows="$rows" '
    NR == 1 {
        for (i = 1; i <= NF; ++i) {
            if ($i == "value") value[++values] = i
            if ($i == "uncertainty") uncertainty[++uncertainties] = i
            if ($i == "result" || $i == "report" || $i ~ /^share\(/) {
                if (!($i in first)) { first[$i] = i; texts[++columns] = $i } else second[$i] = i
            }
        }
        next
    }
    {
        for (i = 0; i < 2; ++i) {
            a = i == 0 ? $(value[1]) : $(uncertainty[1])
            b = i == 0 ? $(value[2]) : $(uncertainty[2])
            scale = (a < 0 ? -a : a) + 1e-300
            if ((a - b) / scale > 1e-12 || (b - a) / scale > 1e-12) {
                print "row " NR ": the sheet gives " a ", the loop " b > "/dev/stderr"; bad = 1; exit
            }
        }
        for (k = 1; k <= columns; ++k) {
            name = texts[k]
            if ($(first[name]) != $(second[name])) {
                if (!differ[name]++)
                    print "row " NR ": " name " is " $(first[name]) " in the sheet, " $(second[name]) " in the loop" > "/dev/stderr"
                ++rowsDiffering[NR]
            }
        }
    }
    END {
        if (!bad && NR - 1 != rows) { print "rows: " NR - 1 " of " rows > "/dev/stderr"; bad = 1 }
        for (k = 1; k <= columns; ++k)
            printf "%-24s %d rows differ\n", texts[k], differ[texts[k]]
        if (length(rowsDiffering) * 1000 > rows) { print "too many rows differ" > "/dev/stderr"; bad = 1 }
        exit bad
    }'

awk -v rows="$rows" -v sheet="$sheet" -v loop="$loop" \
    -v sheetKb="$(cat "$work/sheet.csv.rss")" -v loopKb="$(cat "$work/loop.csv.rss")" 'BEGIN {
    printf "rows                     %d\n", rows
    printf "korvan-cli --sheet       %.2f s CPU, %.2f us a row, peak %d KiB\n", sheet, sheet / rows * 1e6, sheetKb
    printf "python3 csv loop         %.2f s CPU, %.2f us a row, peak %d KiB\n", loop, loop / rows * 1e6, loopKb
    printf "ratio (loop / sheet)     %.1f\n", loop / sheet
}'
