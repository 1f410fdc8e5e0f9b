#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Networking/Cloud/RestDownloader.h"
#include "Runtime/Networking/Cloud/WWWRestClient.h"

namespace OrvexEngine
{
namespace CloudWebService
{
// A file download with its own client and the bookkeeping of a save-file-from-server request:
// the file name, the managed object and method to call back, and what the ETag check found.
class WebFileDownloader : public RestFileDownloader
{
public:
    WebFileDownloader() { m_Client.SetDownloader(this); }
    // Frees the callback target's handle.
    ~WebFileDownloader() override;

    // Also remembers the path as the request's file name.
    bool SetTargetPath(const std::string& path) override;
    // A body whose ETag is the one the request already had (If-None-Match) leaves the cached
    // file as it is.
    uint64_t Write(const void* data, uint64_t length) override;

    // After the request ended: the response's ETag is kept, and the file counts as unchanged
    // only when the request's If-None-Match carried that same ETag.
    void CheckETag();
    // Both ETags are there and equal.
    bool ResponseMatchesCachedETag();

    WWWRestClient& GetClient() { return m_Client; }
    const std::string& GetETag() const { return m_ETag; }
    bool IsChanged() const { return m_Changed; }
    const std::string& GetFileName() const { return m_FileName; }
    void SetFileName(const std::string& name) { m_FileName = name; }
    // A strong GC handle the downloader owns (0: none).
    void SetCallbackTarget(uint32_t handle, const std::string& method);
    uint32_t GetCallbackTarget() const { return m_CallbackTarget; }
    const std::string& GetCallbackMethod() const { return m_CallbackMethod; }

private:
    WWWRestClient m_Client;
    std::string m_ETag;
    bool m_Changed = true;
    bool m_WriteChecked = false;
    bool m_KeepCachedFile = false;
    uint32_t m_CallbackTarget = 0;
    std::string m_CallbackMethod;
    std::string m_FileName;
};
}  // namespace CloudWebService
}  // namespace OrvexEngine
