// Posting event blocks: bodies and their headers, retries and waits, the pause after a run of
// requests, and the archive scan.

#include <sys/stat.h>
#include <utime.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/FileSystem/LocalFileSystemiPhone.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Utilities/SpookyHash.h"
#include "Runtime/Networking/Cloud/CloudJobScheduler.h"
#include "Runtime/Networking/Cloud/DataDispatcher.h"
#include "Runtime/Networking/Cloud/SessionEventHandler.h"
#include "Runtime/Networking/Cloud/WWWRestClient.h"
#include "Runtime/Networking/Tests/ScriptedTransfers.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
using namespace OrvexEngine::CloudWebService;

// Initialising this constant runs the lambda before main, so the file system functions work by the
// time the first fixture is set up. The returned value only gives the constant something to hold.
const bool gDispatcherFileSystemHooks = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();

// Recomputes the expected data_block_id independently of the dispatcher: the 128-bit hash of the
// body with both seeds zero, printed as 32 lowercase digits in the order the bytes lie in memory.
std::string HexOfSpookyHash(const std::string& body)
{
    uint64_t words[2] = {0, 0};
    SpookyHash::Hash128(body.data(), body.size(), &words[0], &words[1]);
    char text[33];
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(words);
    // Each call writes two digits and a terminator, and the next call overwrites that terminator.
    // The last one lands in text[32], which is why the buffer has 33 characters.
    for (int i = 0; i < 16; ++i)
        std::snprintf(text + 2 * i, 3, "%02x", bytes[i]);
    return text;
}

// Each block is stored as a folder of its own, so the number of folders found here is the number
// of blocks still on disk.
std::vector<std::string> SubFolders(const std::string& path)
{
    FileEntryInfoList entries;
    GetFileSystem()->Enumerate(path.c_str(), entries, false, kEnumerateSkipFiles);
    std::vector<std::string> names;
    for (const FileEntryInfo& entry : entries)
        names.push_back(entry.path);
    return names;
}

// Joins a real event handler and a real dispatcher through one temporary folder and one scheduler,
// while the tests play the server. The dispatcher is declared last and so destroyed first, before
// the client, scheduler and buffer it was given.
class DataDispatcherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        config.url = "http://127.0.0.1:9/collect";
        // The scheduler has to run first, because both the event handler and the dispatcher are
        // given it when they are initialised.
        ASSERT_TRUE(scheduler.Start());
        ASSERT_TRUE(events.Initialize(folder.Path(), &scheduler));
        ASSERT_TRUE(dispatcher.Initialize(folder.Path(), buffer, sizeof(buffer), &scheduler));
        // From here on the dispatcher hears of the blocks the event handler writes; without this
        // link it would learn of them only by scanning the folder.
        events.SetBlockListener(&dispatcher);
    }
    void TearDown() override
    {
        // The producer stops before the consumer, and the jobs they leave are drained while the
        // scheduler still runs. The scripted transfers are cleared last, so that the next test
        // counts its requests from zero.
        events.Stop();
        dispatcher.Stop();
        Drain();
        scheduler.Stop();
        ClearScriptedTransfers();
    }

    void StartBoth(const std::string& session, int32_t eventsPerBlock)
    {
        // The dispatcher keeps using the config it is pointed at: the retry test changes the
        // intervals while it runs and expects them to take effect.
        ASSERT_TRUE(dispatcher.Start(&config));
        ASSERT_TRUE(events.Start(session, eventsPerBlock, 600));
        Drain();
    }
    void Queue(const std::string& text)
    {
        CloudEvent* event = CloudEvent::Create(text, 0);
        ASSERT_TRUE(events.QueueEvent(event));
        // Gives up the reference from Create. The event's text still turns up in later request
        // bodies, so the handler has to hold its own reference.
        event->Release();
    }
    void Drain() { ASSERT_TRUE(scheduler.WaitUntilIdle(10.0)); }
    size_t Requests() const { return ScriptedTransfers().size(); }
    ScriptedWWW& Request(size_t index) { return *ScriptedTransfers()[index]; }
    const std::string& Header(size_t index, const char* name) { return Request(index).m_Headers[name]; }
    // Answers the newest request and lets the frame and the worker act on it.
    void Answer(int status)
    {
        // At least one request must have been made, as Requests() - 1 wraps around at zero.
        Request(Requests() - 1).Answer(status, "");
        dispatcher.PerFrameUpdate();
        Drain();
    }
    void Frame(double seconds)
    {
        // Seconds become nanoseconds, so 4.5 advances the clock by 4,500,000,000. The clock moves
        // before the update, so that this frame already sees a wait that has run out.
        clock.Advance(uint64_t(seconds * 1e9));
        dispatcher.PerFrameUpdate();
        Drain();
    }

    // Time stands still unless a test moves it, so waits of a minute pass at once and their exact
    // limits can be checked.
    ScopedManualClock clock{1};
    ScopedTimebase timebase{1, 1};
    TemporaryFolder folder;
    char buffer[2048];
    CloudServiceConfig config;
    CloudJobScheduler scheduler;
    SessionEventHandler events;
    WWWRestClient client;
    DataDispatcher dispatcher{client};
};

