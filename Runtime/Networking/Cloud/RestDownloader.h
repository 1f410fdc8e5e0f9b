#pragma once

#include <cstdint>
#include <string>

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileEntryData.h"

namespace OrvexEngine
{
namespace CloudWebService
{
class RestDownloader;

class IRestDownloaderListener
{
public:
    virtual ~IRestDownloaderListener() = default;
    virtual void OnRequestFinished(RestDownloader* downloader) = 0;
};

// Where a REST request's outcome goes. The bare downloader discards the body and reports only
// success or failure.
class RestDownloader
{
public:
    RestDownloader() = default;
    RestDownloader(const RestDownloader&) = delete;
    RestDownloader& operator=(const RestDownloader&) = delete;
    virtual ~RestDownloader() = default;

    // The bytes written (the base keeps none).
    virtual uint64_t Write(const void* data, uint64_t length) { return length; }
    virtual void SetOwner(void* owner) {}
    virtual void OnSuccess();
    virtual void OnError();
    virtual bool IsDone() const { return m_Done; }
    virtual bool IsFailed() const { return m_Failed; }
    virtual void ClearDone() { m_Done = false; }

    void SetListener(IRestDownloaderListener* listener) { m_Listener = listener; }

protected:
    bool m_Done = false;
    bool m_Failed = false;
    IRestDownloaderListener* m_Listener = nullptr;
};

// Writes a successful body into a file. The file is made at SetTargetPath (empty when it was
// missing), truncated and written only by the first Write, and closed when the request ends:
// a failed request leaves an existing file as it was.
class RestFileDownloader : public RestDownloader
{
public:
    ~RestFileDownloader() override { CloseTarget(); }

    uint64_t Write(const void* data, uint64_t length) override;
    void SetOwner(void* owner) override { m_Owner = owner; }
    void OnSuccess() override;
    void OnError() override;
    // False when the path is a folder or a missing file cannot be created there.
    virtual bool SetTargetPath(const std::string& path);

    const std::string& GetPath() const { return m_Path; }
    uint64_t GetBytesWritten() const { return m_BytesWritten; }
    void* GetOwner() const { return m_Owner; }

private:
    void CloseTarget();

    bool m_Prepared = false;
    bool m_Opened = false;
    bool m_OpenFailed = false;
    std::string m_Path;
    FileAccessor m_File;
    uint64_t m_BytesWritten = 0;
    void* m_Owner = nullptr;
};
}  // namespace CloudWebService
}  // namespace OrvexEngine
