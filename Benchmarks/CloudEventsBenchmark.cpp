// The cloud event service's main-thread and worker costs against plain references: queueing a
// 200-byte event against appending the same string to a vector under a mutex (target: within
// 2x per call); posting 10,000 events in blocks of 100 end to end to a local server against
// libcurl posting the same 100 bodies over one reused handle (target: within 1.5x wall time);
// and assembling a 100-event request body against nlohmann-json's dump of the same document
// (target: at most 0.5x).
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "Classes/Orvex/WWWConnection.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/Networking/Cloud/WWWRestClient.h"
#include "Runtime/PlatformIOS/MonotonicClock.h"
#include "Tests/Support/HttpTestServer.h"

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/Networking/Cloud/CloudJobScheduler.h"
#include "Runtime/Networking/Cloud/CloudServiceConfig.h"
#include "Runtime/Networking/Cloud/DataDispatcher.h"
#include "Runtime/Networking/Cloud/SessionEventHandler.h"

namespace
{
using namespace OrvexEngine::CloudWebService;

// Pads an event to exactly 200 bytes whatever its index, so that every benchmark handles payloads
// of one size.
std::string EventText(int index)
{
    std::string text = "{\"name\":\"level_complete\",\"index\":" + std::to_string(index) + ",\"payload\":\"";
    // For index 1 the text so far is 46 bytes, so 152 fillers and the 2 closing characters make
    // 200. The subtraction is unsigned: a longer name must still leave the sum under 198, or it
    // wraps to a huge count.
    text.append(200 - text.size() - 2, 'x');
    return text + "\"}";
}

// Counts the events of every closed block, so that the run can prove each queued event landed.
class CountingBlockListener : public IDataProducerListener
{
public:
    void OnBlockWritten(EventBlock&) override {}
    void OnBlockClosed(EventBlock& block) override { events += block.events.size(); }
    // Atomic, so the count may grow on another thread than the one that reads it.
    std::atomic<size_t> events{0};
};

std::string BenchmarkArchiveFolder()
{
    // The folder is created on the first call only; later calls just return the path. Code that
    // deletes it has to create it again itself. The process id keeps runs side by side apart.
    static const std::string folder = [] {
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
        // Creating and releasing the event are inside the timed loop, so the figure covers them as
        // well as the queueing.
        CloudEvent* event = CloudEvent::Create(text, 0);
        queued += handler.QueueEvent(event) ? 1 : 0;
        event->Release();
    }
    // The listener counts events only when their block closes, so the comparison below needs the
    // last, partly filled block closed and the scheduler's work finished first.
    handler.Pause(true);
    scheduler.WaitUntilIdle(120.0);
    if (queued != size_t(state.iterations()) || listener.events.load() != queued)
        state.SkipWithError("an event was not appended");
    scheduler.Stop();
    handler.Shutdown();
    DeletePathIfExists(BenchmarkArchiveFolder(), true);
    // The end-to-end benchmark uses the same path and must find it present but empty of this run's
    // events.
    CreateDirectoryRecursive(BenchmarkArchiveFolder());
}
BENCHMARK(BM_QueueEvent)->Iterations(100000);

void BM_QueueEventBaseline(benchmark::State& state)
{
    std::mutex mutex;
    std::vector<std::string> events;
    // Reserving up front keeps the vector's regrowth out of the timing; the 200-byte string copy
    // stays in.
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

// Holds the same 100 events twice: as a block for the engine and as a parsed document for
// nlohmann, so that neither side is timed building its input.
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
        // Each inner pair starts with a string, so nlohmann reads the braces as an object with two
        // members, not as an array of arrays.
        document = {{"header", nlohmann::json::parse(block.sessionText)}, {"events", events}};
        // The engine's own body sets the size both benchmarks check against. The baseline can
        // match it because dump() without an indent writes no whitespace, and neither do the
        // session and event texts here.
        expectedSize = DataDispatcher::BuildRequestBody(config, block, 100).size();
    }
    EventBlock block;
    CloudServiceConfig config;
    nlohmann::json document;
    size_t expectedSize = 0;
};