// Five events fill one block, and at two events a request they go out as 2, 2 and 1. The next
// request appears only after the one before it has succeeded.
TEST_F(DataDispatcherTest, ABlockGoesOutInRequestsOfTheConfiguredSize)
{
    config.maxEventsPerRequest = 2;
    StartBoth("{\"session\":7}", 5);
    for (int i = 1; i <= 5; ++i)
        Queue("{\"e\":" + std::to_string(i) + "}");
    Drain();
    ASSERT_EQ(Requests(), 1u);
    Answer(200);
    ASSERT_EQ(Requests(), 2u);
    // 204 counts as success just like 200, so the third request follows.
    Answer(204);
    ASSERT_EQ(Requests(), 3u);
    Answer(200);
    ASSERT_EQ(Requests(), 3u);

    const char* kCounts[] = {"2", "2", "1"};
    // This header counts the requests of an unbroken run from 1, while data_retry_count counts the
    // attempts at one body and so stays at 1 here.
    const char* kContinuous[] = {"1", "2", "3"};
    const char* kBodies[] = {
        "{\"header\":{\"session\":7},\"events\":[{\"e\":1},{\"e\":2}]}",
        "{\"header\":{\"session\":7},\"events\":[{\"e\":3},{\"e\":4}]}",
        "{\"header\":{\"session\":7},\"events\":[{\"e\":5}]}",
    };
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Request(i).m_URL, config.url);
        EXPECT_EQ(Request(i).m_Body, kBodies[i]) << i;
        EXPECT_NO_THROW(nlohmann::json::parse(Request(i).m_Body));
        EXPECT_EQ(Header(i, "event_count"), kCounts[i]);
        EXPECT_EQ(Header(i, "continuous_request"), kContinuous[i]);
        EXPECT_EQ(Header(i, "data_retry_count"), "1");
        EXPECT_EQ(Header(i, "expired_session_dropped"), "0");
        EXPECT_EQ(Header(i, "Accept"), "*/*");
        EXPECT_EQ(Header(i, "Content-Type"), "application/json");
        EXPECT_EQ(Header(i, "data_block_id"), HexOfSpookyHash(Request(i).m_Body));
    }
    // The block's folder is removed once its last event has been accepted.
    EXPECT_TRUE(SubFolders(folder.Path()).empty());
    EXPECT_TRUE(dispatcher.IsIdle());
}

