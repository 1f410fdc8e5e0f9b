/*
 * Runs StreamedLoad against a fake bundle operation and a fake web request that record in gLog
 * what reaches them. FeedData passes bytes to the operation and, with the last chunk, asks it to
 * finish; UpdateStreamedLoads or WaitUntilFinished then marks a successful load as finished and
 * takes it off the list. A failed load counts as done without being finished. The fixture installs
 * the fake services before each test, which must happen before a load is created.
 */
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Messaging/StreamedLoad.h"

namespace
{
// Kept outside the operation because Release deletes the operation, while the tests read the
// counts afterwards.
struct OperationLog
{
    std::string cachePath;
    int priority = -1;
    bool streamed = false;
    uint32_t bytes = 0;
    int releases = 0;
    int webReleases = 0;
    int finishes = 0;
};
OperationLog gLog;
bool gRefuseData = false;
bool gFailFinish = false;

class FakeOperation : public StreamedBundleLoadOperation
{
public:
    void SetCachePath(const std::string& path) override { gLog.cachePath = path; }
    void SetPriority(int priority) override { gLog.priority = priority; }
    void SetStreamed(bool streamed) override { gLog.streamed = streamed; }
    bool FeedStreamData(const void*, uint32_t length) override
    {
        gLog.bytes += length;
        return !gRefuseData;
    }
    bool FinishStream() override
    {
        ++gLog.finishes;
        return !gFailFinish;
    }
    // The text depends on the switch in use, so a test can tell a refused chunk from a failed
    // finish.
    std::string GetError() const override { return gRefuseData ? "not a bundle" : "truncated"; }
    bool HasContentText() const override { return true; }
    float GetProgress() const override { return 0.25f; }
    // CreateFake allocates with new and this call frees, so a load must release its operation once
    // and not use it again.
    void Release() override
    {
        ++gLog.releases;
        delete this;
    }
};

class FakeWebRequest : public StreamedLoadWebRequest
{
public:
    // Only counts the call: the test keeps the request on its stack, so it must not be deleted
    // here.
    void Release() override { ++gLog.webReleases; }
};

StreamedBundleLoadOperation* CreateFake(const char*)
{
    return new FakeOperation;
}
std::string CachePathOf(const char* url, uint64_t a, uint64_t b)
{
    return std::string(url) + "#" + std::to_string(a) + "-" + std::to_string(b);
}

class StreamedLoadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gLog = OperationLog();
        gRefuseData = gFailFinish = false;
        SetStreamedLoadServices({&CreateFake, &CachePathOf});
    }
    void TearDown() override { SetStreamedLoadServices({}); }
};
}  // namespace

TEST_F(StreamedLoadTest, CompleteDataIsFinishedByTheFrameStep)
{
    StreamedLoad* load = StreamedLoad::Create("http://x/b", 3, 4, 2, true);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(gLog.cachePath, "http://x/b#3-4");
    EXPECT_EQ(gLog.priority, 2);
    EXPECT_TRUE(gLog.streamed);
    // Measured with this load already listed, so the later check holds even if other loads are in
    // the list.
    const int before = GetStreamedLoadCount();
    load->FeedData("abcd", 4, false);
    UpdateStreamedLoads();
    EXPECT_FALSE(load->IsDone());
    load->FeedData("ef", 2, true);
    EXPECT_FALSE(load->IsDone());  // finished only by the frame step
    UpdateStreamedLoads();
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->HasContent());
    EXPECT_EQ(load->GetBytesFed(), 6u);
    EXPECT_EQ(GetStreamedLoadCount(), before - 1);
    EXPECT_FLOAT_EQ(load->GetProgress(), 0.25f);
    load->Release();
    EXPECT_EQ(gLog.releases, 1);
}

TEST_F(StreamedLoadTest, AFailedLoadIsDoneButNeverFinished)
{
    gRefuseData = true;
    StreamedLoad* load = StreamedLoad::Create("http://x/b", 0, 0, 0, false);
    EXPECT_EQ(gLog.cachePath, "");
    load->FeedData("zz", 2, true);
    // The step must leave a failed load alone: it is done because it failed, not because it
    // finished.
    UpdateStreamedLoads();
    EXPECT_TRUE(load->HasFailed());
    EXPECT_FALSE(load->IsFinished());
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->GetError(), "not a bundle");
    load->Release();
}

TEST_F(StreamedLoadTest, AnIncompleteBundleFailsAtTheEnd)
{
    gFailFinish = true;
    StreamedLoad* load = StreamedLoad::Create("u", 0, 0, 0, false);
    load->FeedData("abc", 3, true);
    // No frame step is needed here, since the finish is attempted, and fails, inside FeedData.
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->GetError(), "truncated");
    load->Release();
}

TEST_F(StreamedLoadTest, TheLastReleaseDropsTheWebRequest)
{
    StreamedLoad* load = StreamedLoad::Create("u", 0, 0, 0, false);
    FakeWebRequest request;
    load->SetWebRequest(&request);
    // Create hands out one reference and this adds a second, so the first Release leaves the load
    // alive.
    load->AddRef();
    load->Release();
    EXPECT_EQ(gLog.webReleases, 0);
    load->Release();
    EXPECT_EQ(gLog.webReleases, 1);
}

TEST_F(StreamedLoadTest, WaitUntilFinishedReturnsOnceTheDataIsComplete)
{
    StreamedLoad* load = StreamedLoad::Create("u", 0, 0, 0, false);
    // The data may arrive before or during the wait, and both orders must end the same way. The
    // join comes before Release so that the feeder cannot touch a load already given up.
    std::thread feeder([load] { load->FeedData("abc", 3, true); });
    load->WaitUntilFinished();
    feeder.join();
    EXPECT_TRUE(load->HasContent());
    // The wait finishes the load as the frame step would: done at once, no longer listed, and
    // the operation asked to finish only the once the last bytes asked for.
    EXPECT_TRUE(load->IsFinished());
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(GetStreamedLoadCount(), 0);
    EXPECT_EQ(gLog.finishes, 1);
    load->Release();
}
