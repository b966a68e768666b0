#include "analysis/request.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "data/ages_file.h"
#include "data/failure_file.h"
#include "fit/ml_laws.h"
#include "text/text.h"

namespace rel {

namespace {

// A number given on a command line: blanks around it, the point or the comma.
std::optional<double> OptionNumber(const std::string& text) {
    std::string t(TrimBlanks(text));
    for (char& c : t)
        if (c == ',') c = '.';
    const std::optional<double> v = ParseLocaleNumber(t, '.');
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// A whole number of at most 19 digits, without a sign.
std::optional<std::uint64_t> OptionUnsigned(const std::string& text) {
    const std::string_view t = TrimBlanks(text);
    if (t.empty() || t.size() > 20) return std::nullopt;
    std::uint64_t v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v, 10);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

// The refusals of an option; %1 is the option, %2 its text as given, quoted.
constexpr const char kNotANumber[] = REL_MESSAGE("relan::Messages", "%1: %2 не является числом");
constexpr const char kOutOfRange[] = REL_MESSAGE("relan::Messages", "%1: %2 вне допустимых пределов (%3)");
constexpr const char kNotWholeFromOne[] =
    REL_MESSAGE("relan::Messages", "%1: %2 вне допустимых пределов (целое от 1 до %3)");
constexpr const char kNotFromOne[] = REL_MESSAGE("relan::Messages", "%1: %2 вне допустимых пределов (от 1 до %3)");
constexpr const char kNotAnItem[] = REL_MESSAGE("relan::Messages", "%1: %2 (допустимы 0, 1, 2)");
constexpr const char kNotPositiveWhole[] =
    REL_MESSAGE("relan::Messages", "%1: %2 не является положительным целым числом");
constexpr const char kBelowOne[] =
    REL_MESSAGE("relan::Messages", "%1: %2 меньше 1 - шаг поиска рос бы вместо уменьшения");
constexpr const char kNotWholeFromZero[] =
    REL_MESSAGE("relan::Messages", "%1: %2 не является целым числом от 0 до %3");
constexpr const char kNotALaw[] =
    REL_MESSAGE("relan::Messages", "%1: %2 не является одним из weibull, lognormal, exponential, auto");
constexpr const char kNotASeed[] =
    REL_MESSAGE("relan::Messages", "%1: %2 не является целым неотрицательным числом");
constexpr const char kUnknownModel[] =
    REL_MESSAGE("relan::Messages", "неизвестная модель в --models: %1 (допустимы %2)");
constexpr const char kNoModel[] =
    REL_MESSAGE("relan::Messages", "--models: не задано ни одной модели (допустимы %1)");
constexpr const char kClockTooFast[] =
    REL_MESSAGE("relan::Messages",
                "%1: %2 вне допустимых пределов для модели 2 на %3 строках отказов (от 1 до %4): ее критерий "
                "вычисляется по каждому отказу");
constexpr const char kOptionHead[] = REL_MESSAGE("relan::Messages", "%1:");

// A value as the messages echo it: a long one (a script's runaway argument) cut to
// its first 40 characters, control characters written out.
std::string Quoted(const std::string& s) { return "\"" + EscapeControls(Excerpt(s)) + "\""; }

RequestError Refused(const char* option, Message why) {
    RequestError e{option, RussianText(why), {}};
    e.refusal = std::move(why);
    return e;
}

// The option's text refused by a template naming the option, the text and `more`.
RequestError Refuse(const char* option, const char* why, const std::string& text,
                    std::vector<MessageValue> more = {}) {
    std::vector<MessageValue> values{{option}, {Quoted(text)}};
    values.insert(values.end(), more.begin(), more.end());
    return Refused(option, {{why, std::move(values)}});
}

}  // namespace

std::string WithSeparator(std::string text, char sep) {
    text = std::string(TrimBlanks(text));
    for (char& c : text)
        if (c == '.' || c == ',') c = sep;
    return text;
}

std::optional<RequestError> CheckNumberOption(const char* option, const std::string& text, double lo, double hi,
                                              bool aboveLo, const char* rangeText, double& value) {
    const std::optional<double> v = OptionNumber(text);
    if (!v) return Refuse(option, kNotANumber, text);
    if (!((aboveLo ? *v > lo : *v >= lo) && *v <= hi))
        return Refuse(option, kOutOfRange, text, {{rangeText, true}});
    value = *v;
    return std::nullopt;
}

CheckedRequest CheckFitRequest(const FitRequest& r, bool allowGen, const MethodTable& methods) {
    CheckedRequest out;
    FitPlan p;
    p.data = r.data;
    p.badRows = r.skipBadRows ? BadRowPolicy::Skip : BadRowPolicy::Refuse;
    p.warranty = r.warranty;
    p.ages = r.ages;
    RunParams& run = p.run;
    run.methods.clear();
    run.FitSred = r.fitSred;
    run.FitSKO = r.fitSKO;
    run.decimalSep = r.decimalComma ? ',' : '.';
    auto refuse = [&](RequestError e) {
        out.error = std::move(e);
        return out;
    };

    // Models: a comma-separated list; blanks around each name are ignored. A method
    // the calculation run does not fit (the optimiser) only where it may be asked for.
    const std::string allowed = methods.IdList(allowGen);
    std::stringstream ss(r.models);
    std::string m;
    while (std::getline(ss, m, ',')) {
        const std::string name(TrimBlanks(m));
        if (name.empty()) continue;
        const FitMethod* method = methods.Find(name);
        if (!method || (!method->fit && !allowGen))
            return refuse(Refused("--models", {{kUnknownModel, {{Quoted(name)}, {allowed}}}}));
        if (!p.Has(name)) run.methods.push_back(name);
    }
    if (run.methods.empty()) return refuse(Refused("--models", {{kNoModel, {{allowed}}}}));

    // Each figure read from its text here, then checked by the run's own rule.
    const std::optional<double> burnIn = OptionNumber(r.burnIn);
    if (!burnIn) return refuse(Refuse("--burn-in", kNotANumber, r.burnIn));
    run.TPrirab = *burnIn;
    if (run.Check(RunField::BurnIn))
        return refuse(Refuse("--burn-in", kOutOfRange, r.burnIn, {{kBurnInRange.text, true}}));

    if (r.usage) {
        const std::optional<double> usage = OptionNumber(*r.usage);
        if (!usage) return refuse(Refuse("--usage", kNotANumber, *r.usage));
        run.UsageMonth = *usage;
        if (run.Check(RunField::Usage))
            return refuse(Refuse("--usage", kOutOfRange, *r.usage, {{kUsageRangeText, true}}));
    }
    const std::optional<int> horizon = ParseIntText(r.horizon);
    if (horizon) run.Horizon = *horizon;
    if (!horizon || run.Check(RunField::Horizon))
        return refuse(Refuse("--horizon", kNotWholeFromOne, r.horizon, {{std::to_string(kMlMaxHorizon)}}));

    const std::optional<int> item = ParseIntText(r.item);
    if (item) run.item = *item;
    if (!item || run.Check(RunField::Item)) return refuse(Refuse("--item", kNotAnItem, r.item));

    if (r.virtualClock) {
        const std::optional<std::uint64_t> n = OptionUnsigned(*r.virtualClock);
        if (!n || *n == 0) return refuse(Refuse("--virtual-clock", kNotPositiveWhole, *r.virtualClock));
        // At a higher rate the fits' time rules would never come: a fit could run for days.
        if (*n > kMaxVirtualClock)
            return refuse(
                Refuse("--virtual-clock", kNotFromOne, *r.virtualClock, {{std::to_string(kMaxVirtualClock)}}));
        run.clock.evaluationsPerSecond = static_cast<std::int64_t>(*n);
    }
    // A step-reduction coefficient must be a number of at least 1 (the steps would
    // grow instead of shrinking); the run checks it again as the window's box does.
    // A given coefficient is read as the window's box would hold it, with the run's
    // separator.
    const struct {
        const char* option;
        const std::optional<std::string>& text;
        StepCoefficient& coef;
        bool& given;
    } coefs[] = {{"--step-coef-1.1", r.stepCoef11, run.StepCoef11, p.stepCoef11Given},
                 {"--step-coef-1.2", r.stepCoef12, run.StepCoef12, p.stepCoef12Given},
                 {"--step-coef-2", r.stepCoef2, run.StepCoef2, p.stepCoef2Given}};
    for (const auto& c : coefs) {
        if (!c.text) continue;
        const std::optional<double> v = OptionNumber(*c.text);
        if (!v) return refuse(Refuse(c.option, kNotANumber, *c.text));
        if (*v < 1.0) return refuse(Refuse(c.option, kBelowOne, *c.text));
        c.coef = StepCoefficient::Read(WithSeparator(*c.text, run.decimalSep), run.decimalSep);
        c.given = true;
    }

    // The optimiser's settings, as its page holds them.
    p.genTexts.population = std::string(TrimBlanks(r.population));
    p.generationsGiven = r.generations.has_value();
    if (r.generations) p.genTexts.generations = std::string(TrimBlanks(*r.generations));
    p.genTexts.precision = WithSeparator(r.precision, run.decimalSep);
    p.genTexts.copyCount = r.copyCount;
    if (p.Has("gen")) {
        // The optimiser's own rules for its settings, as its start button applies them.
        GenOptions o;
        o.decimalSep = run.decimalSep;
        if (const auto bad = ReadGenSettings(p.genTexts.population,
                                             r.generations ? p.genTexts.generations : defaults::kGenerationsText,
                                             p.genTexts.precision, run.decimalSep, o)) {
            const char* option = bad->field == GenSettingError::Population    ? "--population"
                                 : bad->field == GenSettingError::Generations ? "--generations"
                                                                              : "--precision";
            Message why{{kOptionHead, {{option}}}};
            for (MessagePart& part : GenSettingMessage(*bad, o.decimalSep)) why.push_back(std::move(part));
            return refuse(Refused(option, std::move(why)));
        }
        const std::optional<int> copies = ParseIntText(r.copyCount);
        if (!copies || *copies < 0 || *copies > kMaxPopulation)
            return refuse(
                Refuse("--copy-count", kNotWholeFromZero, r.copyCount, {{std::to_string(kMaxPopulation)}}));
    }
    const std::optional<int> reps = ParseIntText(r.bootstrap);
    if (reps) run.mlBootstrap = *reps;
    if (!reps || run.Check(RunField::Bootstrap))
        return refuse(Refuse("--bootstrap", kNotWholeFromZero, r.bootstrap, {{std::to_string(kMaxBootstrap)}}));
    run.mlAllCauses = r.allCauses;
    {
        MlLaw law;
        const std::string id(TrimBlanks(r.law));
        if (id != "auto" && !MlLawFromId(id, law)) return refuse(Refuse("--law", kNotALaw, r.law));
        run.mlLawAuto = id == "auto";
        if (!run.mlLawAuto) run.mlLaw = law;
    }
    if (r.seed) {
        const std::optional<std::uint64_t> seed = OptionUnsigned(*r.seed);
        if (!seed) return refuse(Refuse("--seed", kNotASeed, *r.seed));
        p.genTexts.seed = *seed;
    }
    // Model 3's bootstrap draws from the optimiser's seed, or from 1.
    run.mlSeed = p.genTexts.seed.value_or(1);
    out.plan = std::move(p);
    return out;
}

std::optional<RequestError> CheckClockForFailures(const FitPlan& plan, std::size_t failureRows) {
    const std::int64_t rate = plan.run.clock.evaluationsPerSecond;
    if (!plan.Has("2") || rate <= 0 || failureRows == 0) return std::nullopt;
    const std::uint64_t highest = std::max<std::uint64_t>(1, kMaxVirtualClockWork / failureRows);
    if (static_cast<std::uint64_t>(rate) <= highest) return std::nullopt;
    return Refuse("--virtual-clock", kClockTooFast, std::to_string(rate),
                  {{std::to_string(failureRows)}, {std::to_string(highest)}});
}

RunParams RunParamsAfterLoad(const FitPlan& plan, const LoadedInputs& in, const AnalysisState& st) {
    const FailureFileView& v = in.data.view;
    RunParams p = plan.run;
    const char sep = p.decimalSep;
    // The window converts the texts it shows, so a run takes the warranty figures at
    // the precision of those texts.
    const std::string& sredText = in.warrantyLoaded ? in.warranty.SredText : v.SredText;
    const std::string& skoText = in.warrantyLoaded ? in.warranty.SKOText : v.SKOText;
    p.SredGar = ParseLocaleNumber(sredText, sep).value_or(st.SredGar);
    p.SKOGar = ParseLocaleNumber(skoText, sep).value_or(st.SKOGar);
    p.PeriodUchet = ParseLocaleNumber(v.PeriodText, sep).value_or(p.SredGar);
    // A coefficient not given is the text the load writes in its box.
    if (!plan.stepCoef11Given) p.StepCoef11 = StepCoefficient::Read(v.StepCoef11Text, sep);
    if (!plan.stepCoef12Given) p.StepCoef12 = StepCoefficient::Read(v.StepCoef12Text, sep);
    if (!plan.stepCoef2Given) p.StepCoef2 = StepCoefficient::Read(v.StepCoef2Text, sep);
    return p;
}

}  // namespace rel
