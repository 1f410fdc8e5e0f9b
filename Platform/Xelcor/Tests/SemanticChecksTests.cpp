/*
 * Checks the runtime's guards: casts, null and bounds checks, checked arithmetic, the math
 * functions and the stack traces put into exceptions. Failures inside a C++ call surface as
 * xelcor::ManagedException, which RaisedName turns into a class name to compare. The xelcor_api
 * functions used here report failure by a null result or through an exception out-parameter
 * instead, so those tests read the returned object.
 */
#include <cmath>
#include <string>

#include "Platform/Xelcor/ClassLibrary/System/Environment.h"
#include "Platform/Xelcor/ClassLibrary/System/Math.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/ShadowStack.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

using XelcorSemanticChecksTest = XelcorTest;

namespace
{
// Only xelcor::ManagedException is caught; another C++ exception type would leave the helper and
// fail the test by itself. The closing text is no class name, so a body that raises nothing shows
// up as a readable mismatch.
template <typename Body>
std::string RaisedName(Body body)
{
    try
    {
        body();
    }
    catch (const xelcor::ManagedException& raised)
    {
        return raised.Exception()->klass->name;
    }
    return "(nothing raised)";
}
}

TEST_F(XelcorSemanticChecksTest, CastsNullsArraysAndArithmeticRaiseTheirExceptions)
{
    using namespace XelcorFixture;
    System::Object* asset = reinterpret_cast<System::Object*>(xelcor::New<SpecialAsset>());
    EXPECT_NE(xelcor::CastClass<Asset>(asset), nullptr);
    // On a mismatch IsInstance answers null where CastClass raises, and null itself passes a cast
    // to a class.
    EXPECT_EQ(xelcor::IsInstance<Recorder>(asset), nullptr);
    EXPECT_EQ(xelcor::CastClass<Recorder>(nullptr), nullptr);
    EXPECT_EQ(RaisedName([&] { xelcor::CastClass<Recorder>(asset); }), "InvalidCastException");
    EXPECT_EQ(RaisedName([&] { xelcor::NullCheck(static_cast<Asset*>(nullptr)); }), "NullReferenceException");
    // Unboxing wants the exact boxed type: a boxed float is not converted to int32_t.
    EXPECT_EQ(RaisedName([&] { xelcor::Unbox<int32_t>(System::Boxed(1.0f)); }), "InvalidCastException");
    EXPECT_EQ(xelcor::Unbox<Mood>(System::Boxed(Mood::kAngry)), Mood::kAngry);

    // A SpecialAsset[] seen as Asset[] refuses a plain Asset.
    auto* specials = System::SZArray<SpecialAsset*>::New(2);
    // Only the static type changes. The object still has SpecialAsset as its element class, and
    // the store check must go by that.
    auto* seenAsBase = reinterpret_cast<System::SZArray<Asset*>*>(specials);
    EXPECT_TRUE(xelcor::IsInstanceOfClass(specials, System::SZArray<Asset*>::Class()));
    EXPECT_EQ(RaisedName([&] { seenAsBase->Set(0, xelcor::New<Asset>()); }), "ArrayTypeMismatchException");
    seenAsBase->Set(1, xelcor::New<SpecialAsset>());
    // The length is 2, so 0 and 1 are the valid indices and 2 is the first one past the end.
    EXPECT_EQ(RaisedName([&] { seenAsBase->Get(2); }), "IndexOutOfRangeException");
    EXPECT_EQ(RaisedName([&] { seenAsBase->Get(-1); }), "IndexOutOfRangeException");
    // The cast gives the largest uintptr_t, a length that cannot be allocated; the API answers
    // null rather than raising.
    EXPECT_EQ(xelcor_api_array_new(CorlibClass("System", "Int32"), static_cast<uintptr_t>(-1)), nullptr);

    EXPECT_EQ(RaisedName([] { xelcor::CheckedAdd<int32_t>(INT32_MAX, 1); }), "OverflowException");
    // INT64_MAX / 2 is 4611686018427387903, and three times that exceeds INT64_MAX.
    EXPECT_EQ(RaisedName([] { xelcor::CheckedMultiply<int64_t>(INT64_MAX / 2, 3); }), "OverflowException");
    // The quotient would be 2147483648, one more than INT32_MAX. Plain C++ division leaves this
    // case undefined, so it has to be tested for before dividing, as does a zero divisor.
    EXPECT_EQ(RaisedName([] { xelcor::Divide<int32_t>(INT32_MIN, -1); }), "OverflowException");
    EXPECT_EQ(RaisedName([] { xelcor::Divide<int32_t>(1, 0); }), "DivideByZeroException");
    EXPECT_EQ(RaisedName([] { xelcor::CheckedConvert<uint8_t>(256); }), "OverflowException");
    EXPECT_EQ(RaisedName([] { xelcor::CheckedConvert<int32_t>(3e9); }), "OverflowException");
    EXPECT_EQ(xelcor::CheckedConvert<int16_t>(-32768), -32768);
    EXPECT_EQ(RaisedName([] { System::Math::Abs(INT32_MIN); }), "OverflowException");
}

