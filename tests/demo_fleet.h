// The demo fleet loaded, and the run parameters the window holds after its load: its
// warranty figures, the burn-in time of 300 h, the step coefficients the load writes,
// and a virtual clock that makes the Pearson and Smirnov fits repeatable and quick.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "analysis/load.h"
#include "fit/calc_run.h"

namespace rel::test {

struct DemoFleet {
    AnalysisState st;
    RunParams p;
};

inline DemoFleet LoadDemoFleet(char sep) {
    DemoFleet d;
    const LoadResult r = LoadFailureFile(d.st, std::string(RELAN_EXAMPLES) + "/demo-fleet.txt", sep);
    EXPECT_TRUE(r.ok) << r.error;
    d.p.SredGar = d.st.SredGar;
    d.p.SKOGar = d.st.SKOGar;
    d.p.TPrirab = 300;
    d.p.decimalSep = sep;
    d.p.StepCoef11 = StepCoefficient::Read(r.view.StepCoef11Text, sep);
    d.p.StepCoef12 = StepCoefficient::Read(r.view.StepCoef12Text, sep);
    d.p.StepCoef2 = StepCoefficient::Read(r.view.StepCoef2Text, sep);
    d.p.clock.evaluationsPerSecond = 4000;
    return d;
}

}  // namespace rel::test
