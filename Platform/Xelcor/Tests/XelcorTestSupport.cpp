/*
 * Starts the runtime once per process for the tests and supplies the fixture's native methods.
 * Internal calls are added first, then the runtime is initialised, and the fixture assembly is
 * registered last.
 */
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

#include "Platform/Xelcor/ClassLibrary/System/Exception.h"

bool gFixtureNativeCleanupRan = false;

namespace FixtureNative
{
namespace
{
// Its destructor sets a global flag, which makes visible whether raising a managed exception from
// native code still destroys the locals of that frame.
struct CleanupSentinel
{
    ~CleanupSentinel() { gFixtureNativeCleanupRan = true; }
};
}

int32_t Recorder_NativeTwice(XelcorFixture::Recorder*, int32_t value)
{
    return value * 2;
}

void Recorder_NativeFail(XelcorFixture::Recorder*)
{
    CleanupSentinel sentinel;
    xelcor_api_raise_exception(
        xelcor_api_exception_from_name(xelcor_api_get_corlib(), "System", "InvalidOperationException", "native failure"));
}

void Recorder_NeverRegistered(XelcorFixture::Recorder*)
{
}

// Everything but NeverRegistered, which stays missing on purpose.
const xelcor::InternalCallEntry kFixtureInternalCalls[] = {XELCOR_FIXTURE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}

void StartXelcorForTests()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    // The macro list also yields an entry for NeverRegistered, so it is filtered out by name here.
    for (const xelcor::InternalCallEntry& entry : FixtureNative::kFixtureInternalCalls)
        if (std::string(entry.name) != "XelcorFixture.Recorder::NeverRegistered")
            xelcor_api_add_internal_call(entry.name, entry.function);
    xelcor_api_init("XELCOR Root Domain");
    XelcorFixture::RegisterFixtureAssembly();
}

std::string XelcorTest::MessageOf(XelcorObject* exception)
{
    if (exception == nullptr)
        return "(no exception)";
    return System::String::ToUtf8(reinterpret_cast<System::Exception*>(exception)->_message);
}
