#!/usr/bin/env python3
"""The Python module's fit against relan-cli's on the same fleet.

    PYTHONPATH=build/python python3 bench/python_fit.py build [RUNS]

Makes a fleet of 100,000 products (about 21,000 failures) with build/bench/make-fleet,
then times model 3 (intervals, no bootstrap) RUNS times each way: `Fleet.fit` in this
process (the run, the JSON text and its parsing), and `relan-cli fit --json` as a
process less `relan-cli load` of the same file (its start and its load). Prints the
median of each and their ratio.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

import relan

build = sys.argv[1] if len(sys.argv) > 1 else "build"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
cli = os.path.join(build, "src", "cli", "relan-cli")
folder = tempfile.mkdtemp(prefix="relan-bench-")
data = os.path.join(folder, "fleet.txt")
subprocess.run([os.path.join(build, "bench", "make-fleet"), "--model", "100000", "1.4", "3000", "0.4", "5", data],
               check=True, stdout=subprocess.DEVNULL)


def seconds(args):
    t0 = time.perf_counter()
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - t0


fleet = relan.load(data)
py, cl = [], []
for _ in range(runs):
    t0 = time.perf_counter()
    fleet.fit(models=("3",))
    py.append(time.perf_counter() - t0)
    cl.append(seconds([cli, "fit", data, "--models", "3", "--bootstrap", "0", "--json"]) - seconds([cli, "load", data]))
mp, mc = statistics.median(py), statistics.median(cl)
print("failures: %d" % fleet.empirical["failures"])
print("Fleet.fit: %.3f s (median of %d)" % (mp, runs))
print("relan-cli fit less its load: %.3f s" % mc)
print("ratio: %.3f" % (mp / mc))
os.remove(data)
os.rmdir(folder)
