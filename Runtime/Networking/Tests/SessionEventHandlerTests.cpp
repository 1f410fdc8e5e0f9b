// Batching queued events into blocks on the cloud worker, and the worker itself.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Jobs/JobScheduler.h"
#include "Runtime/CoreServices/Threads/Thread.h"
#include "Runtime/Networking/Cloud/CloudJobScheduler.h"
#include "Runtime/Networking/Cloud/CompactJson.h"
#include "Runtime/Networking/Cloud/SessionEventHandler.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
using namespace OrvexEngine::CloudWebService;

const bool gSessionHandlerFileSystemHooks = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();

// A copy of the block's state at the moment of the callback. The blocks themselves go on changing,
// so a test could not read these values from them later.
struct BlockSeen
{
    std::string what;
    uint64_t identifier;
    size_t events;
    std::string eventsFile;
};

// Records what the batching tells about blocks; optionally keeps every closed block.
class RecordingBlockListener : public IDataProducerListener
{
public:
    void OnBlockWritten(EventBlock& block) override { Record("written", block); }
    void OnBlockClosed(EventBlock& block) override
    {
        Record("closed", block);
        if (takeBlocks)
            block.takenByDispatcher = true;
    }

    std::vector<BlockSeen> seen;
    // When set, each closed block is marked as taken, as a dispatcher would do, and its slot stays
    // in use.
    bool takeBlocks = false;

private:
    // Reads the events file from disk during the callback, so the record shows what had been
    // written by then and not what the block holds in memory.
    void Record(const char* what, EventBlock& block)
    {
        std::string eventsFile;
        ReadStringFromFile(eventsFile, block.Path() + "/e");
        seen.push_back({what, block.identifier, block.events.size(), eventsFile});
    }
};

class SessionEventHandlerTest : public testing::Test
{
protected:
    // The scheduler starts first, since the handler is initialized with it.
    void SetUp() override
    {
        ASSERT_TRUE(scheduler.Start());
        ASSERT_TRUE(handler.Initialize(folder.Path(), &scheduler));
        handler.SetBlockListener(&listener);
    }
    void TearDown() override
    {
        // The worker stops before the handler shuts down, so no batching job runs on a handler
        // that is being taken apart.
        scheduler.Stop();
        handler.Shutdown();
    }

    // Gives up the test's own reference whether or not the event was queued. A refused event has
    // no other reference and ends here; a queued one lives on through the handler.
    bool Queue(const std::string& text, uint32_t flags = 0)
    {
        CloudEvent* event = CloudEvent::Create(text, flags);
        const bool queued = handler.QueueEvent(event);
        event->Release();
        return queued;
    }
    // Batching runs on the worker, so tests drain before they read the listener or a block. A
    // timeout is recorded as a failure but leaves only this helper; the calling test goes on.
    void Drain() { ASSERT_TRUE(scheduler.WaitUntilIdle(10.0)); }
    std::vector<std::string> SeenKinds() const
    {
        std::vector<std::string> kinds;
        for (const BlockSeen& seen : listener.seen)
            kinds.push_back(seen.what + " " + std::to_string(seen.events));
        return kinds;
    }

    TemporaryFolder folder;
    CloudJobScheduler scheduler;
    SessionEventHandler handler;
    RecordingBlockListener listener;
};

using Kinds = std::vector<std::string>;

TEST(CloudJobSchedulerTest, OneBelowNormalWorkerRunsTheJobsInTurn)
{
    CloudJobScheduler scheduler;
    EXPECT_FALSE(scheduler.Stop());
    EXPECT_FALSE(scheduler.ScheduleJob([](void*) {}, nullptr));
    ASSERT_TRUE(scheduler.Start());
    EXPECT_FALSE(scheduler.Start());
    JobScheduler* jobs = scheduler.GetJobScheduler();
    EXPECT_STREQ(jobs->GetName(), "CloudJobScheduler");
    ASSERT_EQ(jobs->GetWorkerCount(), 1u);
    EXPECT_STREQ(jobs->GetWorker(0)->GetName(), "Worker Thread");
    EXPECT_EQ(jobs->GetWorker(0)->GetPriority(), 1);

    // No lock guards these members: one worker runs the jobs one after another, so 200 jobs leave
    // exactly 0 to 199. The test reads them only after the scheduler is idle.
    struct Order
    {
        std::vector<int> ran;
        int next = 0;
    } order;
    constexpr int kJobs = 200;
    for (int i = 0; i < kJobs; ++i)
        ASSERT_TRUE(scheduler.ScheduleJob(
            [](void* data) {
                Order* o = static_cast<Order*>(data);
                o->ran.push_back(o->next++);
            },
            &order));
    ASSERT_TRUE(scheduler.WaitUntilIdle(10.0));
    ASSERT_EQ(order.ran.size(), size_t(kJobs));
    for (int i = 0; i < kJobs; ++i)
        EXPECT_EQ(order.ran[size_t(i)], i);
    EXPECT_TRUE(scheduler.Stop());
    EXPECT_FALSE(scheduler.IsStarted());
}

