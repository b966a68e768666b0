// Distribution routines of the normal law (warranty exit) and the
// two-parameter Weibull law (time to failure). All stateless.
#pragma once

#include <stdexcept>

#include "text/message.h"

namespace rel {

double Erf(double x);
double Erfc(double x);
// Standard normal distribution function.
double NormStd(double z);
// Normal distribution function at x, floored at 1e-12.
double NormF(double mean, double sd, double x);
// Weibull density at t, floored at 1e-30 (1e-305 for a non-positive shape or scale).
double WeibDens(double shape, double scale, double t);
// Weibull distribution function at t, floored at 1e-30 (1e-305 likewise).
double WeibF(double shape, double scale, double t);
// Probability of failure in (t1, t2]; a reversed interval throws ReversedIntervalError.
double WeibInterval(double shape, double scale, double t1, double t2);
// Time by which the given share has failed; a share of 1 or more counts as 0.999999.
double WeibQuantile(double shape, double scale, double share);

// The power convention of the distribution routines: x^0 = 1, 0^y = 0 for y != 0,
// otherwise exp(y * ln x).
double Pow(double x, double y);

// A reversed interval reaching WeibInterval is an internal error: callers pass the
// failure times and the histogram bounds ascending, so loaded data never meet it.
// WeibInterval throws it; the run that meets it (the calculation run, the optimiser's
// run) stops there and reports it once, with kReversedIntervalText; the program and
// what it has loaded go on.
// Text of the reversed-interval error and the caption of its box.
inline constexpr const char* kReversedIntervalText = REL_MESSAGE("relan::Messages", "Параметры должны быть t2>t1");
inline constexpr const char* kReversedIntervalCaption = "Velmar";
struct ReversedIntervalError : std::logic_error {
    double t1, t2;
    ReversedIntervalError(double from, double to) : std::logic_error(kReversedIntervalText), t1(from), t2(to) {}
};

}  // namespace rel
