#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/SceneGraph/Scenes/PreloadManagerOperation.h"

class ArchiveStorageReader;

// A loaded archive on its way to becoming an AssetBundle: it holds the opened archive reader
// and the folder of the converted data until the main-thread integration hands both to the
// new bundle. The first failure is kept as a result code with its message. A new operation
// holds two references, both its creator's.
class AssetBundleLoadFromAsyncOperation : public PreloadManagerOperation
{
public:
    explicit AssetBundleLoadFromAsyncOperation(const std::string& sourceName);
    ~AssetBundleLoadFromAsyncOperation() override;

    void Perform() override {}
    // Mounts the archive, registers its serialized files, checks them and makes the bundle.
    void IntegrateMainThread() override;

    // Keeps only the first failure; without a message the code's default one is used.
    void SetResult(int code, const char* message = nullptr);
    int GetResultCode() const { return m_ResultCode.load(); }
    std::string GetErrorMessage();
    // -1 failed, 0 opened, 1 the archive cannot be read in place.
    int OpenArchive(const std::string& path, uint64_t offset);
    // The CRC-32 of the archive's data equals the expected one (or none is expected).
    bool CheckCRC();

    int GetAssetBundleInstanceID() const { return m_AssetBundle.load(); }
    void SetExpectedCRC(uint32_t crc) { m_ExpectedCRC = crc; }
    void SetCompatibilityChecks(bool enabled) { m_CompatibilityChecks = enabled; }
    bool GetCompatibilityChecks() const { return m_CompatibilityChecks; }
    const std::string& GetSourceName() const { return m_SourceName; }
    const std::string& GetDataPath() const { return m_DataPath; }
    bool IsDataPathCached() const { return m_DataPathIsCached; }
    ArchiveStorageReader* GetArchiveReader() const { return m_ArchiveReader; }

protected:
    void DestroyArchiveReader();

    std::string m_DataPath;
    bool m_DataPathIsCached = false;
    ArchiveStorageReader* m_ArchiveReader = nullptr;
    std::atomic<int32_t> m_AssetBundle{0};
    uint32_t m_ExpectedCRC = 0;
    std::atomic<int32_t> m_ResultCode{0};
    std::string m_ErrorMessage;
    Mutex m_ErrorMutex;
    std::string m_SourceName;
    bool m_CompatibilityChecks = true;
};