TEST_F(DataDispatcherTest, AFailedRequestIsSentAgainAfterTheWaitWithTheSameBody)
{
    config.retryIntervals = {5};
    StartBoth("{}", 1);
    Queue("{\"e\":1}");
    Drain();
    ASSERT_EQ(Requests(), 1u);
    Answer(500);
    EXPECT_EQ(dispatcher.GetWaitSeconds(), 5);
    // The block stays on disk while its request is waiting to be retried.
    EXPECT_EQ(SubFolders(folder.Path()).size(), 1u);
    // The first step ends half a second before the five-second wait does, and the next step, at
    // 5.5 seconds, goes past it.
    Frame(4.5);
    EXPECT_EQ(Requests(), 1u);
    Frame(1.0);
    ASSERT_EQ(Requests(), 2u);
    EXPECT_EQ(Request(1).m_Body, Request(0).m_Body);
    EXPECT_EQ(Header(1, "data_block_id"), Header(0, "data_block_id"));
    EXPECT_EQ(Header(1, "data_retry_count"), "2");
    // The failed attempt does not lengthen the run, so the retry carries the same number as the
    // first try.
    EXPECT_EQ(Header(1, "continuous_request"), "1");
    Answer(200);
    EXPECT_TRUE(SubFolders(folder.Path()).empty());
    EXPECT_EQ(dispatcher.GetWaitSeconds(), 0);
}

TEST_F(DataDispatcherTest, RetryWaitsFollowTheIntervalIndex)
{
    // The index moves on before an interval is read, so the first failure takes the second
    // interval: 5, 30, 120 gives 30, then 120 from there on. A single interval is used every time,
    // and with no intervals the wait is 60.
    const struct
    {
        std::vector<int32_t> intervals;
        std::vector<int32_t> waits;
    } kCases[] = {
        {{5, 30, 120}, {30, 120, 120, 120}},
        {{7}, {7, 7}},
        {{}, {60, 60}},
    };
    for (const auto& c : kCases)
    {
        config.retryIntervals = c.intervals;
        // Makes each case independent of the index that the case before it left behind.
        dispatcher.ResetNetworkRetryIndex();
        // Only the first case starts the dispatcher; the later ones change the intervals under a
        // running one.
        if (dispatcher.GetState() != DataDispatcher::kRunning)
            StartBoth("{}", 1);
        Queue("{\"e\":1}");
        Drain();
        std::vector<int32_t> waits;
        for (size_t i = 0; i < c.waits.size(); ++i)
        {
            Answer(500);
            waits.push_back(dispatcher.GetWaitSeconds());
            const size_t made = Requests();
            // Half a second past the wait must bring exactly one new request, which the next round
            // then fails.
            Frame(waits.back() + 0.5);
            ASSERT_EQ(Requests(), made + 1);
        }
        EXPECT_EQ(waits, c.waits);
        Answer(200);
    }

    // A reset during a wait makes it the first interval, still from the failure.
    config.retryIntervals = {5, 30, 120};
    const size_t made = Requests();
    Queue("{\"e\":2}");
    Drain();
    ASSERT_EQ(Requests(), made + 1);
    Answer(500);
    ASSERT_EQ(dispatcher.GetWaitSeconds(), 30);
    Frame(3);
    dispatcher.ResetNetworkRetryIndex();
    EXPECT_EQ(dispatcher.GetWaitSeconds(), 5);
    const size_t before = Requests();
    // Three seconds had passed since the failure when the wait became 5. This step reaches 4.5
    // seconds and sends nothing, the next reaches 5.5 and sends. Counting from the reset would
    // have held the request back longer.
    Frame(1.5);
    EXPECT_EQ(Requests(), before);
    Frame(1.0);
    EXPECT_EQ(Requests(), before + 1);
    Answer(200);
}