TEST_F(SessionEventHandlerTest, StatesAllowOnlyTheirCalls)
{
    SessionEventHandler fresh;
    EXPECT_FALSE(fresh.Start("{}", 3, 60));
    CloudEvent* refused = CloudEvent::Create("{}", 0);
    EXPECT_FALSE(fresh.QueueEvent(refused));
    // A refusal must not keep a reference: the count is still 1, the test's own, and the Release
    // below is the last one.
    EXPECT_EQ(refused->referenceCount.load(), 1);
    refused->Release();
    EXPECT_FALSE(fresh.Shutdown());

    EXPECT_FALSE(handler.Initialize(folder.Path(), &scheduler));
    EXPECT_EQ(handler.GetState(), SessionEventHandler::kStopped);
    EXPECT_FALSE(Queue("{}"));
    EXPECT_FALSE(handler.Pause(false));
    EXPECT_FALSE(handler.Stop());
    ASSERT_TRUE(handler.Start("{\"s\":1}", 3, 60));
    // Starting a running handler is no error and returns true, while a second Pause or Stop
    // returns false.
    EXPECT_TRUE(handler.Start("{\"other\":1}", 9, 1));
    EXPECT_TRUE(handler.Pause(false));
    EXPECT_FALSE(handler.Pause(false));
    // A paused handler still takes events; only a stopped or uninitialized one refuses them.
    EXPECT_TRUE(Queue("{}"));
    EXPECT_TRUE(handler.Stop());
    EXPECT_FALSE(handler.Stop());
    Drain();
}

TEST_F(SessionEventHandlerTest, TheCountClosesABlockAndTheNextEventOpensANewOne)
{
    ASSERT_TRUE(handler.Start("{\"s\":1}", 3, 60));
    // With a limit of 3, events 1 to 3 fill and close the first block, and event 4 opens another,
    // which stays open with one event.
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(Queue("{\"n\":" + std::to_string(i) + "}"));
    Drain();
    ASSERT_EQ(SeenKinds(), (Kinds{"closed 3"}));
    EXPECT_EQ(listener.seen[0].eventsFile, "{\"n\":1}\n{\"n\":2}\n{\"n\":3}\n");
    const int current = handler.GetCurrentBlockIndex();
    ASSERT_NE(current, kNoCurrentBlock);
    EXPECT_EQ(handler.GetBlock(current).events.size(), 1u);
    EXPECT_NE(handler.GetBlock(current).identifier, listener.seen[0].identifier);
    EXPECT_EQ(handler.GetBlock(current).sessionText, "{\"s\":1}");
}

TEST_F(SessionEventHandlerTest, WithoutARoomForMoreEveryEventClosesItsBlock)
{
    // The limit does not keep an event out: with 0, each event is still added and then closes its
    // block, so blocks hold one event and never none.
    ASSERT_TRUE(handler.Start("{}", 0, 60));
    ASSERT_TRUE(Queue("{\"a\":1}"));
    ASSERT_TRUE(Queue("{\"b\":2}"));
    Drain();
    EXPECT_EQ(SeenKinds(), (Kinds{"closed 1", "closed 1"}));
    EXPECT_EQ(handler.GetCurrentBlockIndex(), kNoCurrentBlock);
    // Two blocks made within one second differ by the process-wide counter.
    const uint64_t first = listener.seen[0].identifier, second = listener.seen[1].identifier;
    // The identifier's last five decimal digits hold the counter, so equal quotients mean the same
    // second. If the second changed between the two blocks, there is nothing to compare.
    if (first / 100000 == second / 100000)
    {
        // The remainder also covers the counter's wrap: from 65535 to 0 the unsigned difference is
        // still 1 modulo 65536.
        EXPECT_EQ((second - first) % 65536, 1u);
    }
}

