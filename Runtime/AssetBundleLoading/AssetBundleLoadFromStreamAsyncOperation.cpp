/*
 * Fed data goes through a converter that calls back into this class: once the header is known a
 * folder and its output file are prepared, and the directory is then checked for serialized files.
 * FinishData ends the conversion, compares the CRC, moves a cached folder into its final place and
 * opens the result with the base class. The data path and its two flags, cached and temporary,
 * record at each stage who must clean the folder up. The converter mutex guards the pointer, so
 * that progress, size and priority calls can come while data is being fed.
 */
#include "Runtime/AssetBundleLoading/AssetBundleLoadFromStreamAsyncOperation.h"

#include "Runtime/AssetBundleLoading/AssetBundleLoadResult.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageConverter.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Caching/CacheFolders.h"
#include "Runtime/AssetLoading/Caching/CacheInfoText.h"
#include "Runtime/AssetLoading/Caching/CacheRecord.h"
#include "Runtime/AssetLoading/Caching/CachingManager.h"
#include "Runtime/AssetLoading/Compression/CompressionType.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Strings/PathNames.h"

namespace
{
const uint32_t kConvertedChunkSize = 0x20000;
const int kTemporaryFolderAttempts = 100;
const uint32_t kTemporaryHiddenFlags = kFileFlagTemporary | kFileFlagHidden;
}

AssetBundleLoadFromStreamAsyncOperation::AssetBundleLoadFromStreamAsyncOperation(const std::string& sourceName)
    : AssetBundleLoadFromAsyncOperation(sourceName)
{
}

// The converter and the lock file go first, as both work in the folder that is deleted below.
AssetBundleLoadFromStreamAsyncOperation::~AssetBundleLoadFromStreamAsyncOperation()
{
    DestroyConverter();
    ReleaseLockFile();
    // A download that never completed leaves nothing behind for a later load to find.
    if (m_DataPathIsTemporary && !m_DataPath.empty())
    {
        DeletePathIfExists(m_DataPath, true);
        // Cleared so that the base destructor, which runs next, does not mark the deleted folder
        // as not in use.
        m_DataPath.clear();
    }
}

void AssetBundleLoadFromStreamAsyncOperation::DestroyConverter()
{
    Mutex::AutoLock lock(m_ConverterMutex);
    DeleteLabeled(m_Converter, kMemFile);
    m_Converter = nullptr;
}

// Does nothing when the file is closed, so the destructor may call it again after WriteCacheEntry.
void AssetBundleLoadFromStreamAsyncOperation::ReleaseLockFile()
{
    if (!m_LockFile.IsOpen())
        return;
    m_LockFile.Lock(kFileLockUnlock);
    m_LockFile.Close();
}

// Answers 0 before the first FeedData and again after the data is finished, since the converter
// exists only in between.
float AssetBundleLoadFromStreamAsyncOperation::GetProgress()
{
    Mutex::AutoLock lock(m_ConverterMutex);
    return m_Converter != nullptr ? m_Converter->GetProgress() : 0.0f;
}

// The base class keeps the value as well, and FeedData gives it to a converter created later.
void AssetBundleLoadFromStreamAsyncOperation::SetPriority(int32_t priority)
{
    AssetBundleLoadFromAsyncOperation::SetPriority(priority);
    Mutex::AutoLock lock(m_ConverterMutex);
    if (m_Converter != nullptr)
        m_Converter->SetPriority(priority);
}

uint64_t AssetBundleLoadFromStreamAsyncOperation::GetArchiveSize()
{
    Mutex::AutoLock lock(m_ConverterMutex);
    return m_Converter != nullptr ? m_Converter->GetArchiveSize() : 0;
}

// Creates the converter on the first call, even when that call brings no data. Refuses data after
// a failure or once the archive is open.
bool AssetBundleLoadFromStreamAsyncOperation::FeedData(const void* data, uint64_t size)
{
    if (GetResultCode() != 0 || m_ArchiveReader != nullptr)
        return false;
    if (m_Converter == nullptr)
    {
        ArchiveStorageConverter* converter = NewLabeled<ArchiveStorageConverter>(kMemFile, this, m_ThreadedConversion);
        converter->SetPriority(GetPriority());
        // Held only while the pointer is published. Feed runs outside the lock, so a progress
        // query need not wait for it.
        Mutex::AutoLock lock(m_ConverterMutex);
        m_Converter = converter;
    }
    if (data != nullptr && size != 0 && m_Converter->Feed(data, size) < 0)
    {
        // If a callback has already recorded a more exact code, that one stays.
        SetResult(kAssetBundleLoadDecompressFailed);
        return false;
    }
    return true;
}