TEST_F(XelcorSemanticChecksTest, MathFollowsTheCoreLibrary)
{
    // A tie goes to the even neighbour: 2.5 lies between 2 and 3 and gives 2, while 3.5 gives 4.
    EXPECT_EQ(System::Math::Round(2.5), 2.0);
    EXPECT_EQ(System::Math::Round(3.5), 4.0);
    EXPECT_EQ(System::Math::Round(-2.5), -2.0);
    EXPECT_EQ(System::Math::Round(1.005, 2), 1.0);  // 1.005 is stored just below the half
    EXPECT_EQ(System::Math::Round(2.345, 2), 2.35);
    EXPECT_EQ(System::Math::Sign(-0.0), 0);
    EXPECT_EQ(RaisedName([] { System::Math::Sign(0.0 / 0.0); }), "ArithmeticException");
    // NaN must win as the first operand too. A bare a > b ? a : b would give 1.0, since
    // comparisons with NaN are false.
    EXPECT_TRUE(std::isnan(System::Math::Max(0.0 / 0.0, 1.0)));
    EXPECT_EQ(System::Math::Max(2, 3), 3);
    EXPECT_EQ(System::Math::Ceiling(-1.5), -1.0);
    // The expected value is the quotient of the logarithms, which in doubles comes out slightly
    // below 3.
    EXPECT_EQ(System::Math::Log(1000.0, 10.0), std::log(1000.0) / std::log(10.0));
    EXPECT_EQ(System::Math::Log(1.0, 0.0), 0.0);  // the logarithm of 1 is 0 even for base 0
    // The plain quotient would be infinity for base 1, and a zero for bases 0 and infinity, so
    // these three bases need handling of their own.
    EXPECT_TRUE(std::isnan(System::Math::Log(8.0, 1.0)));
    EXPECT_TRUE(std::isnan(System::Math::Log(8.0, 0.0)));
    EXPECT_TRUE(std::isnan(System::Math::Log(8.0, 1.0 / 0.0)));
}

TEST_F(XelcorSemanticChecksTest, RaisedExceptionsCarryTheManagedStackTrace)
{
    XelcorObject* exception = nullptr;
    XelcorObject* recorder = xelcor_api_object_new(FixtureClass("Recorder"));
    void* arguments[] = {xelcor_api_string_new_from_cstring("traced")};
    {
        xelcor::ShadowFrame outer("XelcorFixture.Caller:Run()");
        xelcor_api_runtime_invoke(xelcor_api_class_get_method_from_name(FixtureClass("Recorder"), "Fail", 1), recorder, arguments,
                                  &exception);
    }
    ASSERT_NE(exception, nullptr);
    // The frame named outer is gone by now, so the trace must have been captured while it was
    // still on the stack.
    std::string trace = System::String::ToUtf8(reinterpret_cast<System::Exception*>(exception)->_stackTraceString);
    // The innermost frame comes first, and each line ends with a newline, the last one included.
    EXPECT_EQ(trace, "XelcorFixture.Recorder:Fail(System.String)\nXelcorFixture.Caller:Run()\n");
    // Fail was left by an exception, yet its frame must be popped as on a normal return.
    EXPECT_EQ(xelcor::ShadowStackDepth(), 0);
    {
        xelcor::ShadowFrame frame("XelcorFixture.Caller:Log()");
        EXPECT_EQ(System::String::ToUtf8(System::Environment::get_StackTrace()), "XelcorFixture.Caller:Log()\n");
    }
    // A method frame in the slot a named frame used before shows the method, never the old text.
    xelcor_api_runtime_invoke(xelcor_api_class_get_method_from_name(FixtureClass("Recorder"), "Fail", 1), recorder, arguments,
                              &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(System::String::ToUtf8(reinterpret_cast<System::Exception*>(exception)->_stackTraceString),
              "XelcorFixture.Recorder:Fail(System.String)\n");
    xelcor_api_runtime_invoke(nullptr, nullptr, nullptr, &exception);
    EXPECT_EQ(ClassNameOf(exception), "ArgumentNullException");
    // With no frames the result is an empty string, not null, and the caller has to release it
    // with xelcor_api_free.
    char* empty = xelcor_api_stack_trace();
    EXPECT_STREQ(empty, "");
    xelcor_api_free(empty);
}
