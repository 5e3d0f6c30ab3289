#!/bin/sh
# Runs every benchmark and prints the table of docs/BENCHMARKS.md (markdown, to stdout); progress
# and the run time of each executable go to stderr. Run from the worktree's root on a quiet
# machine after `make bench`:
#
#   bench/tabel.sh [BUILD_DIR] [--snel]      (default build; --snel: one repetition each)
#   BENCH_KERNEN=0,1 bench/tabel.sh          (the whole run pinned to those cores, as a CI
#                                             machine of two cores runs; the heading names them)
#
# About 20 minutes on 8 cores. The start and close benchmark (whole processes, not Google
# Benchmark) runs last and its own summary is printed under the table.
set -e
# Pinned, the script starts again under taskset; every benchmark process inherits the cores.
if [ -n "$BENCH_KERNEN" ] && [ -z "$BENCH_GEPIND" ]; then
    BENCH_GEPIND=1 exec taskset -c "$BENCH_KERNEN" "$0" "$@"
fi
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
# Each report's first pass in a fresh process beside its floor's first pass, product and floor in
# turn (bench/eerste.py); the files are made once in a kept folder, so every process opens them as
# a user's first report after a start does.
KEEP=$(mktemp -d)
PIN=""
[ -n "$BENCH_KERNEN" ] && PIN="; pinned to cores $BENCH_KERNEN"
echo "First passes in fresh processes (\`bench/eerste.py\`, 7 pairs each, product and floor in turn$PIN; load average now $(cut -d' ' -f1-3 /proc/loadavg); rows for the table):"
echo
eerste() { BENCH_MAP="$KEEP" python3 "$HIER/eerste.py" "$BENCH/$1" "$2" "$3" 7 --md "$4" || echo "($1 $2: eerste.py failed)"; }
eerste rapporten_bench BM_SaldiLaden BM_EenPassSaldi "trial balance, first run in a fresh process|200,000 lines|2x"
eerste btw_bench BM_Grootboek/200000 BM_EenPass/200000 "VAT return, ledger based, first run in a fresh process|200,000 lines|2x"
eerste btw_bench BM_Factuur/200000 BM_EenPass/200000 "VAT return, invoice based, first run in a fresh process|200,000 lines|2x"
eerste rapporten_bench BM_AuditFile/200000 BM_EenPassWandeling/200000 "audit file written and checked, first run in a fresh process|200,000 lines|4x"
eerste mutatieoverzicht_bench BM_OverzichtRekening/1 BM_KaalOverzichtRekening "account overview, all lines, first fill in a fresh process|100,000 of 200,000 lines|2x|-"
eerste mutatieoverzicht_bench BM_OverzichtRekening/0 BM_KaalOverzichtRekening "account overview, open items, first fill in a fresh process|100,000 of 200,000 lines|2x|-"
# These make their files in each process (outside the timing), so the file is in the system's
# cache and the connection's own cache is empty, as after a start.
eerste grootboek_bench BM_ControleerRekeningen/200000/0 BM_EenPassControle/200000/0 "account and invoice check, first run in a fresh process|200,000 lines|2x"
eerste grootboekmutaties_bench BM_MutatieCsv/1000/0 BM_EenPassMutaties/1000/0 "mutation overview, the spreadsheet file, every account of a chart of 1,000, first run in a fresh process|200,000 lines|2x"
eerste grootboekmutaties_bench BM_MutatieCsv/1000/100 BM_EenPassMutaties/1000/100 "mutation overview, the spreadsheet file, 100 of 1,000 accounts listed, first run in a fresh process|200,000 lines|2x"
eerste service_bench BM_Overzicht/Verkoper BM_Kaal/Verkoper "customer overview by salesman, first fill in a fresh process|20,000 customers|2x|-"
rm -rf "$KEEP"
echo
if command -v ledger >/dev/null 2>&1 && command -v hledger >/dev/null 2>&1; then
    echo "Peer comparison: ledger and hledger are installed, but no export of the benchmark's lines for them is written yet."
else
    echo "Peer comparison: not measured (\`ledger\` and \`hledger\` are not installed on this machine)."
fi
