"""Prints the table of performance figures from the results that tools/bench_run.sh leaves.

Usage: bench_report.py RESULTS_DIR. Exits 1 when a result is missing or a price differs from
the exact one; a missed speed or memory goal shows in the table but does not fail.
"""

import json
import os
import sys

UNIT_NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(results, name):
    try:
        with open(os.path.join(results, name), encoding="utf-8") as file:
            return json.load(file)
    except (OSError, ValueError):
        return None


def benchmark_nanoseconds(report, name):
    """The median of the repetitions when there are some, else the fastest run."""
    runs = [r for r in report["benchmarks"]
            if r.get("run_name", r["name"]).split("/")[0] == name]
    medians = [r for r in runs if r.get("aggregate_name") == "median"]
    chosen = medians or [r for r in runs if r.get("run_type", "iteration") == "iteration"]
    best = min(chosen, key=lambda r: r["real_time"] * UNIT_NANOSECONDS[r["time_unit"]])
    return best["real_time"] * UNIT_NANOSECONDS[best["time_unit"]]


def duration(nanoseconds):
    if nanoseconds < 1e3:
        return f"{nanoseconds:.0f} ns"
    if nanoseconds < 1e6:
        return f"{nanoseconds / 1e3:.2f} µs"
    if nanoseconds < 1e9:
        return f"{nanoseconds / 1e6:.1f} ms"
    return f"{nanoseconds / 1e9:.2f} s"


def mebibytes(kibibytes):
    return f"{kibibytes / 1024:.1f} MiB"


class Table:
    def __init__(self):
        self.rows = []
        self.complete = True

    def add(self, figure, ours, baseline="—", ratio="—", goal="—", met="—"):
        self.rows.append((figure, ours, baseline, ratio, goal, met))

    def missing(self, figure):
        self.complete = False
        self.add(figure, "not run")

    def ratio(self, figure, ours, baseline, ratio, limit, at_most=True, shown=str):
        met = ratio <= limit if at_most else ratio >= limit
        limit_text = f"{limit:g}" if limit == int(limit) else f"{limit:.2f}"
        goal = f"≤ {limit_text}" if at_most else f"≥ {limit_text}"
        self.add(figure, shown(ours), shown(baseline), f"{ratio:.2f}", goal,
                 "yes" if met else "no")

    def print(self):
        header = ("figure", "ours", "baseline", "ratio", "goal", "met")
        widths = [max(len(row[i]) for row in self.rows + [header]) for i in range(len(header))]

        def line(cells):
            return "| " + " | ".join(c.ljust(w) for c, w in zip(cells, widths)) + " |"

        print(line(header))
        print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
        for row in self.rows:
            print(line(row))


def add_startup(table, report, platform):
    if report is None:
        table.missing(f"Start-up, {platform}")
        return
    ours, empty, label = (report[p] for p in ("startup_tarvelle", "startup_empty",
                                              "startup_label"))
    table.ratio(f"Start-up wall time, {platform} (vs empty window)", ours["wall_ms"] * 1e6, empty["wall_ms"] * 1e6,
                ours["wall_ms"] / empty["wall_ms"], 1.15, shown=duration)
    table.ratio(f"Peak RSS, {platform} (vs empty window)", ours["peak_rss_kib"], empty["peak_rss_kib"],
                ours["peak_rss_kib"] / empty["peak_rss_kib"], 1.10, shown=mebibytes)
    table.add(f"  floor: one-label window, wall, {platform}", duration(label["wall_ms"] * 1e6),
              duration(empty["wall_ms"] * 1e6), f"{label['wall_ms'] / empty['wall_ms']:.2f}")
    table.add(f"  floor: one-label window, RSS, {platform}", mebibytes(label["peak_rss_kib"]),
              mebibytes(empty["peak_rss_kib"]),
              f"{label['peak_rss_kib'] / empty['peak_rss_kib']:.2f}")


