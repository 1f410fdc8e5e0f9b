/*
 * Takes streamed textures from a file on disk to the device and checks the uploads that arrive. A
 * test writes pixel bytes with WriteFile, describes that file range in a StoredTexture, reads the
 * description into a Texture2D, then calls AfterLoadPrepare to start the upload and AfterLoad to
 * finish it. One test compares the result with a texture uploaded synchronously from memory, the
 * other with sizes worked out for a mip skip. The fixture makes the upload manager and the job
 * scheduler only if they are missing, and destroys them only if it made them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "Runtime/CoreServices/AsyncRead/AsyncReadFileOperations.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/GraphicsDevice/AsyncUploadManager.h"
#include "Runtime/GraphicsDevice/Tests/PlainFileOperations.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/TexturesImages/Tests/StoredTextureBytes.h"
#include "Runtime/TexturesImages/Tests/Texture2DTestSupport.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// Streamed textures through the real read thread, the upload manager and its conversion job
// (on job workers when the machine has them).
class Texture2DStreamTest : public Texture2DTest
{
protected:
    Texture2DStreamTest()
    {
        // Set before the read manager is created, so its reads find the file operations from the
        // start.
        SetAsyncReadFileOperations(&kPlainFileOperations);
        CreateAsyncReadManager();
        // One may exist already; the flag records who made it, so the destructor leaves a shared
        // one running.
        if (GetAsyncUploadManager() == nullptr)
        {
            CreateAsyncUploadManager();
            m_OwnsUploadManager = true;
        }
        if (!HasGlobalJobScheduler())
        {
            CreateDefaultJobScheduler();
            m_OwnsScheduler = true;
        }
    }
    ~Texture2DStreamTest() override
    {
        // Closing goes through the read queue like any other command. The wait is needed because
        // the command lives on this stack frame, the file operations are withdrawn right after,
        // and the folder member is destroyed once this body ends.
        AsyncReadCommand closeAll;
        closeAll.kind = AsyncReadCommand::kKindCloseAllCachedFiles;
        AsyncReadRequest(closeAll);
        AsyncReadWaitForCompletion(closeAll);
        SetAsyncReadFileOperations(nullptr);
        if (m_OwnsUploadManager)
            DestroyAsyncUploadManager();
        if (m_OwnsScheduler)
            DestroyGlobalJobScheduler();
    }

    // Puts offset filler bytes before the pixels, so a read that ignored the offset would bring
    // back 'x' instead of pixel data. The stream is flushed and closed on return, before the
    // caller can use the path. The file name is fixed, so a second call in one test replaces the
    // first file.
    std::string WriteFile(uint32_t offset, const std::vector<uint8_t>& pixels)
    {
        const std::string path = folder.Child("texture.resS");
        std::ofstream file(path, std::ios::binary);
        file << std::string(offset, 'x');
        file.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size()));
        return path;
    }

    TemporaryFolder folder;

private:
    bool m_OwnsUploadManager = false;
    bool m_OwnsScheduler = false;
};

// Every level of a 100 x 60 RGBA32 chain, each with its own pattern.
std::vector<uint8_t> Chain100x60()
{
    std::vector<uint8_t> chain;
    for (int32_t level = 0; level < CalculateMipMapCount(100, 60, 1); ++level)
    {
        // Edges halve per level but stop at 1: at level 6, 100 >> 6 is 1 and 60 >> 6 is 0, raised
        // to 1. The seed differs per level, so a level read from the wrong place shows up.
        const std::vector<uint8_t> pixels = CoordinateImage(std::max(1, 100 >> level), std::max(1, 60 >> level),
                                                            uint8_t(40 + level));
        chain.insert(chain.end(), pixels.begin(), pixels.end());
    }
    return chain;
}

void ExpectSameUpload(const TextureUploadRecord& actual, const TextureUploadRecord& expected, const char* what)
{
    EXPECT_EQ(actual.width, expected.width) << what;
    EXPECT_EQ(actual.height, expected.height) << what;
    EXPECT_EQ(actual.format, expected.format) << what;
    EXPECT_EQ(actual.mipCount, expected.mipCount) << what;
    EXPECT_EQ(actual.uploadFlags, expected.uploadFlags) << what;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print the contents of both byte vectors
    // on a mismatch.
    EXPECT_TRUE(actual.bytes == expected.bytes) << what << ": the uploaded bytes differ";
}

TEST_F(Texture2DStreamTest, AStreamedNonSampleableTextureUploadsWhatTheSynchronousPathMakes)
{
    // With this setting a mipmapped 100 x 60 texture can't be sampled at its own size, so it
    // uploads both a scaled and a padded copy.
    caps.npotSupport = 1;
    const std::vector<uint8_t> chain = Chain100x60();
    ASSERT_EQ(chain.size(), CalculateFullMipChainSize(100, 60, kTexFormatRGBA32));

    // The synchronous reference: the same pixels, uploaded from the store.
    Texture2D* reference = NewTexture();
    ASSERT_TRUE(reference->Initialize(100, 60, kTexFormatRGBA32, Texture2D::kMipMapsFlag, 1, -1, 0));
    // Copies in all levels rather than generating the lower ones, so both textures start from
    // identical chains.
    std::memcpy(reference->GetSharedData()->GetData(), chain.data(), chain.size());
    // Must come before the upload: readability shows in the upload flags, which are compared
    // later, and the streamed texture is unreadable too.
    reference->SetIsReadable(false);
    reference->UploadPixels(false);
    const std::vector<TextureUploadRecord> referenceMain = UploadsOf(reference->GetTextureID());
    const std::vector<TextureUploadRecord> referencePadded = UploadsOf(reference->GetNonScaledTextureID());
    ASSERT_EQ(referenceMain.size(), 1u);
    ASSERT_EQ(referencePadded.size(), 1u);

    StoredTexture stored;
    stored.width = 100, stored.height = 60, stored.format = kTexFormatRGBA32;
    stored.mipCount = reference->GetMipCount();
    stored.completeImageSize = int32_t(chain.size());
    stored.readable = false;
    // The range begins at byte 64, just past the filler that WriteFile puts there.
    stored.streamOffset = 64, stored.streamSize = uint32_t(chain.size());
    stored.streamPath = WriteFile(64, chain);
    Texture2D* streamed = NewTexture();
    ReadTransferBytes<StreamReadTransfer>(*streamed, StoredTextureBytes(stored));
    ASSERT_NE(streamed->GetSharedData(), nullptr);
    EXPECT_FALSE(streamed->GetSharedData()->HasData());  // sizes only: the pixels stay in the file

    LogCapture log;
    streamed->AfterLoadPrepare();
    // A pending entry after the prepare step shows that the upload has already started and that
    // AfterLoad has only to complete it.
    EXPECT_NE(GetPendingTextureUpload(streamed).first, nullptr);
    streamed->AfterLoad(1);
    EXPECT_EQ(GetPendingTextureUpload(streamed).first, nullptr);
    // Entries()[0] is evaluated only when the check fails, that is, when there is at least one
    // entry.
    EXPECT_EQ(log.Count(), 0u) << log.Entries()[0].message;
    EXPECT_EQ(streamed->GetSharedData(), nullptr);
    EXPECT_EQ(streamed->GetGLWidth(), 128);
    EXPECT_TRUE(streamed->IsNonScaledUploaded());

    const std::vector<TextureUploadRecord> main = UploadsOf(streamed->GetTextureID());
    const std::vector<TextureUploadRecord> padded = UploadsOf(streamed->GetNonScaledTextureID());
    ASSERT_EQ(main.size(), 1u);
    ASSERT_EQ(padded.size(), 1u);
    ExpectSameUpload(main[0], referenceMain[0], "scaled copy");
    ExpectSameUpload(padded[0], referencePadded[0], "padded copy");
}

TEST_F(Texture2DStreamTest, ASampleableStreamedTextureUploadsItsBytesWithTheMipSkip)
{
    Texture::SetGlobalMipSkip(1, false);
    const std::vector<uint8_t> chain(size_t(CalculateFullMipChainSize(32, 32, kTexFormatRGBA32)), 0x5A);
    StoredTexture stored;
    stored.width = stored.height = 32;
    stored.mipCount = 6;
    stored.completeImageSize = int32_t(chain.size());
    stored.readable = false;
    stored.streamSize = uint32_t(chain.size());
    stored.streamPath = WriteFile(0, chain);
    Texture2D* streamed = NewTexture();
    ReadTransferBytes<StreamReadTransfer>(*streamed, StoredTextureBytes(stored));
    streamed->AfterLoadPrepare();
    streamed->AfterLoad(1);
    // A single upload: 32 x 32 can be sampled as it is, so there is no padded copy.
    ASSERT_EQ(device.uploads.size(), 1u);
    // Skipping one level drops the 32 x 32 one: 16 x 16 comes first, 6 - 1 = 5 levels remain, and
    // the data is 32 * 32 * 4 = 4096 bytes shorter.
    EXPECT_EQ(device.uploads[0].width, 16);
    EXPECT_EQ(device.uploads[0].mipCount, 5);
    EXPECT_EQ(device.uploads[0].bytes.size(), chain.size() - 32 * 32 * 4);
    EXPECT_FALSE(streamed->IsNonScaledUploaded());
}
}  // namespace
