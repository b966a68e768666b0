// Shared pieces of the fuzz targets. A reversed time interval reaching the Weibull
// routine throws; outside a run nothing catches it, so the target ends and that is a
// finding, and a run that meets it reports an internal error, which the targets check.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "stats/distrib.h"

namespace relfuzz {

// A condition that must hold for every input: a failed one is a finding.
#define RELFUZZ_CHECK(cond)                                                               \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

}  // namespace relfuzz