// The cache folder is tried first and the memory folder second, so a cache problem alone only
// costs the caching. The load fails here when neither can be made.
bool AssetBundleLoadFromStreamAsyncOperation::ArchiveHeaderReady(ArchiveStorageConverter& converter, ArchiveStorageReader&)
{
    if (!PrepareCacheFolder(converter) && !PrepareMemoryFolder(converter))
    {
        SetResult(kAssetBundleLoadCacheFailed);
        return false;
    }
    SetFileFlags(m_DataPath, kTemporaryHiddenFlags, kTemporaryHiddenFlags);
    if (!m_LockFile.OpenPath(AppendPathComponent(m_DataPath, "__lock").c_str(), kFileOpenWrite))
    {
        SetResult(kAssetBundleLoadCacheFailed);
        return false;
    }
    // A lock refused by the file system only weakens the clean-up's protection.
    m_LockFile.Lock(kFileLockExclusive);
    int compression = GetCachingManager().GetCompressionEnabled() ? kCompressionLz4 : kCompressionNone;
    if (!converter.OpenOutput(AppendPathComponent(m_DataPath, "__data").c_str(), compression, kConvertedChunkSize))
    {
        SetResult(kAssetBundleLoadDecompressFailed);
        return false;
    }
    return true;
}

// Stops an archive without serialized files during the download; integration would refuse it
// anyway.
bool AssetBundleLoadFromStreamAsyncOperation::ArchiveDirectoryReady(ArchiveStorageConverter&, ArchiveStorageReader& reader)
{
    for (const ArchiveNode& node : reader.GetNodes())
        if (node.flags & kArchiveNodeSerializedFile)
            return true;
    SetResult(kAssetBundleLoadNotAnAssetBundle);
    return false;
}

// Sets the members only at the end, so any early false leaves them untouched for
// PrepareMemoryFolder.
bool AssetBundleLoadFromStreamAsyncOperation::PrepareCacheFolder(ArchiveStorageConverter& converter)
{
    if (m_CacheName.empty())
        return false;
    CacheRecord& cache = GetCachingManager().GetCurrentCache();
    // The cache refuses a name that would leave its folder.
    std::string final = cache.GetFolderPath(m_CacheName, false);
    if (final.empty())
        return false;
    // The old entry goes before the space test, so its space can be reused, and the final path is
    // clear for the later move. If the download then fails, the old entry is gone.
    if (IsDirectoryCreated(final) && !DeletePathIfExists(final, true))
    {
        WarningString(FormatString("Couldn't remove existing cached file '%s'.", final.c_str()));
        return false;
    }
    int64_t needed = int64_t(converter.GetOutputSizeEstimate());
    // FreeSpace gets the whole need and not the shortfall: with 10 available and 30 needed it is
    // asked for 30.
    if (cache.GetAvailableSpace() < needed && !cache.FreeSpace(needed))
    {
        WarningString("Not enough space in cache to write file.");
        return false;
    }
    std::string temp = CreateTemporaryCacheFolder();
    if (temp.empty() || !CreateDirectoryRecursive(temp))
    {
        WarningString(FormatString("Couldn't create temporary cache directory '%s'!", temp.c_str()));
        return false;
    }
    m_DataPath = temp;
    m_DataPathIsCached = true;
    // While this is set, the destructor deletes the folder instead of leaving it in the cache.
    m_DataPathIsTemporary = true;
    return true;
}

bool AssetBundleLoadFromStreamAsyncOperation::PrepareMemoryFolder(ArchiveStorageConverter& converter)
{
    // An empty name makes WriteCacheEntry return at once, so the memory folder is never moved into
    // the cache.
    m_CacheName.clear();
    if (FileSystem* fileSystem = GetFileSystem())
        fileSystem->AcquireMemoryFileSystem();
    // The first entry's name comes from the download; only a plain name becomes part of a path.
    std::string name = "OrvexAssetBundle";
    const std::vector<ArchiveNode>* directory = converter.GetDirectory();
    if (directory != nullptr && !directory->empty() && IsPlainCacheFileName(directory->front().path))
        name = directory->front().path;
    m_DataPath = CreateUniqueTemporaryDirectory(AppendPathComponent("mem:/", name), kTemporaryFolderAttempts);
    if (m_DataPath.empty())
        return false;
    // With both flags false, the base destructor deletes the folder unless a bundle has taken it
    // over.
    m_DataPathIsCached = false;
    m_DataPathIsTemporary = false;
    return true;
}

