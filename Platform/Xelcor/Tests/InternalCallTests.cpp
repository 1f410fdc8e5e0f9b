/*
 * Checks how native functions are registered by name, looked up and called from managed wrappers.
 * Registration puts a function address under a name with or without a parameter list; a wrapper
 * looks its name up when called and keeps the address once found. The tests compare looked-up
 * addresses directly, or call through the fixture's recorder object and watch the result or the
 * exception.
 */
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

using XelcorInternalCallTest = XelcorTest;

namespace
{
// Tripling instead of doubling makes the function that ran visible: 5 gives 15 here and 10 from
// the fixture's own.
int32_t InternalCallTestTriple(XelcorFixture::Recorder*, int32_t value)
{
    return value * 3;
}

int gInternalCallTestLateCalls = 0;
void InternalCallTestLateRegistration(XelcorFixture::Recorder*)
{
    ++gInternalCallTestLateCalls;
}

XelcorObject* InvokeRecorder(const char* methodName, XelcorObject* recorder, void** arguments, XelcorObject** exception)
{
    // The method is looked up on the object's own class, and -1 leaves the parameter count open.
    XelcorClass* klass = xelcor_api_object_get_class(recorder);
    return xelcor_api_runtime_invoke(xelcor_api_class_get_method_from_name(klass, methodName, -1), recorder, arguments, exception);
}
}

TEST_F(XelcorInternalCallTest, NameWithoutParameterListResolvesFromTheFullSignatureOnceAndIsCached)
{
    using Wrapper = XelcorFixture::InternalCalls::Recorder_NativeTwice;
    auto* recorder = xelcor::New<XelcorFixture::Recorder>();
    EXPECT_NE(xelcor_resolve_internal_call("XelcorFixture.Recorder::NativeTwice(System.Int32)"), nullptr);
    // Both lookups end at the entry registered without a parameter list, so even a signature with
    // another parameter type finds it.
    EXPECT_EQ(xelcor_resolve_internal_call("XelcorFixture.Recorder::NativeTwice(System.Single)"),
              xelcor_resolve_internal_call("XelcorFixture.Recorder::NativeTwice"));
    EXPECT_EQ(recorder->CallNativeTwice(5), 10);
    ASSERT_TRUE(Wrapper::Resolved());

    // Replacing the registration afterwards does not reach a wrapper that has resolved.
    xelcor_api_add_internal_call("XelcorFixture.Recorder::NativeTwice", reinterpret_cast<const void*>(&InternalCallTestTriple));
    // The wrapper still gives 10, not 15, because it resolved during the call above; the fresh
    // lookup below does see the replacement. The first call therefore has to come before the new
    // registration.
    EXPECT_EQ(recorder->CallNativeTwice(5), 10);
    EXPECT_EQ(reinterpret_cast<const void*>(xelcor_resolve_internal_call("XelcorFixture.Recorder::NativeTwice(System.Int32)")),
              reinterpret_cast<const void*>(&InternalCallTestTriple));
}

TEST_F(XelcorInternalCallTest, UnregisteredNameRaisesMissingMethodEveryTimeUntilRegistered)
{
    XelcorObject* recorder = xelcor_api_object_new(FixtureClass("Recorder"));
    // Two rounds show that a failed lookup is not remembered: the wrapper stays unresolved and
    // asks again, which is what lets the later registration take effect.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        XelcorObject* exception = nullptr;
        InvokeRecorder("CallNeverRegistered", recorder, nullptr, &exception);
        EXPECT_EQ(ClassNameOf(exception), "MissingMethodException");
        EXPECT_EQ(MessageOf(exception), "XelcorFixture.Recorder::NeverRegistered()");
        EXPECT_FALSE(XelcorFixture::InternalCalls::Recorder_NeverRegistered::Resolved());
    }
    xelcor_api_add_internal_call("XelcorFixture.Recorder::NeverRegistered",
                                 reinterpret_cast<const void*>(&InternalCallTestLateRegistration));
    XelcorObject* exception = nullptr;
    InvokeRecorder("CallNeverRegistered", recorder, nullptr, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(gInternalCallTestLateCalls, 1);
}

TEST_F(XelcorInternalCallTest, SecondRegistrationReplacesTheFirst)
{
    // The two functions differ in signature, which does no harm here since their addresses are
    // compared and neither is called.
    xelcor_api_add_internal_call("XelcorFixture.Other::Twice", reinterpret_cast<const void*>(&InternalCallTestLateRegistration));
    xelcor_api_add_internal_call("XelcorFixture.Other::Twice", reinterpret_cast<const void*>(&InternalCallTestTriple));
    EXPECT_EQ(xelcor_resolve_internal_call("XelcorFixture.Other::Twice(System.Int32)"),
              reinterpret_cast<const void*>(&InternalCallTestTriple));
}

TEST_F(XelcorInternalCallTest, ExactSignatureWinsAndUnknownNamesResolveToNull)
{
    xelcor_api_add_internal_call("XelcorFixture.Exact::Call", reinterpret_cast<const void*>(&InternalCallTestTriple));
    xelcor_api_add_internal_call("XelcorFixture.Exact::Call(System.Int32)",
                                 reinterpret_cast<const void*>(&InternalCallTestLateRegistration));
    EXPECT_EQ(xelcor_resolve_internal_call("XelcorFixture.Exact::Call(System.Int32)"),
              reinterpret_cast<const void*>(&InternalCallTestLateRegistration));
    // No entry has this exact signature, so the lookup falls back to the bare name.
    EXPECT_EQ(xelcor_resolve_internal_call("XelcorFixture.Exact::Call()"), reinterpret_cast<const void*>(&InternalCallTestTriple));
    EXPECT_EQ(xelcor_resolve_internal_call("XelcorFixture.Exact::Missing()"), nullptr);
    // A mere prefix of a registered name does not match.
    EXPECT_EQ(xelcor_resolve_internal_call("XelcorFixture.Exact::Cal"), nullptr);

    // The exception is built and returned, not raised, and its message is the given name
    // unchanged.
    XelcorObject* exception = xelcor_new_missing_method_exception("A.B::C(System.String)");
    EXPECT_EQ(ClassNameOf(exception), "MissingMethodException");
    EXPECT_EQ(MessageOf(exception), "A.B::C(System.String)");
}
