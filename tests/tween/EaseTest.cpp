/*
 * Checks the easing curves of one table at both ends, at half time, just inside the range 0 to 1
 * and outside it, so a curve without a row in the table is not tested here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using Engine::Ease;
using Engine::Evaluate;

namespace {
struct Midpoint {
    Ease Curve;
    float AtHalf;
};
// Inputs of 0.5 give these, for example 0.5 cubed = 0.125 for InCubic and 1 - 0.125 = 0.875 for
// OutCubic.
constexpr Midpoint MIDPOINTS[] = {
    {Ease::Linear, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},
    {Ease::InSine, 0.29289f},
    {Ease::OutSine, 0.70711f},
    {Ease::InOutSine, 0.5f},
    {Ease::InExpo, 0.03125f},
    {Ease::OutExpo, 0.96875f},
    {Ease::InBack, -0.08770f},
    {Ease::OutBack, 1.08770f},
    {Ease::InOutBack, 0.5f},
    {Ease::OutBounce, 0.765625f},
    {Ease::OutElastic, 1.01563f},
};
} // namespace

TEST(EaseTest, EveryCurveRunsExactlyFromZeroToOneThroughItsMidpoint) {
    for (const Midpoint& m : MIDPOINTS) {
        SCOPED_TRACE(static_cast<int>(m.Curve));
        EXPECT_EQ(Evaluate(m.Curve, 0), 0);
        EXPECT_EQ(Evaluate(m.Curve, 1), 1);
        EXPECT_NEAR(Evaluate(m.Curve, 0.5f), m.AtHalf, 1e-4);
        EXPECT_EQ(Evaluate(m.Curve, -0.5f), 0); // out of range clamps
        EXPECT_EQ(Evaluate(m.Curve, 1.5f), 1);
        EXPECT_EQ(Evaluate(m.Curve, NAN), 0);
    }
}

TEST(EaseTest, CurvesAreContinuousNearTheEnds) {
    for (const Midpoint& m : MIDPOINTS) {
        SCOPED_TRACE(static_cast<int>(m.Curve));
        // The tolerance leaves room for an exponential curve: 2^(10(t - 1)), which gives InExpo's
        // midpoint 2^-5, is already about 2^-10 = 0.00098 just after 0.
        EXPECT_NEAR(Evaluate(m.Curve, 1e-4f), 0, 2e-3);
        EXPECT_NEAR(Evaluate(m.Curve, 1 - 1e-4f), 1, 2e-3);
    }
}
