#!/usr/bin/env python3
"""Fits model 3 to every fleet of a folder into one table, and plots N(4000) with its
95 % interval per fleet (matplotlib, when it is installed).

    python3 examples/fit_folder.py examples/ [--plot n4000.png]

A fleet NAME.txt takes gar-NAME.txt beside it as its warranty file and NAME.ages.txt as
its ages, when they are there (the naming rule of relan-cli batch); a file that cannot
be loaded or fitted gets a row with the reason.
"""
import argparse
import pathlib

import relan

try:
    import pandas as pd
except ImportError:  # the rows are printed as they are
    pd = None


def fleets(folder):
    for path in sorted(pathlib.Path(folder).rglob("*")):
        if path.suffix not in (".txt", ".rel") or path.name.startswith("gar-") or path.name.endswith(".ages.txt"):
            continue
        gar = path.with_name("gar-" + path.name)
        ages = path.with_name(path.stem + ".ages.txt")
        yield path, gar if gar.exists() else None, ages if ages.exists() else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--plot", help="a PNG file for the chart of N(4000)")
    args = parser.parse_args()
    rows = []
    for data, gar, ages in fleets(args.folder):
        row = {"file": data.name}
        try:
            fleet = relan.load(data, warranty=gar, ages=ages)
            result = fleet.fit(models=("3",))
            n4000, lo, hi = result.intervals["N4000"]
            row.update(title=fleet.title, fleet=fleet.fleet_size, failures=fleet.empirical["failures"],
                       A=result.models["3"]["A"], N4000=n4000, N4000_lo=lo, N4000_hi=hi)
            if result.remaining:
                row["claims_to_come"] = result.remaining[0]
        except relan.Error as e:
            row["error"] = str(e)
        rows.append(row)
    table = pd.DataFrame(rows) if pd else rows
    print(table)
    if args.plot:
        import matplotlib  # optional

        matplotlib.use("Agg")
        import matplotlib.pyplot as plt

        ok = [r for r in rows if "N4000" in r]
        fig, ax = plt.subplots(figsize=(7, 0.5 + 0.5 * len(ok)))
        y = range(len(ok))
        ax.errorbar([r["N4000"] for r in ok], y,
                    xerr=[[r["N4000"] - r["N4000_lo"] for r in ok], [r["N4000_hi"] - r["N4000"] for r in ok]],
                    fmt="o", capsize=4)
        ax.set_yticks(list(y), [r["file"] for r in ok])
        ax.set_xlabel("N(4000): failures per product by 4000 h, 95 % interval")
        fig.tight_layout()
        fig.savefig(args.plot)


if __name__ == "__main__":
    main()