TEST_F(DataDispatcherTest, TheRequestAfterARunOfTwentyWaitsThenStartsANewRun)
{
    config.maxContinuousRequests = 20;
    config.continuousPauseSeconds = 60;
    StartBoth("{}", 25);
    // 21 events are one more than a run allows. They leave the block of 25 unfilled, so it is the
    // pause below that hands it over. Each request then carries a single event, which makes 21
    // requests.
    for (int i = 0; i < 21; ++i)
        Queue("{\"e\":" + std::to_string(i) + "}");
    events.Pause(true);
    Drain();
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_EQ(Requests(), size_t(i + 1));
        EXPECT_EQ(Header(size_t(i), "continuous_request"), std::to_string(i + 1));
        Answer(200);
    }
    EXPECT_EQ(Requests(), 20u);
    EXPECT_EQ(dispatcher.GetWaitSeconds(), 60);
    // The wait ends exactly at its limit: after 59 seconds nothing is sent, and at 60 the held
    // request goes out.
    Frame(59);
    EXPECT_EQ(Requests(), 20u);
    Frame(1);
    ASSERT_EQ(Requests(), 21u);
    EXPECT_EQ(Header(20, "continuous_request"), "1");
    // The pause is not a failed attempt, so the held request still counts as a first try.
    EXPECT_EQ(Header(20, "data_retry_count"), "1");
    Answer(200);
}

TEST(DataDispatcherBody, HeaderMemberEventTextsAndKeys)
{
    EventBlock block;
    auto add = [&](const char* text) { block.events.push_back(CloudEvent::Create(text, 0)); };
    add("{\"a\":1}");
    add("");
    add("[2]");
    add("not json");
    CloudServiceConfig config;
    block.sessionText = "";
    // The text that is not JSON is left out, so one bad event cannot make the whole body invalid.
    EXPECT_EQ(DataDispatcher::BuildRequestBody(config, block, 4), "{\"events\":[{\"a\":1},[2]]}");
    block.sessionText = "{\"s\":1}";
    EXPECT_EQ(DataDispatcher::BuildRequestBody(config, block, 1), "{\"header\":{\"s\":1},\"events\":[{\"a\":1}]}");
    block.sessionText = "{broken";
    config.headerKey = "h\"k";
    config.eventsKey = "e\\k";
    // The broken session text drops the header member altogether. The limit of 2 covers the first
    // two events including the one that is skipped, so [2] does not move up into the body. The
    // backslash in the key is escaped, which keeps the body parseable.
    const std::string body = DataDispatcher::BuildRequestBody(config, block, 2);
    EXPECT_EQ(body, "{\"e\\\\k\":[{\"a\":1}]}");
    EXPECT_NO_THROW(nlohmann::json::parse(body));
}

TEST_F(DataDispatcherTest, WithoutAnEventsKeyEachEventGoesAloneToTheURLOrItsGroup)
{
    config.eventsKey = "";
    StartBoth("{}", 2);
    Queue("{\"raw\":1}");
    Queue("{\"raw\":2}");
    Drain();
    ASSERT_EQ(Requests(), 1u);
    // Without an events key the event's own text is the whole body, with no header member and no
    // array, so two events cannot share a request.
    EXPECT_EQ(Request(0).m_Body, "{\"raw\":1}");
    EXPECT_EQ(Header(0, "event_count"), "1");
    Answer(200);
    ASSERT_EQ(Requests(), 2u);
    EXPECT_EQ(Request(1).m_Body, "{\"raw\":2}");
    Answer(200);

    // An archived block with a group goes to url/group.
    EventBlock archived;
    // This block is written straight to disk without telling the dispatcher, so it is found only
    // by the scan that follows the restart below.
    archived.folder = folder.Path();
    archived.sessionText = "{}";
    archived.group = "grp";
    archived.events.push_back(CloudEvent::Create("{\"g\":1}", 0));
    ASSERT_TRUE(WriteBlock(archived));
    dispatcher.Stop();
    ASSERT_TRUE(dispatcher.Start(&config));
    Drain();
    ASSERT_EQ(Requests(), 3u);
    EXPECT_EQ(Request(2).m_URL, config.url + "/grp");
    Answer(200);
}

class ArchivedBlockTest : public DataDispatcherTest
{
protected:
    // Leaves a block on disk as an earlier run would have. A negative time keeps the folder's real
    // modification time, while zero is a value that gets set.
    std::string Archive(const std::string& eventText, int64_t mtime = -1)
    {
        EventBlock block;
        block.folder = folder.Path();
        block.sessionText = "{}";
        block.events.push_back(CloudEvent::Create(eventText, 0));
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // string.
        EXPECT_TRUE(WriteBlock(block));
        if (mtime >= 0)
        {
            // The time is set after the block is written, because creating files inside the folder
            // would change it again.
            utimbuf times{time_t(mtime), time_t(mtime)};
            EXPECT_EQ(utime(block.Path().c_str(), &times), 0);
        }
        return block.Path();
    }
};

