/*
 * Holds the opened reader and data folder from OpenArchive until IntegrateMainThread hands them on
 * by reference, and cleans up whatever is left in the destructor. Failures from any step meet in
 * SetResult, whose atomic code also tells later steps to stop.
 */
#include "Runtime/AssetBundleLoading/AssetBundleLoadFromAsyncOperation.h"

#include <atomic>

#include "Runtime/AssetBundleLoading/AssetBundleIntegration.h"
#include "Runtime/AssetBundleLoading/AssetBundleLoadResult.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Caching/CachingManager.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Utilities/Crc32.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

namespace
{
const uint64_t kCrcReadPieceSize = 32768;
}

AssetBundleLoadFromAsyncOperation::AssetBundleLoadFromAsyncOperation(const std::string& sourceName)
    : m_SourceName(sourceName)
{
    Retain();
}

// After a hand-over both members are empty and nothing happens here. Otherwise a cached folder
// stays on disk and is only marked as not in use, while an uncached one is deleted.
AssetBundleLoadFromAsyncOperation::~AssetBundleLoadFromAsyncOperation()
{
    DestroyArchiveReader();
    if (m_DataPath.empty())
        return;
    if (m_DataPathIsCached)
        GetCachingManager().MarkNotInUse(m_DataPath);
    else
        DeletePathIfExists(m_DataPath, true);
}

void AssetBundleLoadFromAsyncOperation::DestroyArchiveReader()
{
    if (m_ArchiveReader == nullptr)
        return;
    m_ArchiveReader->Close();
    m_ArchiveReader->Release(kMemFile);
    m_ArchiveReader = nullptr;
}

// The exchange succeeds only while the code is 0: if one thread sets 5 and another then 7, the
// code stays 5 and the second message is dropped. Passing 0 changes nothing, so a failure cannot
// be reset.
void AssetBundleLoadFromAsyncOperation::SetResult(int code, const char* message)
{
    int32_t none = 0;
    // Any thread may fail the operation; the first code wins.
    if (!m_ResultCode.compare_exchange_strong(none, code, std::memory_order_seq_cst))
        return;
    if (code == 0)
        return;
    Mutex::AutoLock lock(m_ErrorMutex);
    m_ErrorMessage = message != nullptr ? std::string(message) : GetAssetBundleLoadMessage(code, m_SourceName);
}

std::string AssetBundleLoadFromAsyncOperation::GetErrorMessage()
{
    Mutex::AutoLock lock(m_ErrorMutex);
    return m_ErrorMessage;
}

// Call it with no reader held, since the pointer is overwritten. A bad header or an answer of 1
// records no result, so the caller has to; a CRC mismatch records its own.
int AssetBundleLoadFromAsyncOperation::OpenArchive(const std::string& path, uint64_t offset)
{
    m_ArchiveReader = NewLabeled<ArchiveStorageReader>(kMemFile);
    if (m_ArchiveReader->ReadHeader(path.c_str(), offset) != kArchiveReadOk)
    {
        m_ArchiveReader->Release(kMemFile);
        m_ArchiveReader = nullptr;
        return -1;
    }
    if (!m_ArchiveReader->IsDirectoryReady() || m_ArchiveReader->HasCompressedStreamedBlocks())
    {
        DestroyArchiveReader();
        return 1;
    }
    if (!CheckCRC())
    {
        DestroyArchiveReader();
        return -1;
    }
    // Frees the blocks decoded for the check; the reader opens again on its next read.
    m_ArchiveReader->Close();
    return 0;
}

// Computed over the uncompressed data, so the way the archive is packed does not affect it. An
// expected value of 0 turns the check off.
bool AssetBundleLoadFromAsyncOperation::CheckCRC()
{
    if (m_ArchiveReader == nullptr)
        return false;
    if (m_ExpectedCRC == 0)
        return true;
    uint64_t total = 0;
    for (const ArchiveBlockInfo& block : m_ArchiveReader->GetBlocks())
        total += block.uncompressedSize;
    dynamic_array<uint8_t> piece(kMemTempAlloc);
    piece.resize(size_t(kCrcReadPieceSize));
    uint32_t crc = Crc32Begin();
    // Advances by what was really read. For 70000 bytes with full reads the pieces are 32768,
    // 32768 and 4464.
    for (uint64_t position = 0; position < total;)
    {
        uint64_t got = 0;
        // A failed or empty read ends the loop, and the CRC of the shorter data is then compared,
        // which normally reports a mismatch.
        if (!m_ArchiveReader->Read(position, std::min(kCrcReadPieceSize, total - position), piece.data(), &got) || got == 0)
            break;
        crc = Crc32Update(crc, piece.data(), size_t(got));
        position += got;
    }
    crc = Crc32End(crc);
    if (crc == m_ExpectedCRC)
        return true;
    SetResult(kAssetBundleLoadInvalidCRC,
              FormatString("CRC Mismatch. Provided %x, calculated %x from data. Will not load AssetBundle '%s'",
                           m_ExpectedCRC, crc, m_SourceName.c_str())
                  .c_str());
    return false;
}

void AssetBundleLoadFromAsyncOperation::IntegrateMainThread()
{
    int32_t bundle = IntegrateAssetBundleLoad(*this, m_ArchiveReader, m_DataPath, m_DataPathIsCached, m_CompatibilityChecks);
    m_AssetBundle.store(bundle, std::memory_order_seq_cst);
}
