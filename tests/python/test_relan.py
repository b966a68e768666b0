"""The Python module against relan-cli: the same loads, the same figures, the same errors."""
import json
import os
import subprocess
import threading

import pytest

import relan

CLI = os.environ["RELAN_CLI"]
EXAMPLES = os.environ["RELAN_EXAMPLES"]


def example(name):
    return os.path.join(EXAMPLES, name)


def cli_json(*args):
    out = subprocess.run([CLI, "fit", *args, "--json"], capture_output=True, text=True, check=True).stdout
    return out


def without_seconds(text):
    # The wall time of each fit is the one figure that differs from run to run.
    j = json.loads(text)
    for rec in j.values():
        if isinstance(rec, dict):
            rec.pop("Seconds", None)
    return j


@pytest.mark.parametrize(
    "files, options",
    [
        (["demo-fleet.txt"], ["--models", "1.1,3", "--bootstrap", "0", "--virtual-clock", "4000"]),
        (["demo-fleet.txt", "--warranty", "gar-demo.txt"], ["--models", "3", "--bootstrap", "20", "--seed", "3"]),
        (["repeat-fleet.txt", "--warranty", "gar-repeat.txt"], ["--models", "1.2,2", "--virtual-clock", "4000"]),
        (["service-fleet.txt", "--ages", "service-ages.txt"], ["--models", "3", "--bootstrap", "0", "--law", "auto"]),
    ],
)
def test_fit_reproduces_relan_cli_json(files, options):
    data = example(files[0])
    warranty = example(files[files.index("--warranty") + 1]) if "--warranty" in files else None
    ages = example(files[files.index("--ages") + 1]) if "--ages" in files else None
    cli_args = [data] + (["--warranty", warranty] if warranty else []) + (["--ages", ages] if ages else [])
    expected = cli_json(*cli_args, *options)
    opts = dict(zip(options[::2], options[1::2]))
    result = relan.load(data, warranty=warranty, ages=ages).fit(
        models=tuple(opts["--models"].split(",")),
        bootstrap=int(opts.get("--bootstrap", 200)),
        seed=int(opts["--seed"]) if "--seed" in opts else None,
        virtual_clock=int(opts["--virtual-clock"]) if "--virtual-clock" in opts else None,
        law=opts.get("--law", "weibull"),
    )
    assert without_seconds(result.to_json()) == without_seconds(expected)


def test_fleet_its_tables_and_model_three():
    f = relan.load(example("demo-fleet.txt"))
    assert f.fleet_size == 420
    assert f.causes[:2] == ["Брак", "Другие"]
    failures = f.failures
    assert len(failures) == 313
    assert list(failures["time"]) == sorted(failures["time"])
    assert f.empirical["failures"] == 304
    r = f.fit(models=("3",))
    est, lo, hi = r.intervals["N4000"]
    assert lo < est < hi
    assert set(r.models) == {"3"}
    assert r.table.shape[0] == 11  # the figures under the head row
    assert len(r.mcf) > 100 and (r.mcf["Lo"] <= r.mcf["Value"]).all()
    assert r.time_laws["Chosen"] == "weibull"
    assert r.forecast is None
    service = relan.load(example("service-fleet.txt"), ages=example("service-ages.txt")).fit(models=("3",))
    assert len(service.forecast) == 12 and service.remaining[1] < service.remaining[0] < service.remaining[2]


def test_a_fleet_built_in_python_is_the_same_as_its_file(tmp_path):
    times = [0.5, 120.0, 350.25, 800.0, 1210.0, 1999.5, 2400.0, 2600.0, 2890.0, 3100.0]
    causes = [None, "Двигатель", "Электрика", "Двигатель", None, "Электрика", "Двигатель", 1, "Двигатель", None]
    built = relan.fleet(times, causes, fleet_size=30, warranty_mean=2500, warranty_sd=400, title="Парк")
    assert built.title == "Парк"
    assert list(built.failures["time"]) == times
    assert built.causes == ["Брак", "Другие", "Двигатель", "Электрика", "Причина 1"]
    # The same fleet as a file, as a user writes it.
    rows = ["%s\t%s * строка %d" % (t, c if isinstance(c, str) else ("Причина 1" if c == 1 else "прочее"), i)
            for i, (t, c) in enumerate(zip(times, causes))]
    path = tmp_path / "fleet.txt"
    path.write_text("\n".join(["Парк", "2500", "400", "30", str(len(times)), "1",
                               "Двигатель", "Электрика", "Причина 1"] + rows) + "\n", encoding="utf-8")
    a = without_seconds(built.fit(models=("1.1", "3"), virtual_clock=4000).to_json())
    b = without_seconds(relan.load(path).fit(models=("1.1", "3"), virtual_clock=4000).to_json())
    assert a["ModML"] == b["ModML"] and a["ModSpir"] == b["ModSpir"]
    listed = relan.fleet(times, fleet_size=30, warranty_list=[2000, 2500, 3000, 3200] * 7 + [2800, 2900])
    assert listed.empirical["warranty_mean_h"] == pytest.approx(80600 / 30)
    aged = relan.fleet(times[1:], fleet_size=3, warranty_mean=2500, warranty_sd=400,
                       ages=[3200.0, (4000.0, None, 150.0), (3500.0, 4200.0, None)])
    assert aged.fit(models=("3",)).forecast is not None


@pytest.mark.parametrize(
    "call, error, text",
    [
        (lambda: relan.load("/no/such/file.txt"), relan.InputError, "не существует"),
        (lambda: relan.load(example("demo-fleet.txt")).fit(models=("1.3",)), relan.OptionError,
         'неизвестная модель в --models: "1.3"'),
        (lambda: relan.load(example("demo-fleet.txt")).fit(law="gamma"), relan.OptionError, "--law"),
        (lambda: relan.load(example("demo-fleet.txt")).fit(bootstrap=-1), relan.OptionError, "--bootstrap"),
        (lambda: relan.fleet([1.0, 2.0], ["x" * 21, None], fleet_size=5, warranty_mean=10, warranty_sd=1),
         relan.OptionError, "20 characters"),
        (lambda: relan.fleet([0.2, 0.5], fleet_size=5, warranty_mean=1000, warranty_sd=100).fit(models=("1.1",)),
         relan.RunError, ""),
    ],
)
def test_errors_carry_relan_cli_messages(call, error, text):
    with pytest.raises(error) as e:
        call()
    assert isinstance(e.value, relan.Error)
    assert text in str(e.value)


def test_fits_run_side_by_side_on_threads():
    # The interpreter's lock is released while a fit runs: threads give the same results.
    fleets = [relan.load(example("demo-fleet.txt")), relan.load(example("repeat-fleet.txt"))]
    alone = [without_seconds(f.fit(models=("3",)).to_json()) for f in fleets]
    got = [None, None]

    def work(i):
        got[i] = without_seconds(fleets[i].fit(models=("3",)).to_json())

    threads = [threading.Thread(target=work, args=(i,)) for i in range(2)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert got == alone
