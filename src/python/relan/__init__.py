"""relan: the quantitative analysis of product failures in warranty operation.

The same analysis as the relan window and relan-cli, from Python: a fleet's failure data
loaded by the same readers (``load``) or built from Python values (``fleet``), and the
failure-accumulation models fitted by the same core (``Fleet.fit``), whose result gives
the models' records, the results table, model 3's intervals, the forecast of a fleet in
service and the mean cumulative function, and ``to_json()``: the text
``relan-cli fit --json`` prints. Errors raise ``relan.Error`` subclasses with the
messages relan-cli prints. The interpreter's lock is released while a fit runs, so fits
of several fleets run side by side on threads.

pandas is optional: with it the tables are DataFrames, without it NumPy structured
arrays (failures) and lists of rows.
"""
from __future__ import annotations

import decimal
import json
import os
import tempfile
from typing import Any, Dict, Iterable, List, Optional, Sequence, Union

import numpy as _np

from . import _relan

try:  # optional
    import pandas as _pd
except ImportError:  # pragma: no cover - the package works without pandas
    _pd = None

__all__ = ["Error", "InputError", "OptionError", "RunError", "Fleet", "Result", "load", "fleet"]

Error = _relan.Error  #: every error of the package
InputError = _relan.InputError  #: a file could not be loaded (relan-cli's exit status 2)
OptionError = _relan.OptionError  #: an option of a fit was refused (status 1)
RunError = _relan.RunError  #: the run stopped: nothing to fit, an internal error (status 3, 5)

# The fitting methods by their ids and the names of their records in the results.
_RECORDS = {"1.1": "ModSpir", "1.2": "ModNewton", "2": "ModSmirn", "gen": "ModGen", "3": "ModML"}


def _table(rows: List[List[Any]], columns: List[str]):
    if _pd is not None:
        return _pd.DataFrame(rows, columns=columns)
    return [dict(zip(columns, r)) for r in rows]


class Result:
    """What one fit gave: the same figures as ``relan-cli fit --json``."""

    def __init__(self, text: str):
        self._text = text
        self._json: Dict[str, Any] = json.loads(text)

    def to_json(self) -> str:
        """The text ``relan-cli fit --json`` prints for the same fleet and options (without its line end)."""
        return self._text

    @property
    def raw(self) -> Dict[str, Any]:
        """The whole result as parsed JSON."""
        return self._json

    @property
    def models(self) -> Dict[str, Dict[str, Any]]:
        """The fitted models' records by method id ("1.1", "1.2", "2", "gen", "3")."""
        return {k: self._json[r] for k, r in _RECORDS.items() if r in self._json}

    @property
    def table(self):
        """The results table as the window shows it: a row per figure, a column per model and the data."""
        grid = self._json.get("Result_Grid", [])
        if not grid:
            return _table([], [])
        head = [str(c) for c in grid[0]]
        return _table([list(r) for r in grid[1:]], head)

    @property
    def intervals(self) -> Optional[Dict[str, Any]]:
        """Model 3's 95 % intervals: A, B, K_powtor as [lo, hi]; N2000 … Gamma50 as [estimate, lo, hi]."""
        m = self._json.get("ModML")
        return m.get("Intervals") if m else None

    @property
    def forecast(self):
        """A fleet in service: the claims still to come by month (None without an ages file)."""
        f = self._json.get("Forecast")
        if not f:
            return None
        cols = ["Month", "Expected", "Lo", "Hi", "Cumulative", "CumLo", "CumHi"]
        return _table([[m[c] for c in cols] for m in f["Months"]], cols)

    @property
    def remaining(self) -> Optional[List[float]]:
        """A fleet in service: the claims still to come in all, [estimate, lo, hi]."""
        f = self._json.get("Forecast")
        return f["Remaining"] if f else None

    @property
    def mcf(self):
        """The mean cumulative function at each distinct failure time, with its 95 % band."""
        cols = ["t", "Value", "Lo", "Hi"]
        return _table([[p[c] for c in cols] for p in self._json.get("MCF", [])], cols)

    @property
    def by_cause(self) -> Optional[Dict[str, Any]]:
        """Model 3 per cause (its causes and the test of one law for all), when fitted."""
        return self._json.get("ByCause")

    @property
    def time_laws(self) -> Optional[Dict[str, Any]]:
        """Model 3's time laws compared (Weibull, lognormal, exponential), when fitted."""
        return self._json.get("TimeLaws")

    def __repr__(self) -> str:
        return "relan.Result(models=%r)" % sorted(self.models)


