// The analytics session's custom events: 10,000 calls with ten parameters (numbers, texts,
// bools), checked, rate-limited, built and written as payload text into a bridge that counts
// them, against nlohmann-json building the same objects and writing them compactly (target:
// within 3x). Every timed call must reach the bridge with a payload of the first one's length;
// the managed heap bytes per call are reported beside those of the event's own dictionary and
// text alone.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>
#include <gc/gc.h>
#include <nlohmann/json.hpp>

#include "Benchmarks/CustomEventFixture.h"
#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/Events/AnalyticsEventKinds.h"
#include "Managed/Analytics/Session/AnalyticsClock.h"
#include "Managed/Analytics/Session/AnalyticsSession.h"
#include "Managed/Analytics/Tests/SessionTestDoubles.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace ClientBenchmark
{
// Counts the events queued and the payload characters, and keeps the service's files.
struct CountingBridge : System::Object
{
    XELCOR_MANAGED_CLASS();
    bool Initialize(System::String*) { return true; }
    bool StartEventHandler(System::String*, int32_t, int32_t) { return true; }
    bool ResetNetworkRetryIndex() { return true; }
    bool QueueEvent(System::String* eventData, OrvexEngine::Cloud::Service::CloudEventFlags)
    {
        ++s_Events;
        s_LastLength = eventData != nullptr ? eventData->get_Length() : -1;
        return true;
    }
    bool SaveFileFromServer(System::String*, System::String*, OrvexEngine::Cloud::Service::CloudService::HeaderDictionary*,
                            System::Object*)
    {
        return true;
    }
    bool SaveFile(System::String*, System::String*) { return true; }
    System::String* RestoreFile(System::String*) { return nullptr; }
    static inline int64_t s_Events = 0;
    static inline int32_t s_LastLength = 0;
};
}  // namespace ClientBenchmark

XELCOR_DEFINE_CLASS(ClientBenchmark::CountingBridge, OrvexEngine::kAnalyticsImageName, "ClientBenchmark",
                    "CountingBridge", System::Object)
{
    using ClientBenchmark::CountingBridge;
    c.Implements<OrvexEngine::Cloud::Service::ICloudServiceBridge>();
    c.Virtual<&CountingBridge::Initialize>("Initialize");
    c.Virtual<&CountingBridge::StartEventHandler>("StartEventHandler");
    c.Virtual<&CountingBridge::ResetNetworkRetryIndex>("ResetNetworkRetryIndex");
    c.Virtual<&CountingBridge::QueueEvent>("QueueEvent");
    c.Virtual<&CountingBridge::SaveFileFromServer>("SaveFileFromServer");
    c.Virtual<&CountingBridge::SaveFile>("SaveFile");
    c.Virtual<&CountingBridge::RestoreFile>("RestoreFile");
}

namespace
{
using ClientBenchmark::CountingBridge;
using OrvexEngine::Analytics::AnalyticsResultCode;
using OrvexEngine::Analytics::AnalyticsSession;

constexpr int64_t kEventsPerRun = 10000;
using CustomEventFixture::kTimestamp;
// Round 0 writes "0" for the first parameter: every round uses the same three-digit width.
constexpr int64_t kFirstRound = 100;

int64_t gNow = kTimestamp;
int64_t BenchmarkNow() { return gNow; }

// Static storage, which the collector scans.
AnalyticsSession* gSession = nullptr;

using CustomEventFixture::GameParameters;
using CustomEventFixture::GetTexts;
using CustomEventFixture::PeerPayload;

AnalyticsSession* StartedSession()
{
    if (gSession != nullptr)
        return gSession;
    xelcor_api_init("Benchmark");
    SessionDoubles::InstallEngineInternalCalls();
    OrvexEngine::Analytics::SetAnalyticsClock(&BenchmarkNow);
    gSession = xelcor::New<AnalyticsSession>(
        reinterpret_cast<OrvexEngine::Analytics::IPlatformInfo*>(xelcor::New<SessionDoubles::FakePlatformInfo>()));
    gSession->Start(System::String::FromUtf8("benchmark"),
                    reinterpret_cast<AnalyticsSession::Bridge*>(xelcor::New<CountingBridge>()), nullptr, nullptr);
    // Every timed call is accepted: the hour's limit is lifted above the run's count.
    gSession->ParseConfig(System::String::FromUtf8(R"({"analytics":{"events":{"custom":{"maxCustomEventsPerHour":)" +
                                                   std::to_string(kEventsPerRun * 100) + "}}}}"));
    return gSession;
}

void SessionCustomEvents(benchmark::State& state)
{
    AnalyticsSession* session = StartedSession();
    CustomEventFixture::Texts& texts = GetTexts();
    if (session->CustomEvent(texts.name, GameParameters(kFirstRound)) != AnalyticsResultCode::Success)
    {
        state.SkipWithError("the session refused the first event");
        return;
    }
    const int32_t expected = CountingBridge::s_LastLength;
    const int64_t eventsBefore = CountingBridge::s_Events;
    const size_t bytesBefore = GC_get_total_bytes();
    int64_t round = kFirstRound;
    for (auto _ : state)
    {
        const AnalyticsResultCode result = session->CustomEvent(texts.name, GameParameters(100 + round++ % 900));
        if (result != AnalyticsResultCode::Success || CountingBridge::s_LastLength != expected)
        {
            state.SkipWithError("an event was refused or its payload not written in full");
            break;
        }
    }
    if (CountingBridge::s_Events - eventsBefore != int64_t(state.iterations()))
        state.SkipWithError("not every call reached the bridge");
    state.counters["heapBytesPerEvent"] =
        static_cast<double>(GC_get_total_bytes() - bytesBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(SessionCustomEvents)->Iterations(kEventsPerRun)->Unit(benchmark::kMicrosecond);

// The event's own dictionary and payload text, with nothing of the session around them: the
// heap bytes the session's figure is compared with.
void EventAloneCustomEvents(benchmark::State& state)
{
    StartedSession();
    CustomEventFixture::Texts& texts = GetTexts();
    const size_t bytesBefore = GC_get_total_bytes();
    int64_t round = kFirstRound;
    int32_t expected = -1;
    for (auto _ : state)
    {
        auto* event = xelcor::New<OrvexEngine::Analytics::CustomEvent>(texts.name);
        event->SetCustomParameters(GameParameters(100 + round++ % 900));
        System::String* payload = event->ToJson();
        if (expected < 0)
            expected = payload->get_Length();
        if (payload->get_Length() != expected)
        {
            state.SkipWithError("a payload was not written in full");
            break;
        }
        benchmark::DoNotOptimize(payload);
    }
    state.counters["heapBytesPerEvent"] =
        static_cast<double>(GC_get_total_bytes() - bytesBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(EventAloneCustomEvents)->Iterations(kEventsPerRun)->Unit(benchmark::kMicrosecond);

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
