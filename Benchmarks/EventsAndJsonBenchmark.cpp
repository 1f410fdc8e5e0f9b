// Persistent events and the JSON codec against their references: a float event with two
// persistent and two runtime listeners against invoking the four delegates directly (target: at
// most 1.5x, no allocation after the first call), and reading and writing a 1 MB analytics-like
// payload against nlohmann-json (target: at most 3x).
#include <algorithm>
#include <string>

#include <benchmark/benchmark.h>
#include <gc/gc.h>
#include <nlohmann/json.hpp>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Events/SerializedEvent.h"
#include "Managed/EngineAPI/Json/JsonCodec.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace EventsBenchmark
{
// Stands in for a script with one float handler. Both invocation benchmarks call Add and end by
// passing total to DoNotOptimize, which keeps the additions from being discarded as unused.
struct Listener : OrvexEngine::MonoBehaviour
{
    float total;
    XELCOR_MANAGED_CLASS();
    void Add(float value) { total += value; }
};

struct VolumeEvent : OrvexEngine::Events::SerializedEvent<float>
{
    XELCOR_MANAGED_CLASS();
};
}

XELCOR_DEFINE_CLASS(EventsBenchmark::Listener, "Benchmark.dll", "EventsBenchmark", "Listener", OrvexEngine::MonoBehaviour)
{
    // This name must stay equal to the m_MethodName that SerializedEventInvoke stores, because a
    // persistent listener holds its method as text and not as a pointer.
    c.Method<&EventsBenchmark::Listener::Add>("Add");
}

XELCOR_DEFINE_CLASS(EventsBenchmark::VolumeEvent, "Benchmark.dll", "EventsBenchmark", "VolumeEvent", OrvexEngine::Events::SerializedEvent<float>)
{
    c.Constructor<&EventsBenchmark::VolumeEvent::_ctor>();
}

namespace
{
using namespace OrvexEngine::Events;
using EventsBenchmark::Listener;
using FloatAction = EventAction<float>;

void StartRuntime()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count, and several benchmarks share the process, so the flag limits initialisation to the
    // first call. Call this before touching managed objects.
    static bool started = false;
    if (!started)
        xelcor_api_init("Benchmark");
    started = true;
}

Listener* NewListener()
{
    auto* listener = reinterpret_cast<Listener*>(xelcor::NewObject(Listener::Class()));
    // No native object is made for this listener; the cached pointer is simply its own address,
    // which makes it non-null.
    listener->m_CachedPtr = listener;
    return listener;
}

// Two persistent listeners (one with the event's value, one with a stored value) and two added by code.
void SerializedEventInvoke(benchmark::State& state)
{
    StartRuntime();
    auto* event = xelcor::New<EventsBenchmark::VolumeEvent>();
    Listener* target = NewListener();
    for (int32_t mode : {0, 4})
    {
        PersistentListener* persistent = PersistentListener::New();
        persistent->m_Target = target;
        persistent->m_MethodName = System::String::FromUtf8("Add");
        persistent->m_Mode = static_cast<ListenerMode>(mode);
        // Both persistent listeners get the stored value, but only the one that ignores the
        // event's argument passes it on. An InvokeWith(1.0f) therefore adds 1 + 0.5 + 1 + 1 = 3.5
        // to total.
        persistent->m_Arguments->m_FloatArgument = 0.5f;
        event->m_PersistentCalls->m_Calls->Add(persistent);
    }
    event->AddListener(FloatAction::Create<&Listener::Add>(target));
    event->AddListener(FloatAction::Create<&Listener::Add>(target));
    // Has to come after the last listener is added and before the byte count is read, so that
    // one-time work enters neither the timing nor the counter.
    event->InvokeWith(1.0f);
    // Managed bytes allocated per invocation after the first, which builds the persistent calls.
    size_t before = GC_get_total_bytes();
    for (auto _ : state)
        event->InvokeWith(1.0f);
    // The collector's total counts bytes ever allocated and does not drop when memory is
    // reclaimed, so a collection during the loop cannot hide allocations. The max keeps the
    // divisor at 1 or more.
    state.counters["heapBytesPerCall"] =
        static_cast<double>(GC_get_total_bytes() - before) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    benchmark::DoNotOptimize(target->total);
}
BENCHMARK(SerializedEventInvoke);

