/*
 * Drives the upload manager from a file on disk to the pixels a recording device receives. The
 * fixture's helpers write patterned files and queue reads of them. Some tests then let the device
 * wait on the shared manager, while others own a manager and call Step themselves, with a budget
 * of zero to hold uploads back and a positive one to let them through. The last two tests need
 * neither files nor a device: they check the ring's wrap-around and the staging size of a request
 * by hand-worked numbers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "GeometryRecordingDevice.h"
#include "PlainFileOperations.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadFileOperations.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/GraphicsDevice/AsyncUploadManager.h"
#include "Runtime/GraphicsDevice/TextureUploadRequest.h"
#include "Runtime/GraphicsDevice/UploadStagingRing.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
using Calls = std::vector<std::string>;
constexpr int32_t kFormatRGBA32 = 4;
constexpr int32_t kFormatCompressed = 10;
constexpr uint32_t kMegabyte = 1048576;

// Packs the mip count into the low bits, the dimension above it and a filter mode of 1. Flags(2)
// therefore means one mip, dimension 2, filter mode 1; the tests rely on that 2 coming back in
// SetTextureParams.
uint32_t Flags(uint32_t dimension, uint32_t mipCount = 1)
{
    return mipCount | (dimension << TextureUploadRequest::kDimensionShift) |
           (1u << TextureUploadRequest::kFilterModeShift);
}

// Byte i is seed + 7i + i/251, cut to eight bits. The 7i part alone repeats after 256 bytes, so
// the division shifts it: with seed 3, byte 0 is 3 but byte 256 is 4. Data copied from the wrong
// offset or from another file's seed then shows up in a comparison.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7 + i / 251);
    return bytes;
}

// Installs plain file access for each test and records what is submitted, so that TearDown can
// drain reads which are still writing into a ring.
class AsyncUpload : public testing::Test
{
protected:
    void SetUp() override
    {
        // The operations are set before the read manager is created, so it never runs without
        // them.
        SetAsyncReadFileOperations(&kPlainFileOperations);
        CreateAsyncReadManager();
    }
    void TearDown() override
    {
        // Finish everything so the read thread no longer writes into the manager's ring.
        for (auto& [request, counter] : pending)
            device.WaitForAsyncUpload(0, request, counter, 0);
        // A test's own manager goes only after the waits above. Tests that step such a manager to
        // completion clear the pending list themselves, leaving nothing to wait for here.
        pendingManager.reset();
        AsyncReadCommand closeAll;
        closeAll.kind = AsyncReadCommand::kKindCloseAllCachedFiles;
        AsyncReadRequest(closeAll);
        // The command is a local and is carried out by the read system, so it has to complete
        // before this scope ends and while the file operations are still installed. Cached files
        // are thus closed before the temporary folder is destroyed with the fixture.
        AsyncReadWaitForCompletion(closeAll);
        SetAsyncReadFileOperations(nullptr);
    }

    // A file of `offset` filler bytes followed by `pixels`.
    std::string WriteFile(const std::string& name, uint32_t offset, const std::vector<uint8_t>& pixels)
    {
        const std::string path = folder.Child(name);
        std::ofstream file(path, std::ios::binary);
        // With filler in front, a read that ignored the file offset would return 'x' bytes and
        // fail the pixel comparison.
        const std::string filler(offset, 'x');
        file << filler;
        file.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
        EXPECT_TRUE(file.good()) << path;
        return path;
    }

    // Queues one texture read and returns the request with the counter that IsRequestDone needs to
    // recognise this submission. The pair is also remembered for TearDown.
    std::pair<TextureUploadRequest*, int32_t> Submit(AsyncUploadManager& manager, int32_t textureID,
                                                     const std::string& path, int64_t size, uint32_t offset = 0,
                                                     int32_t format = kFormatCompressed, uint32_t flags = Flags(2))
    {
        TextureUploadRequest* request = manager.AcquireRequest();
        request->textureID = textureID;
        request->imageDataSize = size;
        request->width = 4;
        // Four RGBA32 pixels make a 16-byte row, so 64 bytes give a height of 4 and 48 bytes a
        // height of 3. Sizes under 16 still get one row.
        request->height = static_cast<int32_t>(size / 16 > 0 ? size / 16 : 1);
        request->format = format;
        request->flags = flags;
        request->fileOffset = offset;
        request->path = path;
        request->name = "texture" + std::to_string(textureID);
        auto submitted = manager.Submit(request);
        pending.push_back(submitted);
        return submitted;
    }

    // Steps without uploading until the reads are back, as a frame with no time left would.
    void StepUntilConsoleShows(AsyncUploadManager& manager, const LogCapture& log, const std::string& text,
                               int32_t bufferMegabytes)
    {
        // Gives up after 2000 steps, each followed by a sleep of a millisecond, and reports
        // nothing itself. A missing message has to be caught by the caller's own checks.
        for (int i = 0; i < 2000 && log.ConsoleText().find(text) == std::string::npos; ++i)
        {
            manager.Step(device, 0, bufferMegabytes);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Declared first and so destroyed last, after the device and any manager that worked with
    // files in it.
    TemporaryFolder folder;
    GeometryRecordingDevice device;
    std::vector<std::pair<TextureUploadRequest*, int32_t>> pending;
    std::unique_ptr<AsyncUploadManager> pendingManager;
};
}  // namespace

TEST_F(AsyncUpload, ARealFileReachesTheDeviceWithItsBytesAndParameters)
{
    AsyncUploadManager* manager = GetAsyncUploadManager();
    ASSERT_NE(manager, nullptr);
    const std::vector<uint8_t> pixels = Pattern(64, 3);
    const std::string path = WriteFile("rgba.res", 100, pixels);
    auto [request, counter] = Submit(*manager, 21, path, 64, 100, kFormatRGBA32);
    // Completion is marked by stepping the manager, not by the read coming back, so this holds
    // however fast the disk is.
    EXPECT_FALSE(AsyncUploadManager::IsRequestDone(*request, counter));

    EXPECT_TRUE(device.WaitForAsyncUpload(21, request, counter, 1));
    EXPECT_TRUE(AsyncUploadManager::IsRequestDone(*request, counter));
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].textureID, 21);
    EXPECT_EQ(device.uploads[0].bytes, pixels);
    EXPECT_EQ(device.uploads[0].width, 4);
    EXPECT_EQ(device.uploads[0].format, kFormatRGBA32);
    EXPECT_EQ(device.uploads[0].mipCount, 1);
    EXPECT_EQ(device.CallsStartingWith("SetTextureParams"), Calls{"SetTextureParams(21,2)"});
    EXPECT_EQ(device.CallsStartingWith("SetTextureName"), Calls{"SetTextureName(21,texture21)"});

    // Done already: waiting again steps nothing.
    device.ClearCalls();
    EXPECT_TRUE(device.WaitForAsyncUpload(21, request, counter, 1));
    EXPECT_TRUE(device.Calls().empty());
    // Idle again: the next step frees the ring.
    device.ProcessAsyncUploads(2, 1);
    EXPECT_EQ(manager->GetRingCapacity(), 0u);
}

TEST_F(AsyncUpload, NothingSubmittedMakesNoRing)
{
    AsyncUploadManager manager;
    // A positive upload budget and a 4 MB buffer size are not enough to allocate: the ring waits
    // for a first request.
    manager.Step(device, 2, 4);
    EXPECT_EQ(manager.GetRingCapacity(), 0u);
    EXPECT_TRUE(device.Calls().empty());
}

TEST_F(AsyncUpload, TheRingGrowsToThePowerOfTwoAboveTheLargestNeed)
{
    pendingManager = std::make_unique<AsyncUploadManager>();
    AsyncUploadManager& manager = *pendingManager;
    const std::string path = WriteFile("large.res", 0, Pattern(5 * kMegabyte, 1));
    auto [request, counter] = Submit(manager, 30, path, 5 * kMegabyte);
    // The first ring is the buffer size; the request does not fit and asks for more, which the
    // next step's rebuild gives, rounded up to a power of two.
    manager.Step(device, 0, 4);
    EXPECT_EQ(manager.GetStagingSize(), 4 * kMegabyte);
    EXPECT_EQ(manager.GetRingCapacity(), 4 * kMegabyte);
    manager.Step(device, 0, 4);
    // The staging size follows the exact need of 5 MB, while the ring's capacity is the next power
    // of two, 8 MB.
    EXPECT_EQ(manager.GetStagingSize(), 5 * kMegabyte);
    EXPECT_EQ(manager.GetRingCapacity(), 8 * kMegabyte);
    // Only now does the budget allow uploads; with zero the request would never finish and this
    // loop would not end.
    while (!AsyncUploadManager::IsRequestDone(*request, counter))
        manager.Step(device, 2, 4);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].bytes, Pattern(5 * kMegabyte, 1));
    pending.clear();
}

TEST_F(AsyncUpload, ABufferSizeOfZeroStillMakesARingTheRequestFits)
{
    AsyncUploadManager* manager = GetAsyncUploadManager();
    const std::string path = WriteFile("small.res", 0, Pattern(48, 9));
    auto [request, counter] = Submit(*manager, 31, path, 48, 0, kFormatRGBA32);
    // The buffer size passed here is zero, so the request's own need has to size the ring.
    EXPECT_TRUE(device.WaitForAsyncUpload(31, request, counter, 0));
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].bytes, Pattern(48, 9));
}

TEST_F(AsyncUpload, AMissingFileIsReportedAndCompletesWithoutUpload)
{
    LogCapture log;
    AsyncUploadManager* manager = GetAsyncUploadManager();
    const std::string path = folder.Child("missing.res");
    auto [request, counter] = Submit(*manager, 40, path, 64);
    // True means finished, not uploaded: a failed read completes its request as well, or waiting
    // for it would hang.
    EXPECT_TRUE(device.WaitForAsyncUpload(40, request, counter, 1));
    EXPECT_NE(log.ConsoleText().find("async texture load: failed to load texture40 from " + path + "\n"),
              std::string::npos);
    EXPECT_TRUE(device.uploads.empty());
    EXPECT_TRUE(device.CallsStartingWith("SetTextureName").empty());
}

TEST_F(AsyncUpload, AFailedReadGivesItsBytesBackOnlyAfterEarlierUploads)
{
    LogCapture log;
    pendingManager = std::make_unique<AsyncUploadManager>();
    AsyncUploadManager& manager = *pendingManager;
    // A, the failing B and C fill a 1 MB ring; D fits only once space comes back. Were B's
    // bytes returned at its failure, the ring would hand A's start to D before A is uploaded.
    const std::string a = WriteFile("a.res", 0, Pattern(512 * 1024, 1));
    const std::string c = WriteFile("c.res", 0, Pattern(256 * 1024, 3));
    const std::string d = WriteFile("d.res", 0, Pattern(256 * 1024, 4));
    Submit(manager, 1, a, 512 * 1024);
    // B's file is too short: the read fails on the read thread without logging there.
    Submit(manager, 2, WriteFile("b.res", 0, Pattern(16, 2)), 256 * 1024);
    Submit(manager, 3, c, 256 * 1024);
    auto [requestD, counterD] = Submit(manager, 4, d, 256 * 1024);
    // B's failure has to be known before the steps below, since they check what happens to its
    // bytes afterwards.
    StepUntilConsoleShows(manager, log, "failed to load texture2", 1);
    // Twenty more steps without an upload budget give D every chance to be placed too early. Its
    // read would then overwrite A's bytes, and the comparison for A further down would fail.
    for (int i = 0; i < 20; ++i)
    {
        manager.Step(device, 0, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(device.uploads.empty());
    while (!AsyncUploadManager::IsRequestDone(*requestD, counterD))
        manager.Step(device, 2, 1);
    // B leaves no upload, so the list holds A, C and D in the order they were submitted.
    ASSERT_EQ(device.uploads.size(), 3u);
    EXPECT_EQ(device.uploads[0].textureID, 1);
    EXPECT_EQ(device.uploads[0].bytes, Pattern(512 * 1024, 1));
    EXPECT_EQ(device.uploads[1].bytes, Pattern(256 * 1024, 3));
    EXPECT_EQ(device.uploads[2].bytes, Pattern(256 * 1024, 4));
    pending.clear();
}

TEST_F(AsyncUpload, CubeMapsUploadWholeAndOtherDimensionsFail)
{
    LogCapture log;
    AsyncUploadManager* manager = GetAsyncUploadManager();
    const std::string path = WriteFile("cube.res", 0, Pattern(96, 5));
    // The conversion bit is set on purpose: the cube still arrives as a single UploadTextureCube
    // call. The device keeps that in its call list, which is why its uploads stay empty at the
    // end.
    auto cube = Submit(*manager, 50, path, 96, 0, kFormatRGBA32, Flags(4) | TextureUploadRequest::kNeedsConversionBit);
    auto volume = Submit(*manager, 51, path, 96, 0, kFormatRGBA32, Flags(3));
    device.WaitForAsyncUpload(50, cube.first, cube.second, 1);
    device.WaitForAsyncUpload(51, volume.first, volume.second, 1);
    EXPECT_EQ(device.CallsStartingWith("UploadTextureCube"), Calls{"UploadTextureCube(50)"});
    EXPECT_EQ(device.CallsStartingWith("SetTextureParams"), Calls{"SetTextureParams(50,4)"});
    // Dimension 3 is refused with one message and sets no texture parameters, yet its wait above
    // still returns.
    EXPECT_EQ(log.CountOf("AsyncResourceUpload failed."), 1u);
    EXPECT_TRUE(device.uploads.empty());
}

TEST_F(AsyncUpload, SecondTexturesGetTheSameData)
{
    AsyncUploadManager* manager = GetAsyncUploadManager();
    const std::string path = WriteFile("two.res", 8, Pattern(32, 6));
    // Filled in by hand because Submit sets no second texture. The request is not in the pending
    // list either, so the wait below must finish it before TearDown.
    TextureUploadRequest* request = manager->AcquireRequest();
    request->textureID = 60;
    request->secondTextureID = 61;
    request->imageDataSize = 32;
    request->width = 2;
    request->height = 4;
    request->format = kFormatRGBA32;
    // The second ID goes together with this bit, which marks the request as having two targets.
    request->flags = Flags(2) | TextureUploadRequest::kSecondTextureBit;
    request->fileOffset = 8;
    request->path = path;
    auto submitted = manager->Submit(request);
    device.WaitForAsyncUpload(60, submitted.first, submitted.second, 1);
    ASSERT_EQ(device.uploads.size(), 2u);
    EXPECT_EQ(device.uploads[1].textureID, 61);
    EXPECT_EQ(device.uploads[1].bytes, Pattern(32, 6));
    // No name, no label.
    EXPECT_TRUE(device.CallsStartingWith("SetTextureName").empty());
}

TEST(UploadStagingRing, SpaceComesBackInAllocationOrderAcrossTheWrap)
{
    // 100 is rounded up to 128. The blocks of 64 and 48 then take bytes 0 to 111, leaving 16 at
    // the tail.
    UploadStagingRing ring(100);
    ASSERT_EQ(ring.GetCapacity(), 128u);
    uint8_t* first = ring.Allocate(64);
    uint8_t* second = ring.Allocate(48);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first + 64);
    // 16 bytes left at the tail, nothing free at the head yet.
    EXPECT_EQ(ring.Allocate(32), nullptr);
    // Release takes sizes, not pointers, so they must be given in allocation order. This one frees
    // bytes 0 to 63; the next 32 bytes do not fit in the tail and wrap to the start.
    ring.Release(64);
    uint8_t* wrapped = ring.Allocate(32);
    EXPECT_EQ(wrapped, first);
    // While wrapped, the writer may not pass the reader.
    EXPECT_EQ(ring.Allocate(40), nullptr);
    // After the wrap only bytes 32 to 63 were free, too few for 40. Releasing the last two blocks
    // also brings back the 16 tail bytes skipped by the wrap, so the full 128 can be allocated
    // again from the start.
    ring.Release(48);
    ring.Release(32);
    EXPECT_EQ(ring.Allocate(128), first);
}

TEST(AsyncUploadAllocation, AConvertedRequestHoldsItsScaledAndPaddedImagesToo)
{
    TextureUploadRequest request;
    request.format = kFormatRGBA32;
    request.imageDataSize = 100;
    request.imageCount = 1;
    EXPECT_EQ(TextureUploadAllocationSize(request), 104u);  // one spare pixel
    // Without this bit the scaled and padded layouts would not count. With it the sum is 104 + 204
    // + 100 = 408, already a multiple of four.
    request.flags = TextureUploadRequest::kNeedsConversionBit;
    request.scaled = UploadImageLayout{nullptr, 200, 8, 8, 1, kFormatRGBA32};
    request.padded = UploadImageLayout{nullptr, 50, 4, 4, 2, kFormatCompressed};
    // Source 100 + 4, scaled 200 + 4, padded 2 x 50 without a pad (block-compressed), rounded to 4.
    EXPECT_EQ(TextureUploadAllocationSize(request), 408u);
}
