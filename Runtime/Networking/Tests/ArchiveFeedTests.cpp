#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Messaging/StreamedLoad.h"
#include "Runtime/Networking/WWW.h"

namespace
{
struct LoadLog
{
    std::string url;
    std::string cachePath;
    std::vector<int> priorities;
    std::string bytes;
    int finishes = 0;
    uint32_t crc = 0;
    uint64_t expectedSize = 0;
};
LoadLog gLoad;

class RecordingOperation : public StreamedBundleLoadOperation
{
public:
    void SetCachePath(const std::string& path) override { gLoad.cachePath = path; }
    void SetPriority(int priority) override { gLoad.priorities.push_back(priority); }
    void SetStreamed(bool) override {}
    bool FeedStreamData(const void* bytes, uint32_t length) override
    {
        gLoad.bytes.append(static_cast<const char*>(bytes), length);
        return true;
    }
    bool FinishStream() override
    {
        ++gLoad.finishes;
        return true;
    }
    std::string GetError() const override { return ""; }
    bool HasContentText() const override { return true; }
    float GetProgress() const override { return 0; }
    void Release() override { delete this; }
    void SetExpectedCrc(uint32_t crc) override { gLoad.crc = crc; }
    uint64_t GetExpectedSize() const override { return gLoad.expectedSize; }
};

// A download whose bytes the test delivers, chunk by chunk, as a platform transfer would.
class DeliveredWWW : public WWW
{
public:
    explicit DeliveredWWW(bool cached, uint32_t crc = 0) : WWW(cached, 7, 9, crc) {}

    void Deliver(const std::string& chunk, bool last)
    {
        m_Bytes += chunk;
        m_Complete = last;
        FeedAssetBundleStream(last);
    }
    using WWW::WaitForArchiveLoad;

    const uint8_t* GetData() override { return reinterpret_cast<const uint8_t*>(m_Bytes.data()); }
    size_t GetDataLength() override { return m_Bytes.size(); }
    double GetETA() override { return 0; }
    void Cancel() override {}
    float GetProgress() override { return 0; }
    float GetUploadProgress() override { return 0; }
    const std::string& GetUrl() override { return m_URL; }
    std::string GetResponseHeaders() override { return ""; }
    bool IsDownloadComplete() override { return m_Complete; }
    void BlockUntilDone() override {}
    bool IsTransferDone() override { return m_Complete; }
    uint64_t GetExpectedSize() override { return 0; }

private:
    std::string m_URL = "http://host/bundle";
    std::string m_Bytes;
    bool m_Complete = false;
};

class ArchiveFeedTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gLoad = LoadLog();
        SetStreamedLoadServices({[](const char* url) -> StreamedBundleLoadOperation* {
                                     gLoad.url = url;
                                     return new RecordingOperation;
                                 },
                                 [](const char* url, uint64_t a, uint64_t b) {
                                     return std::string(url) + "#" + std::to_string(a) + "-" + std::to_string(b);
                                 }});
    }
    void TearDown() override { SetStreamedLoadServices({}); }
};

const std::string kArchiveHead("OrvexFS\0\0\0\0\x06", 12);

TEST_F(ArchiveFeedTest, AnArchiveDownloadFeedsItsLoadEveryByteOnceAndTheWaitFinishesIt)
{
    DeliveredWWW* www = new DeliveredWWW(true);
    www->Deliver(kArchiveHead, false);
    ASSERT_NE(www->GetArchiveLoad(), nullptr);
    EXPECT_EQ(gLoad.url, "http://host/bundle");
    EXPECT_EQ(gLoad.cachePath, "http://host/bundle#7-9");
    www->Deliver("", false);
    www->Deliver("body-1", false);
    www->SetThreadPriority(4);
    EXPECT_FALSE(www->IsDone());
    www->Deliver("body-2", true);
    // The transfer is complete, but the download is the load's: done once the load is.
    EXPECT_TRUE(www->IsTransferDone());
    EXPECT_FALSE(www->IsDone());
    EXPECT_EQ(gLoad.bytes, kArchiveHead + "body-1body-2");
    EXPECT_EQ(gLoad.finishes, 1);
    EXPECT_EQ(gLoad.priorities, (std::vector<int>{2, 4}));

    www->WaitForArchiveLoad();
    EXPECT_TRUE(www->IsDone());
    EXPECT_EQ(GetStreamedLoadCount(), 0);
    www->Release();
}

TEST_F(ArchiveFeedTest, AFailedLoadDoesNotEndTheDownloadEarly)
{
    // Without a bundle loader the load fails on its first bytes.
    SetStreamedLoadServices({});
    DeliveredWWW* www = new DeliveredWWW(false);
    www->Deliver(kArchiveHead, false);
    ASSERT_NE(www->GetArchiveLoad(), nullptr);
    EXPECT_TRUE(www->GetArchiveLoad()->HasFailed());
    EXPECT_FALSE(www->IsDone());
    www->Deliver("rest", true);
    EXPECT_TRUE(www->IsDone());
    EXPECT_EQ(www->GetDataLength(), kArchiveHead.size() + 4);
    www->Release();
}