def add_first_map(table, report):
    if report is None:
        table.missing("Exec to first mapped window, Xvfb")
        return
    ours, empty = report["Tarvelle"], report["startup_empty"]
    table.add("Exec to first mapped window, Xvfb (vs empty window)", duration(ours["map_ms"] * 1e6),
              duration(empty["map_ms"] * 1e6), f"{ours['map_ms'] / empty['map_ms']:.2f}")


def add_exhaustive(table, two_cores, all_cores):
    if two_cores is None:
        table.missing("Exhaustive price check, 2 cores")
    else:
        seconds = two_cores["seconds"]
        table.add(f"Exhaustive price check, {two_cores['threads']} cores",
                  duration(seconds * 1e9), goal="< 10 s", met="yes" if seconds < 10 else "no")
    if all_cores is None:
        table.missing("Exhaustive price check, all cores")
    else:
        table.add(f"Exhaustive price check, {all_cores['threads']} cores",
                  duration(all_cores["seconds"] * 1e9))

    # Both runs check every price; the one with more mismatches speaks for them.
    checked = [report for report in (two_cores, all_cores) if report is not None]
    if not checked:
        return
    worst = max(checked, key=lambda report: report["mismatches"])
    equal = worst["prices"] - worst["mismatches"]
    table.add("Prices equal to the exact price", f"{equal:,} of {worst['prices']:,}",
              goal="all", met="yes" if worst["mismatches"] == 0 else "no")
    if worst["mismatches"]:
        table.complete = False
        for mismatch in worst["first_mismatches"]:
            rate = "off-peak" if mismatch["off_peak"] else "peak"
            print(f"mismatch: {mismatch['milliseconds']} ms {rate}: shown {mismatch['shown']}, "
                  f"exact {mismatch['exact']}", file=sys.stderr)


def add_long_texts(table, report):
    if report is None:
        table.missing("Long texts in the edits")
        return
    idle = max(report["idle_core_percent"], key=lambda row: row["value"])
    table.add(f"Edit holding 1 MiB, idle, worst ({idle['text']}, {idle['what']})",
              f"{idle['value']:.1f} % of a core", goal="< 5 %",
              met="yes" if idle["value"] < 5 else "no")
    slowest = max(report["answer_ms"], key=lambda row: row["value"])
    table.add(f"Answer with 1 MiB in an edit, slowest ({slowest['text']}, {slowest['what']})",
              duration(slowest["value"] * 1e6), goal="< 100 ms",
              met="yes" if slowest["value"] < 100 else "no")
    changes = report.get("whole_layout_ms")
    if changes:
        slowest = max(changes, key=lambda row: row["value"])
        table.add(f"Change of 1 MiB in an edit, slowest ({slowest['text']}, {slowest['what']})",
                  duration(slowest["value"] * 1e6), goal="< 1 s",
                  met="yes" if slowest["value"] < 1000 else "no")
    for press in report["press_ms"]:
        table.add(f"Press on {press['text']}: price or box shown", duration(press["value"] * 1e6),
                  goal="< 500 ms", met="yes" if press["value"] < 500 else "no")
    memory = report["memory"]
    table.ratio("Memory of a 10 MiB-unit text (vs its UTF-16 size)",
                memory["resident_growth_kib"], memory["utf16_kib"],
                memory["resident_growth_kib"] / memory["utf16_kib"], 10, shown=mebibytes)


