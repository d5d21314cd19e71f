#!/usr/bin/env python3
"""Runs the benchmarks and prints each figure beside its budget; exits 1 when one is missed.

Each figure is one line of FIGURES below:
    time(name, budget_seconds, what)          the median time of benchmark `name`
    counter(name, counter, budget, unit, what) a counter the benchmark reports
    ratio(name, smaller, larger, budget, what) time of `larger` over time of `smaller`
    shown(...)                                 any of these wrapped: printed, no budget
`name` is the benchmark's name as Google Benchmark prints it (without "/manual_time").
A benchmark whose figure needs a process of its own (peak memory) goes in ALONE.

Usage: bench/budgets.py BENCH_BINARY [--repetitions N] [--json OUT]
"""

import argparse
import json
import subprocess
import sys
import tempfile

US = 1e-6
MS = 1e-3


def time(name, budget, what):
    return {"kind": "time", "name": name, "budget": budget, "what": what}


def counter(name, key, budget, unit, what):
    return {"kind": "counter", "name": name, "key": key, "budget": budget, "unit": unit,
            "what": what}


def ratio(smaller, larger, budget, what):
    return {"kind": "ratio", "small": smaller, "name": larger, "budget": budget, "what": what}


def shown(figure):
    return dict(figure, budget=None)


def scaling(bench, what):
    """A benchmark at 100, 1,000 and 10,000 items: each time, and each 10x ratio (at most 11x)."""
    return [shown(time(f"{bench}/{n}", None, f"{what}, {n:,} items")) for n in (100, 1000, 10000)] + [
        ratio(f"{bench}/100", f"{bench}/1000", 11, f"{what}, 1,000 / 100 items"),
        ratio(f"{bench}/1000", f"{bench}/10000", 11, f"{what}, 10,000 / 1,000 items"),
    ]


FIGURES = [
    time("BM_TestRoomFrame", 20 * US, "test room frame, idle"),
    time("BM_TestRoomDragFrame", 20 * US, "test room frame, dragging an item"),
    time("BM_TestRoomBuildCold", 2 * MS, "test room build, cold (files read)"),
    shown(time("BM_TestRoomBuildWarm", None, "test room build, warm")),
    counter("BM_TestRoomIdleAllocations", "allocs_per_frame", 0, "", "heap allocations per idle frame"),
    shown(counter("BM_TestRoomDragFrame", "allocs_per_frame", None, "",
                  "heap allocations per dragging frame")),
    counter("BM_TestRoomCanvasDrawAllocations", "allocs_per_frame", 0, "",
            "heap allocations of the browser drawing a settled frame"),
    shown(counter("BM_TestRoomMinutePeakMemory", "peak_mb", None, " MB",
                  "peak memory, a headless minute in the test room")),
    *scaling("BM_SyntheticFrame", "synthetic room frame"),
    *scaling("BM_SyntheticBuild", "synthetic room build"),
    *scaling("BM_SyntheticTeardown", "synthetic room teardown"),
    *scaling("BM_SyntheticHit", "synthetic room pointer hit"),
    time("BM_Room8BusiestFrame", 20 * US, "room 8 frame at its busiest"),
    counter("BM_Room8BusiestFrame", "slowest_us", 30, " µs", "room 8 busiest, slowest frame"),
    *[time(f"BM_RoomBuildCold/{room}", 2 * MS, f"room {room} build, cold (files read)")
      for room in range(1, 9)],
    *[ratio(f"{bench}/4000", f"{bench}/40000", 15, f"{what}, 40,000 / 4,000 objects")
      for bench, what in (("BM_WideSceneReferences", "scene of objects referring to each other"),
                          ("BM_WideSceneEdits", "scene of one object's children edited"),
                          ("BM_WideSceneTeardown", "scene of roots replaced by an empty one"))],
    shown(time("BM_AutoplayWholeRun", None, "autoplay, all eight rooms, wall time")),
    counter("BM_AutoplayWholeRun", "peak_private_MB", 16, " MB", "autoplay, peak private memory"),
]

# Benchmarks run once, in a process of their own (their figure is a process's peak, or one
# run takes long).
ALONE = ["BM_TestRoomMinutePeakMemory", "BM_AutoplayWholeRun"]


def run(binary, filter_, repetitions):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        cmd = [binary, f"--benchmark_filter={filter_}", f"--benchmark_out={out.name}",
               "--benchmark_out_format=json"]
        if repetitions > 1:
            cmd += [f"--benchmark_repetitions={repetitions}",
                    "--benchmark_report_aggregates_only=true"]
        subprocess.run(cmd, check=True, stdout=sys.stderr)
        return json.load(open(out.name))


def results(report):
    """Benchmark name -> its run (the median when repeated)."""
    runs = {}
    for b in report["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"{b['name']}: {b.get('error_message', 'failed')}")
        name = b.get("run_name", b["name"]).replace("/manual_time", "")
        name = name.split("/iterations:")[0]
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        runs[name] = b
    return runs


def seconds(run):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
    return run["real_time"] * scale


def pretty_time(s):
    if s >= 1e-3:
        return f"{s / 1e-3:.2f} ms"
    return f"{s / 1e-6:.2f} µs"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--json", help="also write the figures here")
    args = parser.parse_args()

    # A benchmark's full name goes on after its own ("/iterations:1", "/manual_time").
    def only(name):
        return f"^{name}(/|$)"

    together = "|".join(only(a) for a in ALONE)
    runs = results(run(args.binary, f"-({together})" if ALONE else ".", args.repetitions))
    for alone in ALONE:
        if alone in runs:
            sys.exit(f"{alone} ran with the others: its figure would not be its own")
        ran = results(run(args.binary, only(alone), 1))
        if alone not in ran:
            sys.exit(f"no benchmark named {alone} ran on its own")
        runs.update(ran)

    missed = 0
    rows = []
    for f in FIGURES:
        run_ = runs.get(f["name"])
        if run_ is None:
            sys.exit(f"no benchmark named {f['name']}")
        if f["kind"] == "time":
            value, text = seconds(run_), pretty_time(seconds(run_))
            budget_text = pretty_time(f["budget"]) if f["budget"] is not None else ""
        elif f["kind"] == "counter":
            value = run_[f["key"]]
            text = f"{value:.2f}{f['unit']}"
            budget_text = f"{f['budget']}{f['unit']}" if f["budget"] is not None else ""
        else:
            small = runs.get(f["small"])
            if small is None:
                sys.exit(f"no benchmark named {f['small']}")
            value = seconds(run_) / seconds(small)
            text = f"{value:.1f}×"
            budget_text = f"{f['budget']}×" if f["budget"] is not None else ""
        ok = f["budget"] is None or value <= f["budget"]
        missed += not ok
        verdict = "" if f["budget"] is None else ("ok" if ok else "MISSED")
        rows.append((f["what"], text, budget_text, verdict, value))
        print(f"{f['what']:<48} {text:>12}  {('budget ' + budget_text) if budget_text else '':<18} {verdict}")

    if args.json:
        with open(args.json, "w") as out:
            json.dump([{"figure": r[0], "value": r[4], "shown": r[1], "budget": r[2],
                        "verdict": r[3]} for r in rows], out, indent=1)
    if missed:
        print(f"{missed} figure(s) over budget")
        return 1
    print("every figure within its budget")
    return 0


if __name__ == "__main__":
    sys.exit(main())
