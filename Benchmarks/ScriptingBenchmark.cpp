// Calling a script method through the engine's invocation path with a cached method handle,
// against a direct C++ call of the same function. Target: at most 5x the direct call.
#include <benchmark/benchmark.h>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace ScriptingBench
{
struct Spinner : OrvexEngine::MonoBehaviour
{
    int32_t frames;
    XELCOR_MANAGED_CLASS();
    [[gnu::noinline]] void Update()
    {
        ++frames;
        benchmark::ClobberMemory();
    }
};
}

XELCOR_DEFINE_CLASS(ScriptingBench::Spinner, "ScriptingBench.dll", "ScriptingBench", "Spinner", OrvexEngine::MonoBehaviour)
{
    c.Field<&ScriptingBench::Spinner::frames>("frames");
    c.Method<&ScriptingBench::Spinner::Update>("Update");
}

namespace
{
void BM_DirectCallOfScriptUpdate(benchmark::State& state)
{
    auto* spinner = xelcor::New<ScriptingBench::Spinner>();
    for (auto _ : state)
        spinner->Update();
}
BENCHMARK(BM_DirectCallOfScriptUpdate);

void BM_InvocationOfCachedScriptUpdate(benchmark::State& state)
{
    auto* spinner = xelcor::New<ScriptingBench::Spinner>();
    // Looked up once, as the script's method cache does; the frame path only invokes.
    ScriptingMethodHandle update = ScriptingClassFindMethod(ScriptingBench::Spinner::Class(), "Update", 0);
    for (auto _ : state)
    {
        ScriptingInvocationNoArgs invocation(update);
        invocation.object = reinterpret_cast<ScriptingObjectPtr>(spinner);
        ScriptingExceptionPtr exception = nullptr;
        benchmark::DoNotOptimize(invocation.Invoke(&exception));
    }
}
BENCHMARK(BM_InvocationOfCachedScriptUpdate);
}

int main(int argc, char** argv)
{
    RuntimeInitialize();
    const char* arguments[] = {"ScriptingBenchmark"};
    StartScriptingRuntime("", "", 1, arguments);
    xelcor::RegisterAssembly("ScriptingBench.dll", {&ScriptingBench::Spinner::Class});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopScriptingRuntime();
    RuntimeCleanup();
    return 0;
}
