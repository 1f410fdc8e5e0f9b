/*
 * Checks a web transfer from its parts upwards: header parsing and ordering, status classes, the
 * upload and download handlers alone, and then the request state that joins them to a platform
 * connection. In that last group StartTransfer takes the body from an upload handler and passes
 * method, URL, headers and body to platform callbacks, which record them in one global instead of
 * connecting. The test then plays the platform by calling the OnTransfer functions, which fill the
 * status, the header map and the download handler. Handlers are reference counted, and a test that
 * creates one releases it at the end.
 */
#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Networking/ResponseHeaders.h"
#include "Runtime/Networking/TransferHandlers.h"
#include "Runtime/Networking/TransferRequestState.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/PlatformIOS/MonotonicClock.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Turns the map into plain pairs, so that a comparison also sees the spelling of the stored names,
// which the map's own lookup ignores, and their order.
std::vector<std::pair<std::string, std::string>> Pairs(const ResponseHeaderMap& map)
{
    return {map.begin(), map.end()};
}

TEST(ResponseHeaders, ParsesTheStatusLineAndFieldsOfABlock)
{
    ResponseHeaderMap map;
    const std::string block = "Status: HTTP/1.1 200 OK\nContent-Type: text/plain\nX-Empty:\n";
    ParseHeaderBlock(map, block.data(), block.size());
    // Asserted before the lookups, because operator[] on a missing name would add it with an empty
    // value and hide the loss.
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map["Status"], "HTTP/1.1 200 OK");
    EXPECT_EQ(map["content-type"], "text/plain");   // found under the stored name's other case
    EXPECT_EQ(map["X-Empty"], "");
    // Name order ignores case; the text form ends each line in CR LF.
    EXPECT_EQ(BuildResponseHeaderText(map), "Content-Type: text/plain\r\nStatus: HTTP/1.1 200 OK\r\nX-Empty: \r\n");
}

