// What a run's settings are made of where the user types them: the accepted range
// of a figure, a step-reduction coefficient read at the front end's edge, and the
// reason a setting is refused, which each front end words in its own language.
#pragma once

#include <optional>
#include <string>

#include "data/failure_file.h"
#include "fit/defaults.h"
#include "text/message.h"

namespace rel {

// The accepted range of a figure the user types: the burn-in time and the warranty
// figures, as relan-cli's options and the window's fields take them (the same as a
// data file's header may hold).
struct FigureRange {
    double lo, hi;
    const char* text;  // "от 0 до 1e9 ч", a phrase of the message table
};
inline constexpr const char kHoursRangeText[] = REL_MESSAGE("relan::Messages", "от 0 до 1e9 ч");
inline constexpr FigureRange kBurnInRange{0.0, kMaxHours, kHoursRangeText};
inline constexpr FigureRange kWarrantyRange{0.0, kMaxHours, kHoursRangeText};
// The ranges of the figures of a point relan-cli's criteria are computed at (above
// their lower bound) and of the hours per month of a fleet in service.
inline constexpr const char kShapeRangeText[] = REL_MESSAGE("relan::Messages", "больше 0, не больше 1000");
inline constexpr const char kScaleRangeText[] = REL_MESSAGE("relan::Messages", "больше 0, не больше 1e12 ч");
inline constexpr const char kRepeatRangeText[] = REL_MESSAGE("relan::Messages", "больше 0, не больше 1e6");
inline constexpr const char kUsageRangeText[] = REL_MESSAGE("relan::Messages", "больше 0, до 744 ч");
inline bool InRange(double v, const FigureRange& r) { return v >= r.lo && v <= r.hi; }

// Most bootstrap replicates of model 3's goodness of fit a run may ask for.
inline constexpr int kMaxBootstrap = 100000;

// A step-reduction coefficient as the user gave it: its value, read at the front
// end's edge with the run's decimal separator, and the text itself, which a refusal
// quotes. No value: the text is not a number.
struct StepCoefficient {
    std::optional<double> value;
    std::string text;

    static StepCoefficient Read(std::string text, char sep);
    static StepCoefficient Default(const defaults::Decimal& d) { return {d.value, d.Text('.')}; }
};

// A setting of a run, for a refusal to name and the caller to point at.
enum class RunField { None, StepCoef11, StepCoef12, StepCoef2, BurnIn, Usage, Horizon, Item, Bootstrap };

// Why a setting cannot be taken; each front end words it with its own name of the
// field (the window's caption, the command line's option) and the text it was given.
enum class SettingFault {
    NotANumber,  // a step coefficient's text that does not read as a number
    NotFinite,   // a step coefficient that is infinite
    BelowOne,    // a step coefficient below 1: the search's steps would grow
    OutOfRange,  // a figure outside its accepted range
};

struct SettingError {
    RunField field = RunField::None;
    SettingFault fault = SettingFault::OutOfRange;
    std::string text;  // a step coefficient's text as given, which the refusal quotes
};

}  // namespace rel
