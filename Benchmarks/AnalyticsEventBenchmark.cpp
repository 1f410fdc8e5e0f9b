// A custom analytics event with ten parameters (numbers, texts, bools) built and written as its
// payload text, against nlohmann-json building the same object and writing it compactly
// (target: within 3x). Both check every payload they make against the first one's length.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>
#include <gc/gc.h>
#include <nlohmann/json.hpp>

#include "Managed/Analytics/Events/AnalyticsEventKinds.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace
{
using OrvexEngine::Analytics::AnalyticsEvent;
using OrvexEngine::Analytics::CustomEvent;

constexpr int64_t kEventsPerRun = 10000;
constexpr int64_t kTimestamp = 1797711108406;

void StartRuntime()
{
    static bool started = false;
    if (!started)
        xelcor_api_init("Benchmark");
    started = true;
}

struct EventKeys
{
    System::String* keys[10];
    System::String* name;
    System::String* texts[3];
};

EventKeys& Keys()
{
    static EventKeys keys = [] {
        EventKeys made{};
        for (int i = 0; i < 10; ++i)
            made.keys[i] = System::String::FromUtf8("param" + std::to_string(i));
        made.name = System::String::FromUtf8("levelWon");
        made.texts[0] = System::String::FromUtf8("forest");
        made.texts[1] = System::String::FromUtf8("hard");
        made.texts[2] = System::String::FromUtf8("sword");
        return made;
    }();
    return keys;
}

System::Object* Boxed(auto value) { return static_cast<System::Object*>(xelcor::Box(value)); }

System::String* CustomEventPayload(int64_t round)
{
    EventKeys& keys = Keys();
    auto* parameters = AnalyticsEvent::Parameters::New();
    parameters->set_Item(keys.keys[0], Boxed(int32_t(round % 1000)));
    parameters->set_Item(keys.keys[1], Boxed(int64_t(123456789)));
    parameters->set_Item(keys.keys[2], Boxed(2.5));
    parameters->set_Item(keys.keys[3], keys.texts[0]);
    parameters->set_Item(keys.keys[4], Boxed(true));
    parameters->set_Item(keys.keys[5], keys.texts[1]);
    parameters->set_Item(keys.keys[6], Boxed(int32_t(7)));
    parameters->set_Item(keys.keys[7], Boxed(false));
    parameters->set_Item(keys.keys[8], keys.texts[2]);
    parameters->set_Item(keys.keys[9], Boxed(0.125));
    auto* event = xelcor::New<CustomEvent>(keys.name);
    event->SetCustomParameters(parameters);
    return event->ToJson();
}

std::string PeerPayload(int64_t round)
{
    nlohmann::ordered_json parameters;
    parameters["param0"] = int32_t(round % 1000);
    parameters["param1"] = int64_t(123456789);
    parameters["param2"] = 2.5;
    parameters["param3"] = "forest";
    parameters["param4"] = true;
    parameters["param5"] = "hard";
    parameters["param6"] = 7;
    parameters["param7"] = false;
    parameters["param8"] = "sword";
    parameters["param9"] = 0.125;
    nlohmann::ordered_json event;
    event["type"] = "custom";
    event["t"] = kTimestamp;
    event["name"] = "levelWon";
    event["custom_params"] = std::move(parameters);
    return event.dump();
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