TEST(ResponseHeaders, BlockEdgeCases)
{
    struct Case
    {
        std::string block;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    // Either CR or LF ends a line, and empty lines and lines without a colon are skipped. With "a:
    // first" and "A: second" the map keeps the first spelling and takes the second value, giving a
    // = second.
    const Case kCases[] = {
        {"", {}},
        {" \r\n\t ", {}},
        {"no colon here\nA: 1", {{"A", "1"}}},
        {"\r\n\r\nA:   spaced  \r\n", {{"A", "spaced  "}}},     // leading space dropped, trailing kept
        {"A: 1\rB: 2\n\nC: 3", {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
        {"a: first\nA: second", {{"a", "second"}}},              // a later duplicate replaces the value
        {"A:b:c", {{"A", "b:c"}}},                               // the name ends at the first colon
        {"A: \t \n", {{"A", ""}}},
    };
    for (const Case& c : kCases)
    {
        ResponseHeaderMap map;
        ParseHeaderBlock(map, c.block.data(), c.block.size());
        EXPECT_EQ(Pairs(map), c.expected) << c.block;
    }
}

TEST(ResponseHeaders, NamesCompareWithASCIIFoldingOnly)
{
    ASCIICaseInsensitiveLess less;
    // Less in neither direction means that the two names are the same key to the map.
    EXPECT_FALSE(less("ABC", "abc"));
    EXPECT_FALSE(less("abc", "ABC"));
    EXPECT_TRUE(less("ab", "ABC"));         // a prefix sorts first
    // 'A' folds to 'a' (0x61), above '_' (0x5F); unfolded it would sort below.
    EXPECT_TRUE(less("_", "A"));
    // The two bytes differ by 0x20, just as ASCII upper and lower case do. Folding them would make
    // both comparisons false; unequal answers mean that exactly one sorts first, so they remain
    // separate keys.
    EXPECT_FALSE(less("\xC4", "\xE4") == less("\xE4", "\xC4"));    // bytes past ASCII are not folded
}

TEST(StatusHelper, ClassifiesCodes)
{
    struct Case
    {
        int64_t code;
        bool error, final, redirect;
    };
    // Final does not mean successful: 404 is both an error and final, while the 1xx codes are none
    // of the three because another response follows. Among the 3xx codes listed, 300, 301 and 307
    // are redirects and the rest are final. A negative code is final without being an HTTP error.
    const Case kCases[] = {
        {100, false, false, false}, {101, false, false, false}, {200, false, true, false},
        {299, false, true, false},  {300, false, false, true},  {301, false, false, true},
        {304, false, true, false},  {306, false, true, false},  {307, false, false, true},
        {308, false, true, false},  {399, false, true, false},  {400, true, true, false},
        {404, true, true, false},   {-1005, false, true, false},
    };
    for (const Case& c : kCases)
    {
        StatusHelper status;
        status.SetStatusCode(c.code);
        EXPECT_EQ(status.IsError(), c.error) << c.code;
        EXPECT_EQ(status.IsFinal(), c.final) << c.code;
        EXPECT_EQ(status.IsRedirect(), c.redirect) << c.code;
    }
}

TEST(TransferHandlers, UploadReadsInPiecesAndReportsNoDataAsFailure)
{
    UploadHandlerRaw* empty = NewLabeled<UploadHandlerRaw>(kMemWebRequest, nullptr, 0);
    char buffer[8];
    // A handler without data answers with all bits set, which differs from the 0 that a used-up
    // handler gives further down.
    EXPECT_EQ(empty->Read(buffer, 1, 8), 0xFFFFFFFFu);
    EXPECT_EQ(empty->GetProgress(), 1.0f);
    empty->Release();

    UploadHandlerRaw* raw = NewLabeled<UploadHandlerRaw>(kMemWebRequest, "abcdefghij", 10);
    // The arguments are item size and count, 2 * 3 = 6, and the result is in bytes, not items.
    EXPECT_EQ(raw->Read(buffer, 2, 3), 6u);
    EXPECT_EQ(std::string(buffer, 6), "abcdef");
    EXPECT_FLOAT_EQ(raw->GetProgress(), 0.6f);
    EXPECT_EQ(raw->Remaining(), 4u);
    // Eight bytes are asked for but only 10 - 6 = 4 are left, so the read comes back short instead
    // of failing.
    EXPECT_EQ(raw->Read(buffer, 1, 8), 4u);
    EXPECT_EQ(raw->Read(buffer, 1, 8), 0u);
    raw->Reset();
    EXPECT_EQ(raw->Remaining(), 10u);
    // Creation already holds one reference, so the count goes to 2 here and back to 1 with the
    // next call; the last Release below ends the handler's life.
    raw->Retain();
    raw->Release();     // one reference left: still alive
    EXPECT_EQ(raw->GetPosition(), 0u);
    raw->Release();
}

TEST(TransferHandlers, DownloadProgressFollowsTheAnnouncedLength)
{
    DownloadHandlerBuffer* buffer = NewLabeled<DownloadHandlerBuffer>(kMemWebRequest);
    // With no announced length and no bytes there is nothing to measure against, and progress
    // stands at a half.
    EXPECT_EQ(buffer->GetProgress(), 0.5f);
    buffer->OnReceiveContentLength(400);
    EXPECT_GE(buffer->GetCapacity(), 400u);
    EXPECT_EQ(buffer->OnReceiveData("0123456789", 10), 10u);
    EXPECT_FLOAT_EQ(buffer->GetProgress(), 10.0f / 400.0f);
    EXPECT_EQ(buffer->GetTotalReceived(), 10u);
    // Completion sets progress to 1 even though only 10 of the 400 announced bytes came.
    buffer->OnCompleteContent();
    EXPECT_EQ(buffer->GetProgress(), 1.0f);
    buffer->Release();
}

TEST(TransferHandlers, AnAnnouncedLengthReservesAtMostTheBoundButProgressUsesIt)
{
    DownloadHandlerBuffer* buffer = NewLabeled<DownloadHandlerBuffer>(kMemWebRequest);
    // The length is only a claim by the server, here close to 4 GiB. Reserving that much on its
    // word would cost the memory before a single byte had arrived.
    buffer->OnReceiveContentLength(0xFFFFFFF0u);
    EXPECT_LE(buffer->GetCapacity(), size_t(kMaxReservedContentLength));
    std::vector<char> chunk(1 << 20, 'x');
    buffer->OnReceiveData(chunk.data(), uint32_t(chunk.size()));
    // Progress divides by the announced length, not by the smaller reservation: 1048576 /
    // 4294967280 is about 0.00024.
    EXPECT_FLOAT_EQ(buffer->GetProgress(), float(1 << 20) / float(0xFFFFFFF0u));
    buffer->Release();
}

// Without a length the buffer doubles as bytes arrive, past the size where the memory manager
// moves a block's pages instead of copying it: every piece must stay where it was written.
TEST(TransferHandlers, AGrowingBufferKeepsEveryPieceInOrder)
{
    DownloadHandlerBuffer* buffer = NewLabeled<DownloadHandlerBuffer>(kMemWebRequest);
    constexpr size_t kPiece = size_t(512) << 10;
    constexpr size_t kPieces = 100;     // 50 MB
    std::vector<uint8_t> piece(kPiece);
    for (size_t i = 0; i < kPieces; ++i)
    {
        // 37 is odd, so the byte values do not repeat within 256 pieces, and a piece in the wrong
        // place shows. Piece 0 is filled with 1, and piece 7 with 260 - 256 = 4.
        std::fill(piece.begin(), piece.end(), uint8_t(i * 37 + 1));
        ASSERT_EQ(buffer->OnReceiveData(piece.data(), uint32_t(kPiece)), kPiece) << i;
    }
    ASSERT_EQ(buffer->GetLength(), kPieces * kPiece);
    EXPECT_EQ(buffer->GetTotalReceived(), kPieces * kPiece);
    EXPECT_GE(buffer->GetCapacity(), kPieces * kPiece);
    const uint8_t* data = buffer->GetData();
    size_t misplaced = 0;
    // Looks at the first, middle and last byte of each piece, which catches shifted or cut pieces
    // without comparing all 50 MB.
    for (size_t i = 0; i < kPieces; ++i)
        for (size_t offset : {size_t(0), kPiece / 2, kPiece - 1})
            misplaced += data[i * kPiece + offset] != uint8_t(i * 37 + 1);
    EXPECT_EQ(misplaced, 0u);
    // Without an announced length, progress is the share of the current capacity that is filled.
    EXPECT_FLOAT_EQ(buffer->GetProgress(), float(kPieces * kPiece) / float(buffer->GetCapacity()));
    buffer->Release();
}

// The worker appends (and so moves the block) while the owner reads the partial bytes under
// the lock: the sanitizers catch a read of a block freed by a growth.
TEST(TransferHandlers, PartialBytesReadUnderTheLockAreNeverFreedUnderTheReader)
{
    DownloadHandlerBuffer* buffer = NewLabeled<DownloadHandlerBuffer>(kMemWebRequest);
    constexpr uint32_t kAppends = 4000;
    std::atomic<bool> appending{true};
    std::thread worker([&] {
        const uint8_t byte = 7;
        for (uint32_t i = 0; i < kAppends; ++i)
            buffer->OnReceiveData(&byte, 1);
        // Stored after the last append; the release pairs with the acquire in the reader's loop
        // condition.
        appending.store(false, std::memory_order_release);
    });
    size_t wrongBytes = 0;
    size_t lastLength = 0;
    bool lengthWentBack = false;
    // The worker may finish before the first pass, in which case the loop reads nothing and the
    // checks after the join still hold.
    while (appending.load(std::memory_order_acquire))
    {
        // Pointer and length must be taken under the same lock and used before it is released,
        // since the next append may move the block.
        buffer->LockData();
        const uint8_t* data = buffer->GetData();
        const size_t length = buffer->GetLength();
        for (size_t i = 0; i < length; ++i)
            wrongBytes += data[i] != 7;
        buffer->UnlockData();
        lengthWentBack |= length < lastLength;
        lastLength = length;
        (void)buffer->GetProgress();
    }
    worker.join();
    EXPECT_EQ(wrongBytes, 0u);
    EXPECT_FALSE(lengthWentBack);
    // The worker has been joined, so the buffer can be read here without the lock.
    EXPECT_EQ(buffer->GetLength(), kAppends);
    EXPECT_EQ(buffer->GetTotalReceived(), kAppends);
    buffer->Release();
}

// --- The request state against a recording platform ----------------------------------------

struct RecordedConnection
{
    std::string method;
    std::string url;
    HostHeaderFields headers;
    std::string body;
    bool started = false;
    bool aborted = false;
};
// The platform callbacks below capture nothing, so they reach the record through this global.
RecordedConnection gRecorded;

// Installs a platform whose callbacks fill gRecorded and report the connection as done at once, so
// no network is used. The record is cleared for each test, and the previous platform is saved
// before the swap and restored in TearDown. The response targets point at members of the fixture,
// which outlive the request states that the test bodies create.
class TransferStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gRecorded = RecordedConnection();
        m_Previous = GetPlatformWebConnection();
        PlatformWebConnection platform;
        platform.create = [](void*, const char* method, const HostHeaderFields& headers, const char* url) -> void* {
            gRecorded.method = method;
            gRecorded.url = url;
            gRecorded.headers = headers;
            return &gRecorded;
        };
        platform.start = [](void*, const void* body, uint32_t length, bool) {
            gRecorded.started = true;
            if (body != nullptr)
                gRecorded.body.assign(static_cast<const char*>(body), length);
        };
        platform.abort = [](void*) { gRecorded.aborted = true; };
        platform.isDone = [](void*) { return true; };
        SetPlatformWebConnection(platform);
        m_Targets.status = &m_Status;
        m_Targets.headers = &m_Headers;
    }
    void TearDown() override { SetPlatformWebConnection(m_Previous); }

    PlatformWebConnection m_Previous;
    StatusHelper m_Status;
    ResponseHeaderMap m_Headers;
    TransferResponseTargets m_Targets;
};

TEST_F(TransferStateTest, VerbsByIndex)
{
    const std::pair<int32_t, const char*> kVerbs[] = {{0, "GET"}, {1, "POST"},     {2, "PUT"},
                                                      {3, "HEAD"}, {4, "PATCH"}, {5, "unknown"}};
    for (const auto& [index, verb] : kVerbs)
    {
        TransferRequestState state;
        // The custom verb is passed every time but shows only at index 4; the fixed verbs ignore
        // it, and an index past the table gives "unknown".
        EXPECT_EQ(StartTransfer(state, "http://a/", -1, index, "PATCH", nullptr, nullptr, nullptr, &m_Targets, false), 0);
        EXPECT_EQ(gRecorded.method, verb) << index;
    }
}

TEST_F(TransferStateTest, BodyIsReadWholeAndAnEmptyHandlerIsNeverRead)
{
    UploadHandlerRaw* upload = NewLabeled<UploadHandlerRaw>(kMemWebRequest, "payload", 7);
    TransferRequestState state;
    EXPECT_EQ(StartTransfer(state, "http://a/", -1, 1, "", nullptr, upload, nullptr, &m_Targets, false), 0);
    EXPECT_EQ(gRecorded.body, "payload");

    // Nothing left to send: the connection starts without a body and Read (which would now
    // answer 0) is not what decides it.
    gRecorded = RecordedConnection();
    // The same handler is used again without Reset, so its position is still at the end and
    // Remaining is 0.
    TransferRequestState second;
    EXPECT_EQ(StartTransfer(second, "http://a/", -1, 1, "", nullptr, upload, nullptr, &m_Targets, false), 0);
    EXPECT_TRUE(gRecorded.started);
    EXPECT_EQ(gRecorded.body, "");
    upload->Release();
}

TEST_F(TransferStateTest, AbortedStateAndFailingBodyDoNotStart)
{
    TransferRequestState aborted;
    aborted.aborted = true;
    // The result 17 stands for a transfer that was not started; a body that cannot be read and a
    // refused header below give the same answer.
    EXPECT_EQ(StartTransfer(aborted, "http://a/", -1, 0, "", nullptr, nullptr, nullptr, &m_Targets, false), 17);
    EXPECT_FALSE(gRecorded.started);

    // A handler that says it has bytes but cannot read them.
    struct BrokenUpload : UploadHandlerRaw
    {
        // The base class gets no data, so its Read reports failure, while the override claims 5
        // bytes. That claim makes StartTransfer attempt the read.
        BrokenUpload() : UploadHandlerRaw(nullptr, 0) {}
        uint64_t Remaining() override { return 5; }
    };
    BrokenUpload* broken = NewLabeled<BrokenUpload>(kMemWebRequest);
    TransferRequestState state;
    EXPECT_EQ(StartTransfer(state, "http://a/", -1, 1, "", nullptr, broken, nullptr, &m_Targets, false), 17);
    EXPECT_FALSE(gRecorded.started);
    broken->Release();
}

TEST_F(TransferStateTest, HeadersWithLineBreaksOrNulAreRefused)
{
    // A line break in a value would start another header: the first value would go out as X-A
    // followed by a separate Injected field. The NUL case passes its length of 3 explicitly,
    // because the literal alone would end at the NUL.
    const std::pair<std::string, std::string> kBad[] = {
        {"X-A", "v\r\nInjected: 1"}, {"X-A", "v\nx"}, {"X-A", std::string("v\0x", 3)}, {"X\rA", "v"}, {"X:A", "v"},
    };
    for (const auto& [name, value] : kBad)
    {
        LogCapture log;
        gRecorded = RecordedConnection();
        // A valid header goes along with the bad one, and still nothing starts: the whole request
        // is refused, not just the one field.
        ResponseHeaderMap headers{{"Accept", "*/*"}, {name, value}};
        TransferRequestState state;
        EXPECT_EQ(StartTransfer(state, "http://a/", -1, 0, "", &headers, nullptr, nullptr, &m_Targets, false), 17);
        EXPECT_FALSE(gRecorded.started);
        EXPECT_NE(state.errorText.find("is refused"), std::string::npos);
        EXPECT_TRUE(log.ContainsSubstring("is refused"));
    }
    // An empty value is allowed and reaches the platform as a field of its own.
    ResponseHeaderMap good{{"Accept", "*/*"}, {"X-Empty", ""}};
    TransferRequestState state;
    EXPECT_EQ(StartTransfer(state, "http://a/", -1, 0, "", &good, nullptr, nullptr, &m_Targets, false), 0);
    EXPECT_EQ(gRecorded.headers, (HostHeaderFields{{"Accept", "*/*"}, {"X-Empty", ""}}));
}

TEST_F(TransferStateTest, EntryPointsFillTheTargetsAndDropRedirectBodies)
{
    DownloadHandlerBuffer* download = NewLabeled<DownloadHandlerBuffer>(kMemWebRequest);
    TransferRequestState state;
    ASSERT_EQ(StartTransfer(state, "http://a/", -1, 0, "", nullptr, nullptr, download, &m_Targets, false), 0);
    EXPECT_TRUE(state.completionPending);

    // 301 counts as a redirect, so the body that follows is dropped. 304 is a final code, so the
    // next body is kept and the length becomes 4.
    OnTransferResponse(&state, 301, 0, "Status: HTTP/1.1 301 Moved Permanently\nLocation: http://b/\n");
    OnTransferData(&state, "moved", 5, 0);
    EXPECT_EQ(download->GetLength(), 0u);

    OnTransferResponse(&state, 304, 0, "Status: HTTP/1.1 304 Not Modified\n");
    OnTransferData(&state, "kept", 4, 0);
    EXPECT_EQ(download->GetLength(), 4u);
    // Location came with the first response and is still there after the second: later blocks are
    // merged into the map, and only names that occur again, such as Status, are replaced.
    EXPECT_EQ(m_Headers["location"], "http://b/");
    EXPECT_EQ(m_Headers["Status"], "HTTP/1.1 304 Not Modified");

    OnTransferError(&state, 404, "Not Found");
    EXPECT_EQ(m_Status.GetStatusCode(), 404);
    EXPECT_EQ(state.errorText, "Not Found");
    // A null text leaves the earlier message in place.
    OnTransferError(&state, -1005, nullptr);
    EXPECT_EQ(state.errorText, "Not Found");

    OnTransferComplete(&state);
    EXPECT_TRUE(download->IsDone());
    // Completion clears the state's pointer to the handler. The buffer can still be read because
    // the test holds a reference of its own until the end.
    EXPECT_EQ(state.downloadHandler, nullptr);
    OnTransferComplete(&state);     // a second completion is harmless

    AbortTransfer(state);
    EXPECT_TRUE(gRecorded.aborted);
    EXPECT_TRUE(state.aborted);
    download->Release();
}

TEST(EstimateRemainingSeconds, DividesTheMissingBytesByTheAverageRate)
{
    // Start far in the past so the elapsed time is known to within the test's own duration.
    const double start = -1.0e6;
    // With T seconds elapsed the rate is 1000 / T, so 2000 missing bytes take 2T. The clock moves
    // on between this call and the check, and the tolerance of 10 seconds covers that.
    const double estimate = EstimateRemainingSeconds(1000, 3000, start);
    // 2000 missing bytes at 1000 bytes per elapsed time: twice the elapsed time.
    EXPECT_NEAR(estimate, 2.0 * (GetMonotonicSeconds() - start), 10.0);
    EXPECT_EQ(EstimateRemainingSeconds(3000, 3000, start), 0.0);
    // More bytes received than announced gives zero, not a negative time.
    EXPECT_EQ(EstimateRemainingSeconds(4000, 3000, start), 0.0);
}
} // namespace