class Fleet:
    """A loaded fleet: its failures, causes, histogram and empirical figures."""

    def __init__(self, native: "_relan.Fleet"):
        self._native = native

    @property
    def title(self) -> str:
        """The data set's title (the first line of its file)."""
        return self._native.title

    @property
    def fleet_size(self) -> float:
        """The fleet size every figure uses."""
        return self._native.fleet_size

    @property
    def warnings(self) -> List[str]:
        """The load's warnings (as relan-cli prints them after "Предупреждение: ")."""
        return list(self._native.warnings)

    @property
    def causes(self) -> List[str]:
        """The causes' names by number: 0 "Брак", 1 "Другие", then the file's, most failures first."""
        return [n for n, _ in self._native.causes()]

    @property
    def failures(self):
        """The failures in ascending time: time (h), cause number, cause name, source text, description."""
        times, causes, sources, notes = self._native.failures()
        names = self.causes
        cause_names = [names[c] if 0 <= c < len(names) else str(c) for c in causes]
        if _pd is not None:
            return _pd.DataFrame(
                {"time": _np.asarray(times, dtype=float), "cause": _np.asarray(causes, dtype=int),
                 "cause_name": cause_names, "source": sources, "description": notes})
        dtype = [("time", "f8"), ("cause", "i4"), ("cause_name", object), ("source", object), ("description", object)]
        return _np.array(list(zip(times, causes, cause_names, sources, notes)), dtype=dtype)

    @property
    def histogram(self):
        """The histogram's intervals: upper bound (h), failures counted, failures per cause."""
        rows = self._native.histogram()
        names = self.causes
        cols = ["time", "failures"] + names[: len(rows[0][2])] if rows else ["time", "failures"]
        return _table([[t, s] + list(per) for t, s, per in rows], cols)

    @property
    def empirical(self) -> Dict[str, float]:
        """The empirical figures: failures (rejects excluded), gamma-percent lives, the ln-ln line, the warranty law."""
        return dict(self._native.empirical())

    def fit(self, models: Sequence[str] = ("3",), bootstrap: int = 0, seed: Optional[int] = None,
            virtual_clock: Optional[int] = None, law: str = "weibull", all_causes: bool = False) -> Result:
        """Fits the models as ``relan-cli fit --models … --bootstrap … [--seed] [--virtual-clock] --law …`` does.

        models: method ids among "1.1", "1.2", "2", "3", "gen"; bootstrap: model 3's goodness-of-fit
        replicates (0: none); seed: the bootstrap's and the optimiser's seed; virtual_clock: repeatable
        fits of models 1.1, 1.2 and 2; law: model 3's forecast law (weibull, lognormal, exponential, auto);
        all_causes: fit causes with fewer than 5 failures too.
        """
        if isinstance(models, str):
            models = (models,)
        text = self._native.fit(",".join(models), int(bootstrap), seed, virtual_clock, law, bool(all_causes))
        return Result(text)

    def __repr__(self) -> str:
        return "relan.Fleet(%r, fleet_size=%g)" % (self.title, self.fleet_size)


def load(path: Union[str, os.PathLike], warranty: Optional[Union[str, os.PathLike]] = None,
         ages: Optional[Union[str, os.PathLike]] = None, skip_bad_rows: bool = False) -> Fleet:
    """Loads a failure data file, with its warranty end-time file and its fleet's ages file when given."""
    return Fleet(_relan.Fleet(os.fspath(path), None if warranty is None else os.fspath(warranty),
                              None if ages is None else os.fspath(ages), bool(skip_bad_rows)))


