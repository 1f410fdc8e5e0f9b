#pragma once

#include <cstdint>
#include <string>

#include "Runtime/AssetBundleLoading/AssetBundleLoadFromAsyncOperation.h"
#include "Runtime/AssetLoading/Archive/IArchiveStorageConverterListener.h"
#include "Runtime/AssetLoading/Files/File.h"

class ArchiveStorageConverter;

// A bundle load fed with downloaded bytes. The converter turns the archive into "__data" in a
// folder of its own: a temporary download-cache folder, moved into the cache under the cache
// name once complete, or a "mem:/" folder when the bundle is not cached or the cache has no
// room. The folder's "__lock" stays locked while it is written, so start-up clean-up leaves it.
class AssetBundleLoadFromStreamAsyncOperation : public AssetBundleLoadFromAsyncOperation,
                                                public IArchiveStorageConverterListener
{
public:
    explicit AssetBundleLoadFromStreamAsyncOperation(const std::string& sourceName);
    ~AssetBundleLoadFromStreamAsyncOperation() override;

    float GetProgress() override;
    void SetPriority(int32_t priority) override;

    // Whether the operation still takes data; false after a failure.
    bool FeedData(const void* data, uint64_t size);
    // The download is complete: converts the rest, checks the CRC, files the cache entry and
    // opens the archive. True when it is ready for integration.
    bool FinishData();
    // The size the archive header gives, 0 before it is known.
    uint64_t GetArchiveSize();

    // Empty: the bundle is not cached. Only a plain folder name is accepted by the cache.
    void SetCacheName(const std::string& cacheName) { m_CacheName = cacheName; }
    void SetThreadedConversion(bool threaded) { m_ThreadedConversion = threaded; }

    bool ArchiveHeaderReady(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) override;
    bool ArchiveDirectoryReady(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) override;

private:
    bool PrepareCacheFolder(ArchiveStorageConverter& converter);
    bool PrepareMemoryFolder(ArchiveStorageConverter& converter);
    bool CompleteData();
    bool WriteCacheEntry();
    void DestroyConverter();
    void ReleaseLockFile();

    ArchiveStorageConverter* m_Converter = nullptr;
    Mutex m_ConverterMutex;  // the main thread asks for progress while the download thread finishes
    File m_LockFile;
    std::string m_CacheName;
    bool m_ThreadedConversion = false;
    // The data folder is a temporary cache folder not yet moved into the cache.
    bool m_DataPathIsTemporary = false;
};