TEST_F(SessionEventHandlerTest, EventFlagsCloseOrWriteThroughTheBlock)
{
    ASSERT_TRUE(handler.Start("{}", 10, 60));
    // The limit is 10, so only the flag can have closed this block after one event.
    ASSERT_TRUE(Queue("{\"first\":1}", kCloudEventCloseBlock));
    Drain();
    EXPECT_EQ(SeenKinds(), (Kinds{"closed 1"}));

    listener.seen.clear();
    ASSERT_TRUE(Queue("{\"w\":1}", kCloudEventWriteThrough));
    ASSERT_TRUE(Queue("{\"w\":2}", kCloudEventWriteThrough));
    Drain();
    // Only the first write of a block is announced; the second still reaches the disk.
    ASSERT_EQ(SeenKinds(), (Kinds{"written 1"}));
    // The listener's copy dates from the first write and holds one line. The block is still open,
    // so the second line has to be read from its folder.
    EXPECT_EQ(listener.seen[0].eventsFile, "(2){\"w\":1}\n");
    const EventBlock& open = handler.GetBlock(handler.GetCurrentBlockIndex());
    std::string onDisk;
    ReadStringFromFile(onDisk, open.Path() + "/e");
    EXPECT_EQ(onDisk, "(2){\"w\":1}\n(2){\"w\":2}\n");
}

TEST_F(SessionEventHandlerTest, PauseClosesTheBlockOnlyWhenAskedToFlush)
{
    ASSERT_TRUE(handler.Start("{}", 10, 60));
    ASSERT_TRUE(Queue("{\"a\":1}"));
    ASSERT_TRUE(handler.Pause(false));
    Drain();
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_NE(handler.GetCurrentBlockIndex(), kNoCurrentBlock);

    // Starting again after a pause goes on with the block left open: the flush below closes it
    // with the one event queued before the pause.
    ASSERT_TRUE(handler.Start("{}", 10, 60));
    ASSERT_TRUE(handler.Pause(true));
    Drain();
    EXPECT_EQ(SeenKinds(), (Kinds{"closed 1"}));
    EXPECT_EQ(handler.GetCurrentBlockIndex(), kNoCurrentBlock);
}

TEST_F(SessionEventHandlerTest, StopRefusesNewEventsAndTheLastQueuedOneClosesTheBlock)
{
    ASSERT_TRUE(handler.Start("{}", 100, 60));
    // Hold the worker so that the events are still queued when Stop comes.
    std::atomic<bool> release{false};
    scheduler.ScheduleJob(
        [](void* data) {
            while (!static_cast<std::atomic<bool>*>(data)->load())
                Thread::SleepSeconds(0.001);
        },
        &release);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Queue("{\"n\":" + std::to_string(i) + "}"));
    ASSERT_TRUE(handler.Stop());
    EXPECT_FALSE(Queue("{\"late\":1}"));
    // Must come before Drain, which would otherwise wait its full 10 seconds for a job that cannot
    // end.
    release.store(true);
    Drain();
    EXPECT_EQ(handler.GetCurrentBlockIndex(), kNoCurrentBlock);
    // Stopped: the block is archived, not offered for sending.
    EXPECT_TRUE(listener.seen.empty());
    FileEntryInfoList entries;
    ASSERT_TRUE(GetFileSystem()->Enumerate(folder.Path().c_str(), entries, false, 0));
    // One entry in the folder means that all three events share a single archived block.
    ASSERT_EQ(entries.size(), 1u);
    std::string archived;
    ReadStringFromFile(archived, std::string(entries[0].path) + "/e");
    EXPECT_EQ(archived, "{\"n\":0}\n{\"n\":1}\n{\"n\":2}\n");
}

TEST_F(SessionEventHandlerTest, StopWithNothingPendingClosesTheOpenBlockOnTheWorker)
{
    ASSERT_TRUE(handler.Start("{}", 100, 60));
    ASSERT_TRUE(Queue("{\"a\":1}"));
    Drain();
    // Here no queued event is left to close the block, so Stop has to hand that to the worker
    // itself, and the second Drain waits for it.
    ASSERT_TRUE(handler.Stop());
    Drain();
    EXPECT_EQ(handler.GetCurrentBlockIndex(), kNoCurrentBlock);
    EXPECT_TRUE(listener.seen.empty());
}