def add_long_text_keys(table, report):
    """Each key on our edit against a plain QLineEdit holding the same text."""
    if report is None:
        table.missing("Keys on long texts")
        return
    runs = {}
    for run in report["benchmarks"]:
        edit, size, key = run["name"].split("/")[:3]
        runs.setdefault(size, {}).setdefault(key, {})[edit] = run
    for size, frame in (("1 MiB", 16), ("10 MiB", 50)):
        keys = runs.get(size, {})
        pairs = [(key, by_edit["ours"], by_edit["QLineEdit"]) for key, by_edit in keys.items()
                 if "ours" in by_edit and "QLineEdit" in by_edit]
        if not pairs:
            table.missing(f"Keys on {size}")
            continue

        def ms(run):
            return run["real_time"] * UNIT_NANOSECONDS[run["time_unit"]] / 1e6

        key, ours, plain = max(pairs, key=lambda pair: ms(pair[1]) / ms(pair[2]))
        table.ratio(f"Key on {size}, worst against QLineEdit ({key})", ms(ours) * 1e6,
                    ms(plain) * 1e6, ms(ours) / ms(plain), 1, shown=duration)
        still = [(key, ours) for key, ours, _ in pairs if not ours.get("changes_text")]
        key, ours = max(still, key=lambda pair: ms(pair[1]))
        table.add(f"Key leaving {size} as it is, slowest ({key})", duration(ms(ours) * 1e6),
                  goal=f"< {frame} ms", met="yes" if ms(ours) < frame else "no")
        paste = keys.get("Ctrl+V", {})
        if "resident_growth_MiB" in paste.get("ours", {}) and size == "10 MiB":
            ours = paste["ours"]["resident_growth_MiB"]
            plain = paste.get("QLineEdit", {}).get("resident_growth_MiB")
            table.add(f"Memory of a {size} paste (vs QLineEdit)", mebibytes(ours * 1024),
                      mebibytes(plain * 1024) if plain else "—",
                      f"{ours / plain:.2f}" if plain else "—")


def add_soft_extended(table, native, soft, exhaustive):
    """SoftExtended, the type of arm64, against the x87 unit's long double, per price."""
    if native is None or soft is None:
        table.missing("SoftExtended per price")
    else:
        for name, figure in (("BM_FormatPrice", "format"),
                             ("BM_ComputeAndFormatPrice", "compute and format")):
            ours = benchmark_nanoseconds(soft, name)
            baseline = benchmark_nanoseconds(native, name)
            table.ratio(f"SoftExtended per price, {figure} (vs long double)", ours, baseline,
                        ours / baseline, 3, shown=duration)
    if exhaustive is None:
        table.missing("Exhaustive price check with SoftExtended")
        return
    equal = exhaustive["prices"] - exhaustive["mismatches"]
    table.add(f"Exhaustive price check with SoftExtended, {exhaustive['threads']} cores",
              duration(exhaustive["seconds"] * 1e9))
    table.add("  prices equal to the exact price, SoftExtended",
              f"{equal:,} of {exhaustive['prices']:,}", goal="all",
              met="yes" if exhaustive["mismatches"] == 0 else "no")
    if exhaustive["mismatches"]:
        table.complete = False


def main():
    results = sys.argv[1]
    table = Table()
    add_startup(table, load(results, "startup_offscreen.json"), "offscreen")
    add_startup(table, load(results, "startup_xvfb.json"), "Xvfb")
    add_first_map(table, load(results, "first_map_xvfb.json"))

    price = load(results, "price_path.json")
    if price is None:
        table.missing("Price press, median")
    else:
        press = benchmark_nanoseconds(price, "BM_PricePress")
        set_text = benchmark_nanoseconds(price, "BM_LineEditSetText")
        table.ratio("Price press, median (vs QLineEdit::setText)", press, set_text,
                    press / set_text, 3, shown=duration)

    formatter = load(results, "format_float.json")
    if formatter is None:
        table.missing("FormatFloat \"0.00\" per price")
    else:
        ours = benchmark_nanoseconds(formatter, "BM_FormatFloat")
        snprintf = benchmark_nanoseconds(formatter, "BM_Snprintf")
        table.ratio("FormatFloat \"0.00\" per price (vs snprintf), throughput ratio", ours,
                    snprintf, snprintf / ours, 4, at_most=False, shown=duration)

    add_long_texts(table, load(results, "long_texts.json"))
    add_long_text_keys(table, load(results, "long_text_keys.json"))

    add_exhaustive(table, load(results, "exhaustive_two_cores.json"),
                   load(results, "exhaustive_all_cores.json"))
    add_soft_extended(table, load(results, "extended.json"), load(results, "extended_soft.json"),
                      load(results, "exhaustive_soft_all_cores.json"))

    print(f"Performance figures on {os.cpu_count()} cores (nproc: "
          f"{len(os.sched_getaffinity(0))})")
    table.print()
    return 0 if table.complete else 1


if __name__ == "__main__":
    sys.exit(main())
