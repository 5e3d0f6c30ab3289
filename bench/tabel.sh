#!/bin/sh
# Runs every benchmark and prints the table of docs/BENCHMARKS.md (markdown, to stdout); progress
# and the run time of each executable go to stderr. Run from the worktree's root on a quiet
# machine after `make bench`:
#
#   bench/tabel.sh [BUILD_DIR] [--snel]      (default build; --snel: one repetition each)
#
# About 20 minutes on 8 cores. The start and close benchmark (whole processes, not Google
# Benchmark) runs last and its own summary is printed under the table.
set -e
BUILD=build
case "$1" in --*|"") ;; *) BUILD=$1; shift ;; esac
BENCH="$BUILD/bench"
HIER=$(dirname "$0")
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export LC_ALL="${LC_ALL:-C.UTF-8}"
python3 "$HIER/tabel.py" "$BENCH" "$@"
echo
if [ -x "$BENCH/start_bench" ]; then
    echo "Start and close against a bare main window (\`start_bench 9\`, medians, product and bare window in turn):"
    echo
    echo '```'
    "$BENCH/start_bench" 9 2>/dev/null || echo "(start_bench failed)"
    echo '```'
fi
echo
if [ -x "$BENCH/mutatieoverzicht_bench" ]; then
    echo "The account overview's first fill in a fresh process beside its floor's (\`bench/eerste.py\`, 15 pairs in turn):"
    echo
    echo '```'
    python3 "$HIER/eerste.py" "$BENCH/mutatieoverzicht_bench" BM_OverzichtRekening/1 BM_KaalOverzichtRekening 15 \
        || echo "(eerste.py failed)"
    echo '```'
fi
echo
if command -v ledger >/dev/null 2>&1 && command -v hledger >/dev/null 2>&1; then
    echo "Peer comparison: ledger and hledger are installed, but no export of the benchmark's lines for them is written yet."
else
    echo "Peer comparison: not measured (\`ledger\` and \`hledger\` are not installed on this machine)."
fi
