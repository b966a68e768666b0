// The Python module's native part: a fleet loaded by the same loaders as relan-cli, and
// its analysis by the same Analyse, giving the text relan-cli fit --json prints. The
// package relan (relan/__init__.py) builds the Python objects over it.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/load.h"
#include "analysis/request.h"
#include "analysis/run.h"
#include "export/results_json.h"
#include "stats/distrib.h"

namespace py = pybind11;

namespace {

// The refusals, each raised as its own Python error with the message relan-cli prints.
struct InputFailure {
    std::string message;
};
struct OptionFailure {
    std::string message;
};
struct RunFailure {
    std::string message;
};

// A loaded fleet: the analysis state after the loads, and what the loads reported.
class Fleet {
public:
    Fleet(const std::string& data, const std::optional<std::string>& warranty,
          const std::optional<std::string>& ages, bool skipBadRows)
        : data_(data) {
        in_ = rel::LoadInputs(st_, data, warranty.value_or(""), '.',
                              skipBadRows ? rel::BadRowPolicy::Skip : rel::BadRowPolicy::Refuse, ages.value_or(""));
        if (!in_.error.empty()) throw InputFailure{in_.error};
        warranty_ = warranty.value_or("");
        ages_ = ages.value_or("");
    }

    std::string Title() const { return st_.DataTitle; }
    double FleetSize() const { return st_.Park; }
    std::vector<std::string> Warnings() const { return in_.data.Warnings; }

    // The failures in the loaded order (ascending time): time, cause number, source, description.
    py::tuple Failures() const {
        const rel::FailureList& f = st_.ArrProblems;
        std::vector<double> times(f.size());
        std::vector<int> causes(f.size());
        std::vector<std::string> sources(f.size()), notes(f.size());
        for (std::size_t i = 0; i < f.size(); ++i) {
            const rel::FailureRef r = f[i];
            times[i] = r.time;
            causes[i] = r.chey;
            sources[i] = std::string(r.Pri);
            notes[i] = std::string(r.komment);
        }
        return py::make_tuple(std::move(times), std::move(causes), std::move(sources), std::move(notes));
    }

    // The causes' names by number, and the failures credited to each.
    std::vector<std::pair<std::string, double>> Causes() const {
        std::vector<std::pair<std::string, double>> out;
        for (const rel::Vid_otkaza& v : st_.ArrVid) out.emplace_back(v.Nazv_Prich, v.Dolya);
        return out;
    }

    // The histogram's intervals: upper bound, failures counted, failures per cause.
    std::vector<py::tuple> Histogram() const {
        std::vector<py::tuple> out;
        const int causes = std::min(st_.MaxPrich + 1, rel::kNprSize);
        for (const rel::Hist_Rec& h : st_.ArrHist)
            out.push_back(
                py::make_tuple(h.time, h.Sum, std::vector<int>(h.Npr.begin(), h.Npr.begin() + std::max(0, causes))));
        return out;
    }

    // The empirical figures of the load.
    py::dict Empirical() const {
        py::dict d;
        d["failures"] = st_.KolOtkNez;
        d["gamma90_h"] = st_.Gamma90;
        d["gamma50_h"] = st_.Gamma50Cenz;
        d["gamma50_observed_h"] = st_.Gamma50Nabl;
        d["lnln_slope"] = st_.A_LN;
        d["lnln_intercept"] = st_.B_LN;
        d["warranty_mean_h"] = st_.SredGar;
        d["warranty_sd_h"] = st_.SKOGar;
        return d;
    }

    // The analysis as relan-cli fit runs it, as the JSON text relan-cli fit --json prints
    // (without its line end). The interpreter's lock is released while it runs.
    std::string Fit(const std::string& models, int bootstrap, std::optional<std::uint64_t> seed,
                    std::optional<std::int64_t> virtualClock, const std::string& law, bool allCauses) const {
        rel::FitRequest request;
        request.data = data_;
        request.warranty = warranty_;
        request.ages = ages_;
        request.models = models;
        request.bootstrap = std::to_string(bootstrap);
        if (seed) request.seed = std::to_string(*seed);
        if (virtualClock) request.virtualClock = std::to_string(*virtualClock);
        request.law = law;
        request.allCauses = allCauses;
        const rel::CheckedRequest checked = rel::CheckFitRequest(request, true);
        if (!checked.plan) throw OptionFailure{checked.error.message};
        const rel::FitPlan plan = *checked.plan;
        if (const auto bad = rel::CheckClockForFailures(plan, st_.ArrProblems.size()))
            throw OptionFailure{bad->message};
        std::optional<rel::AnalysisResult> analysis;
        {
            py::gil_scoped_release unlocked;
            analysis.emplace(rel::Analyse(st_, plan, in_));
        }
        const rel::AnalysisRun& run = analysis->run;
        if ((run.gen && !run.gen->ok) || !run.calc.ok) throw RunFailure{run.error};
        return relcli::FitJson(analysis->state, run)
            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

private:
    std::string data_, warranty_, ages_;
    rel::AnalysisState st_;
    rel::LoadedInputs in_;
};

}  // namespace

PYBIND11_MODULE(_relan, m) {
    m.doc() = "The native part of the relan package: loads and analyses over the relan core.";
    static py::exception<InputFailure> error(m, "Error");
    static py::exception<InputFailure> inputError(m, "InputError", error.ptr());
    static py::exception<OptionFailure> optionError(m, "OptionError", error.ptr());
    static py::exception<RunFailure> runError(m, "RunError", error.ptr());
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const InputFailure& e) {
            inputError(e.message.c_str());
        } catch (const OptionFailure& e) {
            optionError(e.message.c_str());
        } catch (const RunFailure& e) {
            runError(e.message.c_str());
        } catch (const rel::ReversedIntervalError& e) {
            runError(e.what());
        }
    });
    py::class_<Fleet>(m, "Fleet")
        .def(py::init<const std::string&, const std::optional<std::string>&, const std::optional<std::string>&,
                      bool>(),
             py::arg("data"), py::arg("warranty") = py::none(), py::arg("ages") = py::none(),
             py::arg("skip_bad_rows") = false)
        .def_property_readonly("title", &Fleet::Title)
        .def_property_readonly("fleet_size", &Fleet::FleetSize)
        .def_property_readonly("warnings", &Fleet::Warnings)
        .def("failures", &Fleet::Failures)
        .def("causes", &Fleet::Causes)
        .def("histogram", &Fleet::Histogram)
        .def("empirical", &Fleet::Empirical)
        .def("fit", &Fleet::Fit, py::arg("models"), py::arg("bootstrap"), py::arg("seed"), py::arg("virtual_clock"),
             py::arg("law"), py::arg("all_causes"));
}
