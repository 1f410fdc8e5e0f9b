#include "Runtime/Mono/Tests/ScriptingFixtureClasses.h"

#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace
{
constexpr const char* kMonoFixtureImage = "MonoFixture.dll";
}

XELCOR_DEFINE_CLASS(MonoFixture::Walker, kMonoFixtureImage, "MonoFixture", "Walker", System::Object)
{
    c.Method<&MonoFixture::Walker::Step>("Step");
    c.Method<&MonoFixture::Walker::Count>("Count");
    c.Method<&MonoFixture::Walker::Reset>("Reset");
    c.Method<&MonoFixture::Walker::Awake>("Awake");
}

XELCOR_DEFINE_CLASS(MonoFixture::Runner, kMonoFixtureImage, "MonoFixture", "Runner", MonoFixture::Walker)
{
    c.Method<&MonoFixture::Runner::Step>("Step");
    c.Method<&MonoFixture::Runner::Make<int32_t>>("Make").GenericDefinition();
    c.Method<&MonoFixture::Runner::Make<int64_t>>("Make").Inflated();
}

namespace MonoFixture
{
void StartRuntimeWithFixture()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    xelcor_api_init("Orvex Root Domain");
    xelcor::RegisterAssembly(kMonoFixtureImage, {&Walker::Class, &Runner::Class});
}
}