void DirectDelegateInvoke(benchmark::State& state)
{
    StartRuntime();
    Listener* target = NewListener();
    // Four separate delegates on one listener mirror the event's four calls. They are created
    // before the loop, so only Invoke is timed.
    FloatAction* actions[4];
    // The reference to the pointer makes the assignment fill the array's slots; a plain copy would
    // leave them unset.
    for (FloatAction*& action : actions)
        action = FloatAction::Create<&Listener::Add>(target);
    for (auto _ : state)
        for (FloatAction* action : actions)
            action->Invoke(1.0f);
    benchmark::DoNotOptimize(target->total);
}
BENCHMARK(DirectDelegateInvoke);

// About 1 MB of events as the analytics client sends them.
nlohmann::ordered_json AnalyticsPayload()
{
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    // Each size test dumps the whole array, so it runs only between batches of 200 and the text
    // may overshoot by part of a batch. Both loops advance i: the first batch uses 0 to 199, the
    // second starts at 201.
    for (int i = 0; events.dump().size() < 1000000 && i < 100000; i += 1)
    {
        // The fields vary the work: integers, fractions ending in .5, alternating booleans, and a
        // tag with a two-byte UTF-8 character and a newline that JSON must escape.
        for (int j = 0; j < 200; ++j, ++i)
            events.push_back({{"type", "custom"},
                              {"name", "level_complete"},
                              {"ts", 1700000000000LL + i},
                              {"params", {{"level", i % 50}, {"score", 1234.5 + i}, {"won", i % 2 == 0}, {"tag", "caf\xC3\xA9\n"}}}});
    }
    // Lists made up of pairs that begin with a string become JSON objects, and the ordered type
    // keeps their keys in the order written here.
    return {{"session", "3f2a9c1e-0000-4000-8000-00000000abcd"}, {"events", events}};
}

const std::string& PayloadText()
{
    // Built on first use and then kept, so the readers and writers all work from identical text.
    static const std::string text = AnalyticsPayload().dump();
    return text;
}

void JsonReadCodec(benchmark::State& state)
{
    StartRuntime();
    // Converted once, outside the loop, so the timing covers parsing alone.
    System::String* text = System::String::FromUtf8(PayloadText());
    for (auto _ : state)
    {
        // A fresh pointer for each pass leaves the previous result to the collector, whose work is
        // then part of the measured time.
        System::Object* value = nullptr;
        benchmark::DoNotOptimize(OrvexEngine::Json::JsonCodec::TryParse(text, &value));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PayloadText().size()));
}
BENCHMARK(JsonReadCodec)->Unit(benchmark::kMillisecond);

void JsonReadPeer(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(PayloadText()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PayloadText().size()));
}
BENCHMARK(JsonReadPeer)->Unit(benchmark::kMillisecond);

void JsonWriteCodec(benchmark::State& state)
{
    StartRuntime();
    System::Object* value = nullptr;
    OrvexEngine::Json::JsonCodec::TryParse(System::String::FromUtf8(PayloadText()), &value);
    // Collections and managed bytes per text written: the collector's share of the wall time.
    int64_t collectionsBefore = xelcor::CollectionCount();
    // Read after the parse above, so that its allocations are not charged to Serialize.
    size_t bytesBefore = GC_get_total_bytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(OrvexEngine::Json::JsonCodec::Serialize(value));
    double calls = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["collectionsPerCall"] = static_cast<double>(xelcor::CollectionCount() - collectionsBefore) / calls;
    state.counters["heapBytesPerCall"] = static_cast<double>(GC_get_total_bytes() - bytesBefore) / calls;
    // Uses the payload's UTF-8 size, not the length of the codec's output, so that the throughput
    // is on the same basis as the peer's.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PayloadText().size()));
}
BENCHMARK(JsonWriteCodec)->Unit(benchmark::kMillisecond);

void JsonWritePeer(benchmark::State& state)
{
    // Parsed ahead of the loop, as in JsonWriteCodec, so that only writing is timed.
    nlohmann::ordered_json value = nlohmann::ordered_json::parse(PayloadText());
    for (auto _ : state)
        benchmark::DoNotOptimize(value.dump());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PayloadText().size()));
}
BENCHMARK(JsonWritePeer)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