// Block names grow with the time they were opened: the archive goes out oldest first, whatever
// order the folder lists them in, and the block still being written does not hold back older ones.
TEST_F(ArchivedBlockTest, ArchivedBlocksGoOutOldestFirstAndTheOpenBlockDoesNotHoldBackOlderOnes)
{
    // The blocks are written in the order 3, 1, 2, and the last digit of each identifier becomes
    // the number in its event, so the bodies show the order in which they were sent.
    for (uint64_t identifier : {300000000000003ull, 100000000000001ull, 200000000000002ull})
    {
        EventBlock block;
        block.folder = folder.Path();
        block.sessionText = "{}";
        block.identifier = identifier;
        block.events.push_back(CloudEvent::Create("{\"n\":" + std::to_string(identifier % 10) + "}", 0));
        ASSERT_TRUE(WriteBlock(block));
    }
    EventBlock open;
    open.folder = folder.Path();
    open.sessionText = "{}";
    open.identifier = 900000000000009ull;
    open.events.push_back(CloudEvent::Create("{\"n\":9}", 0));
    ASSERT_TRUE(WriteBlock(open));
    // Reports the block as still being written, before the dispatcher starts, so the archive scan
    // has to remember it and leave it alone.
    dispatcher.OnBlockWritten(open);

    ASSERT_TRUE(dispatcher.Start(&config));
    std::vector<std::string> bodies;
    for (int i = 0; i < 3; ++i)
    {
        Drain();
        ASSERT_EQ(Requests(), size_t(i + 1));
        bodies.push_back(Request(size_t(i)).m_Body);
        Answer(200);
    }
    Drain();
    EXPECT_EQ(bodies, (std::vector<std::string>{"{\"header\":{},\"events\":[{\"n\":1}]}",
                                                "{\"header\":{},\"events\":[{\"n\":2}]}",
                                                "{\"header\":{},\"events\":[{\"n\":3}]}"}));
    EXPECT_EQ(Requests(), 3u) << "the open block waits until it is closed";
    ASSERT_TRUE(dispatcher.Stop());
}

