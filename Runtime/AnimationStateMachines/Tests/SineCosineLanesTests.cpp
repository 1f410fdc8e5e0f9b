#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/AnimationStateMachines/Math/SineCosineLanes.h"

using namespace kinetra::math;

namespace
{
// Two units in the last place of a result of magnitude up to 1, in absolute terms.
constexpr float kTolerance = 2.0f * std::numeric_limits<float>::epsilon();

void ExpectLibraryAnswers(const std::vector<float>& angles)
{
    std::vector<float> padded = angles;
    padded.resize((angles.size() + 3) / 4 * 4, 0.0f);
    std::vector<float> sines(padded.size());
    std::vector<float> cosines(padded.size());
    SineCosineOfAngles(padded.data(), uint32_t(angles.size()), sines.data(), cosines.data());
    for (size_t i = 0; i < angles.size(); ++i)
    {
        const float x = angles[i];
        if (std::isnan(std::sin(x)))
        {
            EXPECT_TRUE(std::isnan(sines[i]) && std::isnan(cosines[i])) << x;
            continue;
        }
        ASSERT_NEAR(sines[i], std::sin(x), kTolerance) << "sin " << x;
        ASSERT_NEAR(cosines[i], std::cos(x), kTolerance) << "cos " << x;
    }
}
}  // namespace

// Every quarter turn's boundary and its neighbours, a dense sweep over the angles of a turn and
// a sparse one out to the lanes' limit, both signs: the library's answers within two units.
TEST(SineCosineLanes, AgreesWithTheLibraryOverEveryQuarterTurnOutToTheLimit)
{
    std::vector<float> angles;
    for (int quarter = -16; quarter <= 16; ++quarter)
    {
        const float boundary = float(quarter) * 0.78539816f;
        for (float near : {std::nextafter(boundary, -1e9f), boundary, std::nextafter(boundary, 1e9f)})
            angles.push_back(near);
    }
    for (float x = -7.0f; x <= 7.0f; x += 0.001f)
        angles.push_back(x);
    for (float x = -kSineCosineLanesLimit; x <= kSineCosineLanesLimit; x += 0.377f)
        angles.push_back(x);
    ExpectLibraryAnswers(angles);
}

// Zeros keep their sign in the sine; past the limit, infinities and NaNs are the library's own,
// and an odd count leaves the lanes past it unread as results.
TEST(SineCosineLanes, SignedZerosLargeAnglesAndSpecialsAreTheLibrarys)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ExpectLibraryAnswers({0.0f, -0.0f, 8192.5f, -1e5f, 3e7f, inf, -inf, nan});
    float angles[4] = {-0.0f, 0.0f, 0.0f, 0.0f};
    float sines[4];
    float cosines[4];
    SineCosineOfAngles(angles, 1, sines, cosines);
    EXPECT_TRUE(std::signbit(sines[0]));
    EXPECT_EQ(cosines[0], 1.0f);
}