def _number(x: float) -> str:
    """A number as the files write it: plain decimal notation that reads back to the same value."""
    return format(decimal.Decimal(repr(float(x))), "f")


def fleet(times: Iterable[float], causes: Optional[Iterable[Union[int, str, None]]] = None, *,
          fleet_size: float, warranty_mean: Optional[float] = None, warranty_sd: Optional[float] = None,
          warranty_list: Optional[Iterable[float]] = None, ages: Optional[Iterable[Any]] = None,
          title: str = "Парк из Python") -> Fleet:
    """A fleet built from Python values, read by the same loaders as the files.

    times: the failures' operating times (h; below 1 h: rejects); causes: each failure's cause name
    (at most 20 characters) or number, None for "Другие"; fleet_size: the products; warranty_mean and
    warranty_sd: the warranty end law (h); warranty_list: the products' warranty end times instead;
    ages: a fleet in service, one entry per product: its operating time, or (time, warranty end or None,
    hours per month or None).
    """
    times = [float(t) for t in times]
    causes = [None] * len(times) if causes is None else list(causes)
    if len(causes) != len(times):
        raise OptionError("causes: %d values for %d failure times" % (len(causes), len(times)))
    if warranty_list is not None:
        warranty_list = [float(w) for w in warranty_list]
    if warranty_mean is None or warranty_sd is None:
        if not warranty_list:
            raise OptionError("warranty_mean and warranty_sd, or warranty_list, must be given")
        n = len(warranty_list)
        mean = sum(warranty_list) / n
        sd = (sum((w - mean) ** 2 for w in warranty_list) / (n - 1)) ** 0.5 if n > 1 else 0.0
        warranty_mean = mean if warranty_mean is None else warranty_mean
        warranty_sd = sd if warranty_sd is None else warranty_sd
    names: List[str] = []
    for c in causes:
        if isinstance(c, str) and c not in names:
            names.append(c)
    for c in names:
        if len(c) > 20 or not c.strip():
            raise OptionError("cause name %r: from 1 to 20 characters" % c)

    def source(c):
        if c is None:
            return "—"
        return c if isinstance(c, str) else "Причина %d" % int(c)

    for c in causes:
        if c is not None and not isinstance(c, str) and source(c) not in names:
            names.append(source(c))
    header = [title.replace("\n", " "), _number(warranty_mean), _number(warranty_sd), _number(fleet_size),
              str(len(times)), "1"]
    # Each row longer than 20 characters, so that no row is taken for a cause name.
    rows = ["%s\t%s * отказ %d из Python" % (_number(t), source(c), i + 1) for i, (t, c) in enumerate(zip(times, causes))]
    folder = tempfile.mkdtemp(prefix="relan-")
    try:
        data = os.path.join(folder, "fleet.txt")
        with open(data, "w", encoding="utf-8") as f:
            f.write("\n".join(header + names + rows) + "\n")
        gar = None
        if warranty_list is not None:
            gar = os.path.join(folder, "gar-fleet.txt")
            with open(gar, "w", encoding="utf-8") as f:
                f.write("\n".join(["Времена окончания гарантии"] + [_number(w) for w in warranty_list]) + "\n")
        agesPath = None
        if ages is not None:
            agesPath = os.path.join(folder, "fleet.ages.txt")
            lines = ["Наработки парка из Python"]
            for a in ages:
                if isinstance(a, (tuple, list)):
                    age, end, usage = (list(a) + [None, None])[:3]
                    lines.append("\t".join([_number(age), "-" if end is None else _number(end)] +
                                           ([] if usage is None else [_number(usage)])))
                else:
                    lines.append(_number(a))
            with open(agesPath, "w", encoding="utf-8") as f:
                f.write("\n".join(lines) + "\n")
        return load(data, gar, agesPath)
    finally:
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)
