#!/usr/bin/env bash
# The launch benchmarks, each beside its floor (an empty Qt Widgets window that paints once and
# quits), as whole processes:
#   warm:  the program on an installed data root, to its first painted root;
#   first: the program on a new, empty data root each run, to its first painted root.
# Each is timed twice: to the end of the process (which counts the quit after the paint), and to the
# "first painted root at" line that both print once the paint is done.
# Usage: bench/launch/run.sh [BUILD_DIR]   (default build-bench, made by `make bench`)
# RUNS (default 5) counted runs of each. LAUNCH_TIMER, when set, is a command that times a program
# against another as `$LAUNCH_TIMER -n RUNS --vs 'FLOOR' -- PROGRAM`; otherwise the runs alternate
# here and their wall times are printed (medians and the ratio of the medians).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build-bench}" && pwd)
program=$build/src/tolvane
floor=$build/bench/launch_floor
runs=${RUNS:-5}
for f in "$program" "$floor"; do
    [[ -x $f ]] || { echo "missing $f: run 'make bench' first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export TOLVANE_QUIT_AFTER_FIRST_PAINT=1
export XDG_RUNTIME_DIR=$work/runtime
export LAUNCH_ROOTS=$work/roots
mkdir -p "$XDG_RUNTIME_DIR" "$LAUNCH_ROOTS"
chmod 700 "$XDG_RUNTIME_DIR"

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
# The shell's own clock, read before and after: a `date` process at each end would add its own start
# to both figures and bring their ratio towards 1.
wall_ms() {
    local start end
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 || true
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN {printf "%.1f\n", (e - s) * 1000}'
}

# Milliseconds from just before the start of a command to the "first painted root at SECONDS" line
# it prints (the program and the floor both print it), so the quit after the paint is left out.
paint_ms() {
    local start line
    start=$EPOCHREALTIME
    line=$("$@" 2>&1 >/dev/null | awk '/^first painted root at / && !seen { print; seen = 1 }')
    [[ -n $line ]] || { echo "no paint line from: $*" >&2; echo nan; return; }
    awk -v s="$start" -v p="${line##* }" 'BEGIN {printf "%.1f\n", (p - s) * 1000}'
}

# The program and the floor, each run by itself, in turns, timed by TIMER (wall_ms or paint_ms):
# both medians, the ratio of the medians, and the ratio pair by pair (median, min-max).
in_turns() {
    local timer=$1 a=$2 b=$3
    local ta=() tb=()
    $timer $a >/dev/null && $timer $b >/dev/null # warm-up
    for ((i = 0; i < runs; i++)); do
        ta+=("$($timer $a)")
        tb+=("$($timer $b)")
    done
    local ma mb pairs
    ma=$(printf '%s\n' "${ta[@]}" | median)
    mb=$(printf '%s\n' "${tb[@]}" | median)
    pairs=$(for ((i = 0; i < runs; i++)); do awk -v a="${ta[i]}" -v b="${tb[i]}" 'BEGIN {printf "%.3f\n", a / b}'; done | sort -n)
    echo "program ms: ${ta[*]}"
    echo "floor ms:   ${tb[*]}"
    awk -v a="$ma" -v b="$mb" 'BEGIN {printf "median program %.1f ms, floor %.1f ms, ratio %.2f\n", a, b, a / b}'
    echo "ratio pair by pair: median $(median <<<"$pairs"), min $(head -1 <<<"$pairs"), max $(tail -1 <<<"$pairs")"
}

# One figure to the end of the process, by LAUNCH_TIMER when set.
compare() {
    local name=$1 a=$2 b=$3
    echo "== $name"
    if [[ -n ${LAUNCH_TIMER:-} ]]; then
        $LAUNCH_TIMER -n "$runs" --vs "$b" -- $a
        return
    fi
    in_turns wall_ms "$a" "$b"
}

# One figure to the paint line.
compare_to_paint() {
    echo "== $1, to the paint"
    in_turns paint_ms "$2" "$3"
}

# Warm: one launch installs the data root; the counted ones start from it.
export TOLVANE_HOME=$work/warm
"$program" >/dev/null 2>&1
compare "warm launch to the first painted root" "$program" "$floor"
compare_to_paint "warm launch" "$program" "$floor"
compare "first launch on an empty data root" "$here/fresh-root.sh $program" "$here/fresh-root.sh $floor"
compare_to_paint "first launch" "$here/fresh-root.sh $program" "$here/fresh-root.sh $floor"