bool AssetBundleLoadFromStreamAsyncOperation::FinishData()
{
    if (GetResultCode() != 0 || m_ArchiveReader != nullptr)
        return false;
    if (CompleteData())
        return true;
    // Takes effect only when CompleteData failed without recording a code of its own, such as a
    // CRC mismatch.
    SetResult(kAssetBundleLoadDecompressFailed);
    return false;
}

bool AssetBundleLoadFromStreamAsyncOperation::CompleteData()
{
    if (m_Converter == nullptr)
        return false;
    uint32_t crc = 0;
    bool finished = m_Converter->Finish(&crc);
    // Destroyed whether or not it finished, and before the folder is moved and its data file is
    // opened for reading.
    DestroyConverter();
    if (!finished)
        return false;
    // A computed CRC of 0 is not compared here; the expected value then stays set and OpenArchive
    // checks the written data.
    if (m_ExpectedCRC != 0 && crc != 0)
    {
        if (crc != m_ExpectedCRC)
        {
            SetResult(kAssetBundleLoadInvalidCRC,
                      FormatString("CRC Mismatch. Provided %x, calculated %x from data. Will not load AssetBundle '%s'",
                                   m_ExpectedCRC, crc, m_SourceName.c_str())
                          .c_str());
            return false;
        }
        // Already verified, so CheckCRC in OpenArchive returns at once and does not read the whole
        // archive again.
        m_ExpectedCRC = 0;
    }
    if (!WriteCacheEntry())
        return false;
    // An answer of 1, not readable in place, counts as failure too.
    return OpenArchive(AppendPathComponent(m_DataPath, "__data"), 0) == 0;
}

// Fills the temporary folder completely before moving it, so the final path receives a finished
// entry. On any failure the path still names the temporary folder, which the destructor deletes.
bool AssetBundleLoadFromStreamAsyncOperation::WriteCacheEntry()
{
    if (m_CacheName.empty())
        return true;
    uint64_t written = WriteCacheEntryInfo(m_DataPath, {"__data"});
    if (written == 0)
    {
        SetResult(kAssetBundleLoadCacheFailed,
                  FormatString("Couldn't write cache header file when caching AssetBundle '%s'.", m_SourceName.c_str()).c_str());
        return false;
    }
    // Measured before the move and without the lock file: an info file of 60 bytes and data of
    // 1000 give 1060.
    int64_t size = int64_t(written + GetFileLength(AppendPathComponent(m_DataPath, "__data")));
    // Unlocked and removed before the move, so the final entry holds no lock file.
    ReleaseLockFile();
    DeletePathIfExists(AppendPathComponent(m_DataPath, "__lock"), false);

    CacheRecord& cache = GetCachingManager().GetCurrentCache();
    if (cache.GetFolderPath("", true).empty())
    {
        SetResult(kAssetBundleLoadCacheFailed,
                  FormatString("Couldn't create cache folder '%s' when caching AssetBundle '%s'.", m_DataPath.c_str(),
                               m_SourceName.c_str())
                      .c_str());
        return false;
    }
    std::string final = cache.GetFolderPath(m_CacheName, false);
    if (!MoveCacheFolder(m_DataPath, final))
    {
        SetResult(kAssetBundleLoadCacheFailed,
                  FormatString("Couldn't move cache data '%s' into place '%s' when caching AssetBundle '%s'.",
                               m_DataPath.c_str(), final.c_str(), m_SourceName.c_str())
                      .c_str());
        return false;
    }
    SetFileFlags(AppendPathComponent(final, "__data"), kFileFlagExcludeFromBackup, kFileFlagExcludeFromBackup);
    // Undone by MarkNotInUse in the base destructor if no bundle takes the path over.
    cache.MarkInUse(final);
    cache.AddEntry(final, size);
    // From here the entry belongs to the cache: if opening it fails afterwards, the destructor
    // leaves it on disk.
    m_DataPath = final;
    m_DataPathIsCached = true;
    m_DataPathIsTemporary = false;
    return true;
}
