// The cloud event service's main-thread and worker costs against plain references: queueing a
// 200-byte event against appending the same string to a vector under a mutex (target: within
// 2x per call), and assembling a 100-event request body against nlohmann-json's dump of the
// same document (target: at most 0.5x).
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/Networking/Cloud/CloudJobScheduler.h"
#include "Runtime/Networking/Cloud/CloudServiceConfig.h"
#include "Runtime/Networking/Cloud/DataDispatcher.h"
#include "Runtime/Networking/Cloud/SessionEventHandler.h"

namespace
{
using namespace OrvexEngine::CloudWebService;

std::string EventText(int index)
{
    std::string text = "{\"name\":\"level_complete\",\"index\":" + std::to_string(index) + ",\"payload\":\"";
    text.append(200 - text.size() - 2, 'x');
    return text + "\"}";
}

// Counts the events of every closed block, so that the run can prove each queued event landed.
class CountingBlockListener : public IDataProducerListener
{
public:
    void OnBlockWritten(EventBlock&) override {}
    void OnBlockClosed(EventBlock& block) override { events += block.events.size(); }
    std::atomic<size_t> events{0};
};

std::string BenchmarkArchiveFolder()
{
    static const std::string folder = [] {
        InstallRuntimeFileSystemHooks();
        const std::string path = std::string("/tmp/cloud-events-benchmark-") + std::to_string(getpid());
        CreateDirectoryRecursive(path);
        return path;
    }();
    return folder;
}

void BM_QueueEvent(benchmark::State& state)
{
    CloudJobScheduler scheduler;
    scheduler.Start();
    SessionEventHandler handler;
    CountingBlockListener listener;
    handler.Initialize(BenchmarkArchiveFolder(), &scheduler);
    handler.SetBlockListener(&listener);
    handler.Start("{\"session\":1}", 1000, 600);
    const std::string text = EventText(1);
    size_t queued = 0;
    for (auto _ : state)
    {
        CloudEvent* event = CloudEvent::Create(text, 0);
        queued += handler.QueueEvent(event) ? 1 : 0;
        event->Release();
    }
    handler.Pause(true);
    scheduler.WaitUntilIdle(120.0);
    if (queued != size_t(state.iterations()) || listener.events.load() != queued)
        state.SkipWithError("an event was not appended");
    scheduler.Stop();
    handler.Shutdown();
    DeletePathIfExists(BenchmarkArchiveFolder(), true);
    CreateDirectoryRecursive(BenchmarkArchiveFolder());
}
BENCHMARK(BM_QueueEvent)->Iterations(100000);

void BM_QueueEventBaseline(benchmark::State& state)
{
    std::mutex mutex;
    std::vector<std::string> events;
    events.reserve(size_t(state.max_iterations));
    const std::string text = EventText(1);
    for (auto _ : state)
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(text);
    }
    if (events.size() != size_t(state.iterations()))
        state.SkipWithError("an event was not appended");
}
BENCHMARK(BM_QueueEventBaseline)->Iterations(100000);

struct HundredEventBlock
{
    HundredEventBlock()
    {
        block.sessionText = "{\"session\":1,\"platform\":\"test\"}";
        nlohmann::json events = nlohmann::json::array();
        for (int i = 0; i < 100; ++i)
        {
            block.events.push_back(CloudEvent::Create(EventText(i), 0));
            events.push_back(nlohmann::json::parse(EventText(i)));
        }
        document = {{"header", nlohmann::json::parse(block.sessionText)}, {"events", events}};
        expectedSize = DataDispatcher::BuildRequestBody(config, block, 100).size();
    }
    EventBlock block;
    CloudServiceConfig config;
    nlohmann::json document;
    size_t expectedSize = 0;
};

void BM_PrepareRequestBody(benchmark::State& state)
{
    static HundredEventBlock fixture;
    size_t wrong = 0;
    for (auto _ : state)
    {
        const std::string body = DataDispatcher::BuildRequestBody(fixture.config, fixture.block, 100);
        wrong += body.size() != fixture.expectedSize;
        benchmark::DoNotOptimize(body.data());
    }
    if (wrong != 0)
        state.SkipWithError("a body was not assembled whole");
}
BENCHMARK(BM_PrepareRequestBody);

void BM_PrepareRequestBodyBaseline(benchmark::State& state)
{
    static HundredEventBlock fixture;
    size_t wrong = 0;
    for (auto _ : state)
    {
        const std::string body = fixture.document.dump();
        // nlohmann orders the members by name: the same bytes in another order.
        wrong += body.size() != fixture.expectedSize;
        benchmark::DoNotOptimize(body.data());
    }
    if (wrong != 0)
        state.SkipWithError("a body was not assembled whole");
}
BENCHMARK(BM_PrepareRequestBodyBaseline);
}  // namespace

BENCHMARK_MAIN();