void BM_PrepareRequestBody(benchmark::State& state)
{
    // Static, because the library may call this function several times while it settles on an
    // iteration count; the fixture is built once, before the timed loop.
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
void AnswerAccepted(const HttpTestRequest&, HttpTestConnection& connection)
{
    // The zero length tells the client the answer is complete, so it need not wait for a close and
    // can reuse the connection.
    connection.Write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
}

HttpTestServer& CollectionServer()
{
    // One server lives for the whole run: the requests it recorded in the engine's benchmark are
    // what the curl baseline posts again.
    static HttpTestServer server(&AnswerAccepted);
    return server;
}

constexpr int kPostedEvents = 10000;
constexpr size_t kPostedRequests = 100;

void BM_PostEventsEndToEnd(benchmark::State& state)
{
    for (auto _ : state)
    {
        // The server's count runs on across benchmarks, so progress is measured from here.
        const size_t before = CollectionServer().RequestCount();
        // Declared first and so destroyed last, after the handler and the dispatcher that were
        // given its address.
        CloudJobScheduler scheduler;
        scheduler.Start();
        SessionEventHandler events;
        WWWRestClient client;
        DataDispatcher dispatcher(client);
        CloudServiceConfig config;
        config.url = CollectionServer().Url("/collect");
        config.maxEventsPerRequest = 100;
        config.maxContinuousRequests = 0;
        events.Initialize(BenchmarkArchiveFolder(), &scheduler);
        static char ioBuffer[2048];
        dispatcher.Initialize(BenchmarkArchiveFolder(), ioBuffer, sizeof(ioBuffer), &scheduler);
        // Connected before any event is queued, so that no block can close without the dispatcher
        // hearing of it.
        events.SetBlockListener(&dispatcher);
        dispatcher.Start(&config);
        events.Start("{\"session\":1}", 100, 600);
        const std::string text = EventText(1);
        for (int i = 0; i < kPostedEvents; ++i)
        {
            CloudEvent* event = CloudEvent::Create(text, 0);
            events.QueueEvent(event);
            event->Release();
        }
        // The main thread's frames poll the requests until the last block went out.
        const double deadline = GetMonotonicSeconds() + 120.0;
        // A request arriving at the server does not mean its answer was handled, so the loop also
        // waits for the dispatcher to be idle. The deadline turns a stall into a reported error.
        while ((CollectionServer().RequestCount() - before < kPostedRequests || !dispatcher.IsIdle()) &&
               GetMonotonicSeconds() < deadline)
            dispatcher.PerFrameUpdate();
        // Testing for equality also catches a block posted twice: 101 requests fail just as 99 do.
        if (CollectionServer().RequestCount() - before != kPostedRequests)
            state.SkipWithError("not every block was posted once");
        events.Stop();
        dispatcher.Stop();
        scheduler.Stop();
        events.Shutdown();
        dispatcher.Shutdown();
    }
}
// Real time, because much of the work is waiting or runs on other threads, which the main thread's
// CPU time would miss.
BENCHMARK(BM_PostEventsEndToEnd)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

size_t DiscardCurlBody(char*, size_t size, size_t count, void*)
{
    // Curl takes any other return value as a failed write and aborts the transfer.
    return size * count;
}

// Depends on the engine's benchmark having run earlier in the same process, which the registration
// order gives; filtered to run alone, it reports an error.
void BM_PostEventsCurlBaseline(benchmark::State& state)
{
    std::vector<std::string> bodies;
    for (const HttpTestRequest& request : CollectionServer().Requests())
        if (request.target == "/collect" && bodies.size() < kPostedRequests)
            bodies.push_back(request.body);
    if (bodies.size() != kPostedRequests)
    {
        state.SkipWithError("the engine's run left no bodies to post");
        return;
    }
    // A separate target keeps these posts apart from the engine's recorded "/collect" requests.
    const std::string url = CollectionServer().Url("/baseline");
    for (auto _ : state)
    {
        CURL* curl = curl_easy_init();
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DiscardCurlBody);
        size_t accepted = 0;
        for (const std::string& body : bodies)
        {
            // Curl keeps only the pointer, so the body must outlive the perform call; the explicit
            // size saves it from searching for a terminator.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
            long status = 0;
            // Perform succeeds on any complete HTTP answer, even an error status, so the status is
            // checked as well.
            if (curl_easy_perform(curl) == CURLE_OK &&
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200)
                ++accepted;
        }
        // Curl does not copy the header list, so it is freed only after the last post.
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        if (accepted != kPostedRequests)
            state.SkipWithError("a body was not accepted");
    }
}
BENCHMARK(BM_PostEventsCurlBaseline)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    // The archive folder is the engine's file system's: it has to exist before start-up ends.
    InstallRuntimeFileSystemHooks();
    RuntimeInitialize();
    InstallWWWConnectionFunctions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DeletePathIfExists(BenchmarkArchiveFolder(), true);
    return 0;
}
