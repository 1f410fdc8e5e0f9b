// Cost of calling managed code from native code and of managed allocation.
#define GC_THREADS 1
// Both macros must come before gc.h. GC_THREADS exposes the collector's thread functions, and this
// one stops the header from redirecting the system's thread calls to them.
#define GC_NO_THREAD_REDIRECTS 1
#include <gc/gc.h>

#include <benchmark/benchmark.h>

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"

namespace XelcorBench
{
struct Probe : System::Object
{
    int32_t calls;
    XELCOR_MANAGED_CLASS();
    // Kept out of line, with a memory barrier for the compiler as its body, so that the loop
    // really makes the call.
    [[gnu::noinline]] void Empty() { benchmark::ClobberMemory(); }
    void CallNative();
};

// Both allocation benchmarks use this type, one through its class and one through its sizeof, so
// they ask for comparable sizes.
struct Small : System::Object
{
    int32_t a;
    void* b;
    XELCOR_MANAGED_CLASS();
};

// One list expanded twice, into the call wrapper and into the registration table, so the name and
// signature of an entry cannot drift apart.
#define XELCOR_BENCH_INTERNAL_CALLS(X) X(Probe_Native, void, (XelcorBench::Probe*), "XelcorBench.Probe::Native", "()")
namespace InternalCalls
{
XELCOR_BENCH_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}
namespace Native
{
// Out of line and with a visible effect, so that the direct-call benchmark pays for a real call.
[[gnu::noinline]] void Probe_Native(Probe* probe)
{
    ++probe->calls;
}
const xelcor::InternalCallEntry kEntries[] = {XELCOR_BENCH_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}

void Probe::CallNative()
{
    InternalCalls::Probe_Native::Invoke(this);
}
}

XELCOR_DEFINE_CLASS(XelcorBench::Probe, "XelcorBench.dll", "XelcorBench", "Probe", System::Object)
{
    c.Field<&XelcorBench::Probe::calls>("calls");
    // BM_RuntimeInvokeOfEmptyInstanceMethod looks the method up by this string, so the two must
    // change together.
    c.Method<&XelcorBench::Probe::Empty>("Empty");
    c.Method<&XelcorBench::Probe::CallNative>("CallNative");
}

XELCOR_DEFINE_CLASS(XelcorBench::Small, "XelcorBench.dll", "XelcorBench", "Small", System::Object)
{
    c.Field<&XelcorBench::Small::a>("a");
    c.Field<&XelcorBench::Small::b>("b");
}

namespace
{
XelcorBench::Probe* NewProbe()
{
    return xelcor::New<XelcorBench::Probe>();
}

void BM_DirectCallOfEmptyMethod(benchmark::State& state)
{
    XelcorBench::Probe* probe = NewProbe();
    for (auto _ : state)
        probe->Empty();
}
BENCHMARK(BM_DirectCallOfEmptyMethod);

void BM_RuntimeInvokeOfEmptyInstanceMethod(benchmark::State& state)
{
    XelcorBench::Probe* probe = NewProbe();
    // The lookup by name happens once, outside the loop; only the invocation is timed.
    XelcorMethod* method = xelcor_api_class_get_method_from_name(XelcorBench::Probe::Class(), "Empty", 0);
    for (auto _ : state)
    {
        XelcorObject* exception = nullptr;
        benchmark::DoNotOptimize(xelcor_api_runtime_invoke(method, probe, nullptr, &exception));
    }
}
BENCHMARK(BM_RuntimeInvokeOfEmptyInstanceMethod);

void BM_DirectCallOfNativeFunction(benchmark::State& state)
{
    XelcorBench::Probe* probe = NewProbe();
    for (auto _ : state)
        XelcorBench::Native::Probe_Native(probe);
}
BENCHMARK(BM_DirectCallOfNativeFunction);

void BM_InternalCallWrapperAfterResolution(benchmark::State& state)
{
    XelcorBench::Probe* probe = NewProbe();
    probe->CallNative();  // resolves once
    for (auto _ : state)
        probe->CallNative();
}
BENCHMARK(BM_InternalCallWrapperAfterResolution);

void BM_AllocateSmallManagedObject(benchmark::State& state)
{
    // Fetched ahead of the loop, so that getting the class is not counted as allocation.
    XelcorClass* klass = XelcorBench::Small::Class();
    for (auto _ : state)
        benchmark::DoNotOptimize(xelcor::NewObject(klass));
}
BENCHMARK(BM_AllocateSmallManagedObject);

void BM_GcMallocOfTheSameSize(benchmark::State& state)
{
    // The same size straight from the collector: the gap to the managed benchmark is what
    // NewObject adds.
    size_t size = sizeof(XelcorBench::Small);
    for (auto _ : state)
        benchmark::DoNotOptimize(GC_MALLOC(size));
}
BENCHMARK(BM_GcMallocOfTheSameSize);

// A string from stored UTF-8 text, as a loader makes one per text field; against the reuse
// check that spares it when the field already holds that text.
constexpr char kStoredText[] = "patrols the northern gate";

void BM_NewStringFromAsciiText(benchmark::State& state)
{
    // Subtracting 1 drops the terminating zero: the array has 26 bytes, the text 25.
    for (auto _ : state)
        benchmark::DoNotOptimize(xelcor_api_string_new_len(kStoredText, sizeof(kStoredText) - 1));
}
BENCHMARK(BM_NewStringFromAsciiText);

void BM_CompareStringWithAsciiText(benchmark::State& state)
{
    // Made from the very text it is compared with, so the loop measures a match, where the whole
    // length has to agree.
    XelcorString* current = xelcor_api_string_new_len(kStoredText, sizeof(kStoredText) - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(xelcor_api_string_equals_utf8(current, kStoredText, sizeof(kStoredText) - 1));
}
BENCHMARK(BM_CompareStringWithAsciiText);
}

int main(int argc, char** argv)
{
    // The runtime, the internal-call table and the assembly are set up before any benchmark runs,
    // because the bodies create managed objects and resolve Probe_Native. Cleanup waits until the
    // last one is done. BENCHMARK_MAIN would leave no room for these steps.
    RuntimeInitialize();
    xelcor::RegisterInternalCalls(XelcorBench::Native::kEntries);
    xelcor_api_init("XELCOR Root Domain");
    xelcor::RegisterAssembly("XelcorBench.dll", {&XelcorBench::Probe::Class, &XelcorBench::Small::Class});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RuntimeCleanup();
    return 0;
}