TEST_F(SessionEventHandlerTest, AFifthBlockWhileFourAreTakenDropsTheEvent)
{
    listener.takeBlocks = true;
    // With a limit of 1 each event closes its block, and the listener takes it, so four events use
    // up the four blocks. Queue still accepts the fifth, because it is dropped only later on the
    // worker.
    ASSERT_TRUE(handler.Start("{}", 1, 60));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Queue("{\"n\":" + std::to_string(i) + "}"));
    Drain();
    EXPECT_EQ(SeenKinds(), (Kinds{"closed 1", "closed 1", "closed 1", "closed 1"}));
    EXPECT_EQ(handler.GetCurrentBlockIndex(), kNoCurrentBlock);
    // Nothing dispatches the taken blocks here, so the test resets them itself before TearDown.
    for (int i = 0; i < kEventBlockCount; ++i)
        handler.GetBlock(i).Reset();
}

TEST_F(SessionEventHandlerTest, EventTextsAreCheckedAndStoredCompactly)
{
    LogCapture log;
    ASSERT_TRUE(handler.Start("{}", 100, 60));
    const struct
    {
        const char* text;
        uint32_t flags;
    } kEvents[] = {
        {"{ \"a\" : [1, 2],\n \"b\":\"x y\" }", 0},
        {"not json", 0},
        {"{\"a\":1} trailing", 0},
        {"", 0},
        {"(12)", 0},
        {"\"(5)text\"", 0},
    };
    // Queue returns true even for bad texts; the check comes later and shows only in the log. Of
    // the six, "not json", the trailing text and "(12)" are dropped.
    for (const auto& event : kEvents)
        ASSERT_TRUE(Queue(event.text, event.flags));
    ASSERT_TRUE(handler.Pause(true));
    Drain();
    ASSERT_EQ(listener.seen.size(), 1u);
    // The empty text is kept (it is left out of a body later); "(12)" is no JSON value.
    EXPECT_EQ(listener.seen[0].eventsFile, "{\"a\":[1,2],\"b\":\"x y\"}\n\n\"(5)text\"\n");
    EXPECT_EQ(log.CountOf("Cloud event dropped: its text is not a JSON value"), 3u);
}

TEST_F(SessionEventHandlerTest, TheTimedFlushClosesAfterWholeSecondsOfTheClock)
{
    ScopedManualClock clock(1);
    // With a 1/1 timebase the clock's ticks are nanoseconds, so the steps below can be read as
    // time.
    ScopedTimebase timebase(1, 1);
    ASSERT_TRUE(handler.Start("{}", 100, 2));
    ASSERT_TRUE(Queue("{\"a\":1}"));
    Drain();
    handler.TimedFlushCheck();  // the timer starts when the main thread first sees the block
    // 1.999 seconds is still under the interval of 2, so nothing closes; the further 1000000 ns
    // reach exactly 2 seconds, which is enough.
    clock.Advance(1999000000);
    handler.TimedFlushCheck();
    Drain();
    EXPECT_TRUE(listener.seen.empty());
    clock.Advance(1000000);
    handler.TimedFlushCheck();
    Drain();
    EXPECT_EQ(SeenKinds(), (Kinds{"closed 1"}));
}

TEST(CompactJsonTest, AcceptsOneValueAndDropsOnlyTheSpaceBetweenTokens)
{
    const struct
    {
        const char* text;
        const char* compact;  // null: refused
    } kCases[] = {
        {" { \"k\" : \"a b\\n\" , \"n\" : -1.5e+3 } ", "{\"k\":\"a b\\n\",\"n\":-1.5e+3}"},
        {"[ ]", "[]"},
        {"[true,false,null]", "[true,false,null]"},
        {"\"\\u00e9\"", "\"\\u00e9\""},
        {"{\"a\":1}{\"b\":2}", nullptr},
        {"\"raw\nbreak\"", nullptr},
        {"01", nullptr},
        {"[1,]", nullptr},
        {"{\"a\"}", nullptr},
        {"\"\\x\"", nullptr},
        {"\"\\", nullptr},
        {"tru", nullptr},
        {"", nullptr},
    };
    for (const auto& c : kCases)
    {
        std::string out = "untouched";
        const bool accepted = CompactJsonText(c.text, out);
        EXPECT_EQ(accepted, c.compact != nullptr) << c.text;
        // The output is compared only for accepted texts; after a refusal its content is not part
        // of the check.
        if (c.compact != nullptr)
            EXPECT_EQ(out, c.compact) << c.text;
    }
    // 600 nested arrays are well-formed JSON, so it is the depth that gets this text refused.
    std::string deep(600, '[');
    deep += std::string(600, ']');
    std::string out;
    EXPECT_FALSE(CompactJsonText(deep, out));
}
}  // namespace
