/*
 * Adds lights and ambient terms to a fresh SphericalHarmonicsL2 and compares its coefficients with
 * values worked out here. The 27 floats form three runs of nine, red from 0, green from 9 and blue
 * from 18; within a run, index 0 is band 0, 1 to 3 are band 1 and 4 to 8 are band 2. The tests
 * rely on a new object starting at zero, since they check untouched entries against exactly 0.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/SphericalHarmonicsL2.h"

namespace
{
// The published real spherical-harmonic normalisation constants, computed here in double.
const double kPi = 3.14159265358979323846;
const double kY00 = 0.5 * std::sqrt(1.0 / kPi);
const double kY1 = std::sqrt(3.0 / (4.0 * kPi));
const double kY2Cross = 0.5 * std::sqrt(15.0 / kPi);
const double kY20 = 0.25 * std::sqrt(5.0 / kPi);
const double kY22 = 0.25 * std::sqrt(15.0 / kPi);

// Listed coefficients are not examined at all, so a caller has to check their values itself.
void ExpectOnlyChanged(const SphericalHarmonicsL2& sh, std::initializer_list<int> changed)
{
    for (int i = 0; i < SphericalHarmonicsL2::kCoefficientCount; ++i)
    {
        bool expectChange = false;
        for (int c : changed)
            expectChange = expectChange || c == i;
        if (!expectChange)
            EXPECT_EQ(sh.sh[i], 0.0f) << i;
    }
}
}  // namespace

TEST(SphericalHarmonics, BasisConstantsMatchThePublishedValues)
{
    // A light straight along +z touches band 0, the z term of band 1 and the zonal band-2 term.
    SphericalHarmonicsL2 sh;
    sh.AddDirectionalLight(Vector3f(0, 0, 1), ColorRGBA(1, 0, 0, 1));
    ExpectOnlyChanged(sh, {0, 2, 6});
    const double scale = 16.0 * kPi / 17.0;
    EXPECT_NEAR(sh.sh[0], scale * kY00 * kY00, 1e-6);
    EXPECT_NEAR(sh.sh[2], scale * kY1 * 0.32573497, 1e-6);
    // At z = 1 the zonal term is 3 * (1 - 1/3) = 2, hence the factors 3 and 2/3.
    EXPECT_NEAR(sh.sh[6], scale * 3.0 * kY20 * (2.0 / 3.0) * 0.07884789, 1e-6);
    EXPECT_NEAR(2.956793, scale, 1e-6);
}

TEST(SphericalHarmonics, DirectionalLightInEveryBand2Term)
{
    const double x = 0.48;
    // With x, y and z non-zero and x different from y, none of the nine terms vanishes.
    const double y = 0.6;
    const double z = 0.64;  // a unit vector
    SphericalHarmonicsL2 sh;
    sh.AddDirectionalLight(Vector3f(float(x), float(y), float(z)), ColorRGBA(0, 0, 2, 1));
    // The leading 2 is the light's blue value.
    const double s = 2.0 * 16.0 * kPi / 17.0;
    // Where the basis term has a minus sign its band factor has one too, so they cancel: entry 1
    // is s * kY1 * 0.6 * 0.32573497, a positive number.
    const double expected[9] = {s * kY00 * kY00,
                                s * (-kY1 * y) * -0.32573497,
                                s * (kY1 * z) * 0.32573497,
                                s * (-kY1 * x) * -0.32573497,
                                s * (kY2Cross * x * y) * 0.27313709,
                                s * (-kY2Cross * y * z) * -0.27313709,
                                s * (3.0 * kY20 * (z * z - 1.0 / 3.0)) * 0.07884789,
                                s * (-kY2Cross * x * z) * -0.27313709,
                                s * (kY22 * (x * x - y * y)) * 0.13656854};
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_NEAR(sh.sh[18 + i], expected[i], 2e-6) << i;
        EXPECT_EQ(sh.sh[i], 0.0f) << i;
        EXPECT_EQ(sh.sh[9 + i], 0.0f) << i;
    }
}

TEST(SphericalHarmonics, L1IsConvertedWithBand1Doubled)
{
    SphericalHarmonicsL2 sh;
    SphericalHarmonicsL1 l1 = {};
    l1.channels[0] = Vector4f(1, 2, 3, 4);
    // The first component is the constant and is only weighted: 1 * 0.5 = 0.5. The others are also
    // doubled, so weight 0.5 leaves their values alone, but they move: 2 goes to index 3, 3 to
    // index 1 and 4 to index 2.
    sh.AddL1Weighted(l1, 0.5f);
    EXPECT_EQ(sh.sh[0], 0.5f);
    EXPECT_EQ(sh.sh[1], 3.0f);
    EXPECT_EQ(sh.sh[2], 4.0f);
    EXPECT_EQ(sh.sh[3], 2.0f);
    ExpectOnlyChanged(sh, {0, 1, 2, 3});
}

TEST(SphericalHarmonics, AmbientAddAndWeighted)
{
    SphericalHarmonicsL2 sh;
    sh.AddAmbient(ColorRGBA(1, 2, 3, 4));
    ExpectOnlyChanged(sh, {0, 9, 18});
    EXPECT_EQ(sh.sh[9], 2.0f);
    EXPECT_EQ(sh.sh[18], 3.0f);

    SphericalHarmonicsL2 other;
    for (int i = 0; i < 27; ++i)
        other.sh[i] = float(i);
    sh.Add(other);
    sh.AddWeighted(other, -0.5f);
    // 26 - 13 = 13, and index 9 keeps its ambient 2 and gains 9 - 4.5.
    EXPECT_EQ(sh.sh[26], 13.0f);
    EXPECT_EQ(sh.sh[9], 2.0f + 4.5f);
    sh.SetZero();
    ExpectOnlyChanged(sh, {});
}
