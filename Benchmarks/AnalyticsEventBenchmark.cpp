// A custom analytics event with ten parameters (numbers, texts, bools) built and written as its
// payload text, against nlohmann-json building the same object and writing it compactly
// (target: within 3x). Both check every payload they make against the first one's length.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>
#include <gc/gc.h>
#include <nlohmann/json.hpp>

#include "Benchmarks/CustomEventFixture.h"
#include "Managed/Analytics/Events/AnalyticsEventKinds.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace
{
using OrvexEngine::Analytics::AnalyticsEvent;
using OrvexEngine::Analytics::CustomEvent;

constexpr int64_t kEventsPerRun = 10000;

void StartRuntime()
{
    static bool started = false;
    if (!started)
        xelcor_api_init("Benchmark");
    started = true;
}

using CustomEventFixture::GameParameters;
using CustomEventFixture::PeerPayload;

System::String* CustomEventPayload(int64_t round)
{
    auto* event = xelcor::New<CustomEvent>(CustomEventFixture::GetTexts().name);
    event->SetCustomParameters(GameParameters(round));
    return event->ToJson();
}

// Round 0 writes "0" for the first parameter: every round uses the same three-digit width.
constexpr int64_t kFirstRound = 100;

void CustomEventPayloads(benchmark::State& state)
{
    StartRuntime();
    const int32_t expected = CustomEventPayload(kFirstRound)->get_Length();
    const size_t bytesBefore = GC_get_total_bytes();
    int64_t round = kFirstRound;
    for (auto _ : state)
    {
        System::String* payload = CustomEventPayload(100 + round++ % 900);
        if (payload == nullptr || payload->get_Length() != expected)
        {
            state.SkipWithError("a payload was not written in full");
            break;
        }
        benchmark::DoNotOptimize(payload);
    }
    state.counters["heapBytesPerEvent"] =
        static_cast<double>(GC_get_total_bytes() - bytesBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(CustomEventPayloads)->Iterations(kEventsPerRun)->Unit(benchmark::kMicrosecond);

void PeerPayloads(benchmark::State& state)
{
    const size_t expected = PeerPayload(kFirstRound).size();
    int64_t round = kFirstRound;
    for (auto _ : state)
    {
        std::string payload = PeerPayload(100 + round++ % 900);
        if (payload.size() != expected)
        {
            state.SkipWithError("a payload was not written in full");
            break;
        }
        benchmark::DoNotOptimize(payload);
    }
}
BENCHMARK(PeerPayloads)->Iterations(kEventsPerRun)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
