// A script view's state pass: 1,000 Vector3 values and 1,000 floats written through the scripts'
// bit stream into a writing value packer in delta mode, every value changed so that each pass
// sends all of them. Baseline: the packer's own vector and float serialization of the same
// values. Target: within 1.3x, with no managed allocation per pass.
#include <benchmark/benchmark.h>

#include <gc/gc.h>

#include <utility>
#include <vector>

#include "Managed/EngineAPI/EngineAssembly.h"
#include "Managed/EngineAPI/Platform/LegacyNetworkTypes.h"
#include "Platform/RakNet/BitStream.h"
#include "Platform/Xelcor/Allocation.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Networking/Multiplayer/NetValuePacker.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace
{
constexpr int kValueCount = 1000;
constexpr float kMaxDelta = 1e-05f;

// The values of one pass; each pass moves them all beyond their delta.
struct PassValues
{
    std::vector<Vector3f> positions = std::vector<Vector3f>(kValueCount);
    std::vector<float> ratios = std::vector<float>(kValueCount);
    void Advance(float step)
    {
        for (int i = 0; i < kValueCount; ++i)
        {
            positions[size_t(i)] = Vector3f(float(i) + step, step, -step);
            ratios[size_t(i)] = float(i) * 0.5f + step;
        }
    }
};

// One writing delta pass over the state the previous pass recorded; the stream it filled.
struct DeltaPass
{
    dynamic_array<uint8_t> previous{kMemTempAlloc};
    dynamic_array<uint8_t> next{kMemTempAlloc};
    BitStream stream;

    template <class Body>
    size_t Run(Body body)
    {
        stream.Reset();
        next.clear();
        NetValuePacker packer(stream, &next, previous.data(), int32_t(previous.size()), false);
        body(packer);
        std::swap(previous, next);
        return stream.GetNumberOfBitsUsed();
    }
};

// Every value sent: one marker bit and 32 bits per float component.
constexpr size_t kBitsPerPass = size_t(kValueCount) * (3 * 33 + 33);

void BM_NativePackerPass(benchmark::State& state)
{
    PassValues values;
    DeltaPass pass;
    float step = 0.0f;
    for (auto _ : state)
    {
        step += 1.0f;
        values.Advance(step);
        const size_t bits = pass.Run([&](NetValuePacker& packer) {
            for (int i = 0; i < kValueCount; ++i)
            {
                packer.Serialize(values.positions[size_t(i)], kMaxDelta);
                packer.Serialize(values.ratios[size_t(i)], kMaxDelta);
            }
        });
        if (bits != kBitsPerPass)
        {
            state.SkipWithError("the native pass did not send every value");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kValueCount * 2);
}
BENCHMARK(BM_NativePackerPass)->Unit(benchmark::kMicrosecond);

void BM_ScriptStreamPass(benchmark::State& state)
{
    PassValues values;
    DeltaPass pass;
    auto* script = reinterpret_cast<OrvexEngine::BitStream*>(xelcor::NewObject(OrvexEngine::BitStream::Class()));
    float step = 0.0f;
    for (auto _ : state)
    {
        step += 1.0f;
        values.Advance(step);
        const size_t heapBefore = GC_get_total_bytes();
        const size_t bits = pass.Run([&](NetValuePacker& packer) {
            script->nativePacker = reinterpret_cast<intptr_t>(&packer);
            for (int i = 0; i < kValueCount; ++i)
            {
                const Vector3f& position = values.positions[size_t(i)];
                OrvexEngine::Vector3 managed{position.x, position.y, position.z};
                script->Serialize(managed);
                script->Serialize(values.ratios[size_t(i)]);
            }
            script->nativePacker = 0;
        });
        if (GC_get_total_bytes() != heapBefore)
        {
            state.SkipWithError("the script pass allocated managed memory");
            break;
        }
        if (bits != kBitsPerPass)
        {
            state.SkipWithError("the script pass did not send every value");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kValueCount * 2);
}
BENCHMARK(BM_ScriptStreamPass)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    RuntimeInitialize();
    RegisterMonoClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    RegisterEngineBindings();
    const char* arguments[] = {"NetworkScriptingBenchmark"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    InstallManagedWrapperBridge();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
