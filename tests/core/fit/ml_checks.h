// Checks shared by model 3's tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "fit/ml_model.h"

namespace rel::test {

// An objective's analytic derivatives at x in the first `dim` slots: the gradient
// against central differences of values, the Hessian against differences of gradients;
// the plain value equal to the one with derivatives.
inline void ExpectDerivativesMatch(ml::Evaluator& ev, const ml::Vec& x, const ml::Target& tg, int dim) {
    const ml::Eval e = ev.Evaluate(x, tg, true);
    ASSERT_TRUE(e.Finite());
    EXPECT_NEAR(ev.Evaluate(x, tg, false).v, e.v, 1e-9 * std::fabs(e.v));
    const double h = 1e-5;
    for (int i = 0; i < dim; ++i) {
        ml::Vec up = x, dn = x;
        up[i] += h;
        dn[i] -= h;
        const ml::Eval eu = ev.Evaluate(up, tg, true), ed = ev.Evaluate(dn, tg, true);
        EXPECT_NEAR(e.g[i], (eu.v - ed.v) / (2 * h), 1e-6 * (1 + std::fabs(e.g[i]))) << "slot " << i;
        for (int j = 0; j < dim; ++j)
            EXPECT_NEAR(e.H[i * ml::kSlots + j], (eu.g[j] - ed.g[j]) / (2 * h),
                        1e-5 * (1 + std::fabs(e.H[i * ml::kSlots + j])))
                << "slots " << i << ", " << j;
    }
}

}  // namespace rel::test