TEST_F(ArchivedBlockTest, OldMarkedAndUnreadableBlocksAreDeletedUnsentAndAgeIsCounted)
{
    config.archiveMaxAgeSeconds = 3600;
    const int64_t now = int64_t(std::time(nullptr));
    // Folder times come from the system clock and not from the fixture's manual one, so the age is
    // built from std::time. 7200 seconds is twice the limit.
    const std::string old = Archive("{\"old\":1}", now - 7200);
    const std::string marked = Archive("{\"marked\":1}");
    // A file named d inside a block's folder is the mark set when the block could not be deleted,
    // as the test with the refusing file system shows.
    ASSERT_TRUE(WriteBytesToFile("", 0, marked + "/d"));
    // The name has the shape of a block's name, but the folder holds no files, so there is nothing
    // to load.
    const std::string unreadable = folder.Child("1.deadbeef");
    ASSERT_TRUE(CreateDirectoryAtPath(unreadable));

    StartBoth("{}", 1);
    EXPECT_EQ(Requests(), 0u);
    EXPECT_TRUE(SubFolders(folder.Path()).empty());
    // The drop is counted in the next request.
    Queue("{\"fresh\":1}");
    Drain();
    ASSERT_EQ(Requests(), 1u);
    // Three folders were removed but only the one dropped for its age is counted. The count is
    // kept until a request can carry it, and the next request reports 0 again.
    EXPECT_EQ(Header(0, "expired_session_dropped"), "1");
    Answer(200);

    // A block dated 0 is never too old.
    const std::string undated = Archive("{\"undated\":1}", 0);
    // Restarting makes the dispatcher scan the folder again, which is how it finds the block just
    // archived.
    ASSERT_TRUE(dispatcher.Stop());
    ASSERT_TRUE(dispatcher.Start(&config));
    Drain();
    ASSERT_EQ(Requests(), 2u);
    EXPECT_EQ(Request(1).m_Body, "{\"header\":{},\"events\":[{\"undated\":1}]}");
    EXPECT_EQ(Header(1, "expired_session_dropped"), "0");
    Answer(200);
    EXPECT_TRUE(SubFolders(folder.Path()).empty());
}
// The local files, except that nothing below one folder can be deleted: the tests run as root,
// so permissions cannot make a folder undeletable.
class DeleteRefusingFileSystem : public LocalFileSystemiPhone
{
public:
    // Mounted while it lives.
    explicit DeleteRefusingFileSystem(std::string folder) : m_Folder(std::move(folder) + "/")
    {
        // The file system holds a bare pointer to this object, so the destructor has to unmount it
        // before the object goes away.
        GetFileSystem()->MountHandler(this);
    }
    ~DeleteRefusingFileSystem() override { GetFileSystem()->UnmountHandler(this); }
    bool HandlesPath(const char* path) override
    {
        // The stored folder ends in a slash, so only paths below it match, not the folder itself
        // nor a neighbour whose name merely begins the same way.
        return path != nullptr && std::strncmp(path, m_Folder.c_str(), m_Folder.size()) == 0;
    }
    // Only deletion is overridden; reading, writing and listing are inherited, so blocks and their
    // marks can still be written.
    bool Delete(FileEntryData& entry, bool) override
    {
        entry.m_Error = kFileSystemErrorFailure;
        return false;
    }

private:
    std::string m_Folder;
};

TEST_F(DataDispatcherTest, AnUndeletableSentBlockIsMarkedAndReportedOnce)
{
    // As a local object this is unmounted when the test body ends, before TearDown runs and the
    // temporary folder is destroyed.
    DeleteRefusingFileSystem refusing(folder.Path());
    StartBoth("{\"s\":1}", 1);
    Queue("{\"e\":1}");
    Drain();
    ASSERT_EQ(Requests(), 1u);
    Answer(200);
    // The sent block cannot be removed, so the dispatcher follows its success with a report of its
    // own, checked below.
    ASSERT_EQ(Requests(), 2u);
    const std::vector<std::string> left = SubFolders(folder.Path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(FileExists(left[0] + "/d"));
    const std::string blockName = left[0].substr(left[0].rfind('/') + 1);

    const nlohmann::json report = nlohmann::json::parse(Request(1).m_Body);
    EXPECT_EQ(report["header"], nlohmann::json::parse("{\"s\":1}"));
    ASSERT_EQ(report["events"].size(), 1u);
    const nlohmann::json& error = report["events"][0];
    EXPECT_EQ(error["type"], "error");
    EXPECT_EQ(error["name"], "delete_failed");
    EXPECT_EQ(error["custom_params"]["path"], folder.Path());
    EXPECT_EQ(error["custom_params"]["folder"], blockName);
    const nlohmann::json& files = error["custom_params"]["files"];
    // The report lists the block's event and session files but not the new mark. No group was set,
    // so there is no third file.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0]["name"], "e");
    EXPECT_EQ(files[1]["name"], "s");
    for (const nlohmann::json& file : files)
    {
        // The test fixes only the form of these two values, since they depend on how the system
        // answers for each file.
        EXPECT_TRUE(file["result"] == 0 || file["result"] == 1);
        EXPECT_TRUE(file["locked"] == 0 || file["locked"] == 1);
    }
    EXPECT_EQ(Header(1, "event_count"), "1");

    // The report's success leads to a scan that retries the delete but reports nothing more.
    Answer(200);
    EXPECT_EQ(Requests(), 2u);
    EXPECT_TRUE(dispatcher.IsIdle());
}
}  // namespace
