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
};

// A download whose bytes the test delivers, chunk by chunk, as a platform transfer would.
class DeliveredWWW : public WWW
{
public:
    explicit DeliveredWWW(bool cached) : WWW(cached, 7, 9, 0) {}

    void Deliver(const std::string& chunk, bool last)
    {
        m_Bytes += chunk;
        m_Complete = last;
        FeedDownloadedData(last);
    }
    using WWW::WaitForArchiveLoad;

    const uint8_t* GetData() override { return reinterpret_cast<const uint8_t*>(m_Bytes.data()); }
    size_t GetDataLength() override { return m_Bytes.size(); }
    double GetETA() override { return 0; }
    void Cancel() override {}
    float GetProgress() override { return 0; }
    float GetUploadProgress() override { return 0; }
    const char* GetError() override { return nullptr; }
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

TEST_F(ArchiveFeedTest, OnlyAFirstDeliveryThatHoldsAWholeSignatureStartsALoad)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> chunks;
    };
    const Case kCases[] = {
        {"signature cut by the first chunk", {"OrvexF", std::string("S\0\0\0", 4)}},
        {"signature without its NUL", {"OrvexFS", std::string("\0\0", 2)}},
        {"empty first delivery", {"", kArchiveHead}},
        {"plain data", {"hello", "world"}},
        {"a longer name", {std::string("OrvexFSX\0", 9)}},
    };
    for (const Case& c : kCases)
    {
        DeliveredWWW* www = new DeliveredWWW(false);
        for (size_t i = 0; i < c.chunks.size(); ++i)
            www->Deliver(c.chunks[i], i + 1 == c.chunks.size());
        EXPECT_EQ(www->GetArchiveLoad(), nullptr) << c.name;
        EXPECT_TRUE(www->IsDone()) << c.name;
        www->WaitForArchiveLoad();
        www->Release();
    }
    EXPECT_TRUE(gLoad.url.empty());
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
} // namespace
