/*
 * Checks how Decimal turns into text, converts from and to double, and compares by value. The
 * inputs come either from Decimal::From or from raw words put together by Parts, and the results
 * are read back as UTF-8 text, a double, an equality answer or the class name of a raised
 * exception. The tests share no state, so their order does not matter.
 */
#include <cmath>
#include <limits>
#include <string>

#include "Platform/Xelcor/ClassLibrary/System/Decimal.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

namespace
{
using System::Decimal;

class DecimalTest : public XelcorTest
{
protected:
    static std::string Text(Decimal value) { return System::String::ToUtf8(value.ToString()); }
    // The magnitude is a 96-bit integer given as three 32-bit words, lowest first, and is divided
    // by 10^scale. Parts(150, 0, 0, false, 2) is therefore 1.50, and a word of -1 has all 32 bits
    // set.
    static Decimal Parts(int32_t lo, int32_t mid, int32_t hi, bool negative, uint8_t scale)
    {
        Decimal d{};
        d._ctor(lo, mid, hi, negative, scale);
        return d;
    }
};

TEST_F(DecimalTest, TextKeepsTheScaleAndTheSign)
{
    struct Case
    {
        Decimal value;
        const char* text;
    };
    const Case cases[] = {
        {Decimal::From(int64_t{0}), "0"},
        {Decimal::From(int64_t{-42}), "-42"},
        {Decimal::From(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {Parts(150, 0, 0, false, 2), "1.50"},
        {Parts(5, 0, 0, true, 3), "-0.005"},
        {Parts(0, 0, 0, true, 2), "0.00"},
        // The largest magnitude, 2^96 - 1, at scale 0 and at scale 28.
        {Parts(-1, -1, -1, false, 0), "79228162514264337593543950335"},
        {Parts(-1, -1, -1, false, 28), "7.9228162514264337593543950335"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.value), c.text);
    EXPECT_EQ(RaisedClassOf([] { Parts(1, 0, 0, false, 29); }), "ArgumentOutOfRangeException");
}

// A double converts with fifteen significant digits and without trailing zeros.
TEST_F(DecimalTest, DoublesConvertToFifteenSignificantDigits)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // Decimal holds at most 28 decimal places, so 1.5e-28 rounds to a single 2 in the last place
    // and 1e-30 rounds to zero.
    const Case cases[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {-2.5, "-2.5"},
        {100.0, "100"},
        {123456789012345678.0, "123456789012346000"},
        {1e-30, "0"},
        {1.5e-28, "0.0000000000000000000000000002"},
        {-0.0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(Decimal::From(c.value)), c.text) << c.value;
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 1e29})
        EXPECT_EQ(RaisedClassOf([&] { Decimal::From(bad); }), "OverflowException") << bad;
    // The low word -125 reads unsigned as 4294967171 and the middle word -1 as 4294967295 times
    // 2^32; scale 2 divides the sum by 100.
    EXPECT_DOUBLE_EQ(Decimal::ToDouble(Parts(-125, -1, 0, true, 2)), -(4294967295.0 * 4294967296.0 + 4294967171.0) / 100.0);
}

TEST_F(DecimalTest, EqualValuesOfDifferentScalesAreEqual)
{
    System::Object* oneAndHalf = System::Boxed(Parts(150, 0, 0, false, 2));
    Decimal same = Parts(15, 0, 0, false, 1);
    EXPECT_TRUE(same.Equals(oneAndHalf));
    EXPECT_EQ(same.GetHashCode(), Parts(150, 0, 0, false, 2).GetHashCode());
    EXPECT_FALSE(Parts(15, 0, 0, true, 1).Equals(oneAndHalf));
    EXPECT_TRUE(Parts(0, 0, 0, true, 3).Equals(System::Boxed(Decimal::From(int64_t{0}))));
    // A boxed double is another type, so it is unequal even at the same numeric value.
    EXPECT_FALSE(same.Equals(System::Boxed(1.5)));
}
}  // namespace