TEST_F(ArchiveFeedTest, TheHeadIsProbedAgainUntilItCanTellAndTheLoadGetsEveryByte)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> chunks;
        bool streamed;
    };
    std::vector<std::string> threeAtATime;
    for (size_t i = 0; i < kArchiveHead.size(); i += 3)
        threeAtATime.push_back(kArchiveHead.substr(i, 3));
    threeAtATime.push_back("tail");
    const Case kCases[] = {
        {"signature cut by the first chunk", {"OrvexF", std::string("S\0\0\0", 4)}, true},
        {"signature three bytes at a time", threeAtATime, true},
        {"signature without its NUL at first", {"OrvexFS", std::string("\0\0", 2)}, true},
        {"empty first delivery", {"", kArchiveHead}, true},
        {"plain data", {"hello", "world"}, false},
        {"a longer name", {std::string("OrvexFSX\0", 9)}, false},
        {"a cut signature that the download ends", {"Orvex", "F"}, false},
        {"a beginning shared by two signatures, then neither", {"Orvex", "Q"}, false},
    };
    for (const Case& c : kCases)
    {
        gLoad = LoadLog();
        DeliveredWWW* www = new DeliveredWWW(false);
        std::string all;
        for (size_t i = 0; i < c.chunks.size(); ++i)
        {
            all += c.chunks[i];
            www->Deliver(c.chunks[i], i + 1 == c.chunks.size());
        }
        EXPECT_EQ(www->GetArchiveLoad() != nullptr, c.streamed) << c.name;
        EXPECT_EQ(gLoad.bytes, c.streamed ? all : "") << c.name;
        www->WaitForArchiveLoad();
        EXPECT_TRUE(www->IsDone()) << c.name;
        www->Release();
    }
    EXPECT_EQ(GetStreamedLoadCount(), 0);

    for (const char* signature : {"OrvexWeb", "OrvexRaw", "OrvexArchive"})
    {
        DeliveredWWW* www = new DeliveredWWW(false);
        www->Deliver(std::string(signature) + std::string(1, '\0'), true);
        EXPECT_NE(www->GetArchiveLoad(), nullptr) << signature;
        www->Release();
    }
    EXPECT_EQ(GetStreamedLoadCount(), 0);
}

TEST_F(ArchiveFeedTest, TheLoadReceivesTheChecksumAndAnswersCacheAndSize)
{
    DeliveredWWW* plain = new DeliveredWWW(true, 0xC0FFEEu);
    // Before a load exists the transfer answers for itself.
    EXPECT_TRUE(plain->IsCached());
    EXPECT_EQ(plain->GetStreamExpectedSize(), 0u);
    gLoad.expectedSize = 4096;
    plain->Deliver(kArchiveHead, false);
    ASSERT_NE(plain->GetArchiveLoad(), nullptr);
    EXPECT_EQ(gLoad.crc, 0xC0FFEEu);
    EXPECT_TRUE(plain->IsCached());
    EXPECT_EQ(plain->GetStreamExpectedSize(), 4096u);
    plain->Deliver("", true);
    plain->WaitForArchiveLoad();
    plain->Release();

    // A cached download without a cache to write through is not cached once its load runs.
    SetStreamedLoadServices({[](const char*) -> StreamedBundleLoadOperation* { return new RecordingOperation; },
                             nullptr});
    DeliveredWWW* uncached = new DeliveredWWW(true);
    uncached->Deliver(kArchiveHead, true);
    ASSERT_NE(uncached->GetArchiveLoad(), nullptr);
    EXPECT_FALSE(uncached->IsCached());
    uncached->WaitForArchiveLoad();
    uncached->Release();
}

TEST_F(ArchiveFeedTest, TheErrorIsNullUntilTheLoadFailsThenNamesTheURL)
{
    DeliveredWWW* fine = new DeliveredWWW(false);
    fine->Deliver("plain", true);
    EXPECT_EQ(fine->GetError(), nullptr);
    fine->Release();

    SetStreamedLoadServices({});
    DeliveredWWW* failed = new DeliveredWWW(false);
    failed->Deliver(kArchiveHead, true);
    ASSERT_NE(failed->GetError(), nullptr);
    EXPECT_STREQ(failed->GetError(), "No bundle load operation URL: http://host/bundle");
    // An error the transfer set takes precedence.
    failed->SetError("refused");
    EXPECT_STREQ(failed->GetError(), "refused");
    failed->Release();
}
} // namespace
