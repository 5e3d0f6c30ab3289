#!/usr/bin/env python3
"""A benchmark's first run in a fresh process beside its floor's, each in a process of its own,
product and floor in turn so both see the same load:

    bench/eerste.py EXECUTABLE PRODUCT FLOOR [RUNS] [--md "WHAT|SIZE|GOAL|PLAN"]     (RUNS default 9)

PRODUCT and FLOOR are benchmark names as the executable lists them (e.g. BM_OverzichtRekening/1
and BM_KaalOverzichtRekening); each process runs the one benchmark once (one iteration). Prints
the medians of both and the median of the ratios taken pair by pair, and the load average; with
--md one row of the table in docs/BENCHMARKS.md instead (GOAL as "2x"; PLAN the
floor's plan column, "SCAN" or "-"). Set BENCH_MAP to a folder
for executables that keep their files there (the first process makes them, outside the pairs).
"""
import json
import os
import re
import statistics
import subprocess
import sys


def eenmaal(exe, naam):
    uit = subprocess.run(
        [exe, "--benchmark_filter=^" + re.escape(naam) + "$", "--benchmark_min_time=0",
         "--benchmark_format=json"],
        check=True, capture_output=True, text=True,
        env={**os.environ, "QT_QPA_PLATFORM": os.environ.get("QT_QPA_PLATFORM", "offscreen")}).stdout
    b = [r for r in json.loads(uit)["benchmarks"] if r.get("run_type", "iteration") == "iteration"]
    if len(b) != 1 or b[0].get("iterations") != 1 or b[0].get("error_occurred"):
        sys.exit(f"{naam}: not one clean run")
    schaal = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b[0]["time_unit"]]
    return b[0]["real_time"] * schaal


def ms(v):
    return f"{v:,.0f} ms" if v >= 100 else f"{v:.1f} ms"


def main():
    md = None
    if "--md" in sys.argv:
        i = sys.argv.index("--md")
        md = sys.argv[i + 1].split("|")
        del sys.argv[i:i + 2]
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    exe, product, vloer = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 9
    eenmaal(exe, vloer)  # makes the files a kept folder lacks; not counted
    p, v, last = [], [], []
    for _ in range(runs):
        last.append(os.getloadavg()[0])
        p.append(eenmaal(exe, product))
        v.append(eenmaal(exe, vloer))
    ratio = statistics.median(a / b for a, b in zip(p, v))
    if md:
        wat, omvang, doel, plan = (md + ["SCAN"])[:4]
        naam = os.path.basename(exe).replace("_bench", "")
        gehaald = "yes" if ratio <= float(doel.rstrip("x")) else "no"
        print(f"| `{naam}` `{product}`, first pass | {wat} | {omvang} | {ms(statistics.median(p))} | "
              f"`{vloer}` first pass {ms(statistics.median(v))} | {plan} | {ratio:.2f}x | {doel} | {gehaald} "
              f"(load {min(last):.0f} to {max(last):.0f}, {runs} pairs) |")
        return
    print(f"{product}: {statistics.median(p):.1f} ms (min {min(p):.1f}, max {max(p):.1f})")
    print(f"{vloer}: {statistics.median(v):.1f} ms (min {min(v):.1f}, max {max(v):.1f})")
    print(f"ratio (median of {runs} pairs): {ratio:.2f}x; load average {os.getloadavg()[0]:.1f}")


main()
