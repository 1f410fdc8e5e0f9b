/*
 * Saves a response body to a file unless its ETag shows that the cached copy is still current. The
 * client's Poll evaluates the headers before it calls Write, so the first Write can compare the
 * ETags and decide for the whole body.
 */
#include "Runtime/Networking/Cloud/WebFileDownloader.h"

#include "Runtime/Mono/ScriptingWrappers.h"

namespace OrvexEngine
{
namespace CloudWebService
{
WebFileDownloader::~WebFileDownloader()
{
    // The client is a member and outlives this body, so it must not keep its pointer to the
    // downloader.
    m_Client.SetDownloader(nullptr);
    SetCallbackTarget(0, "");
}

bool WebFileDownloader::SetTargetPath(const std::string& path)
{
    m_FileName = path;
    m_WriteChecked = false;
    return RestFileDownloader::SetTargetPath(path);
}

bool WebFileDownloader::ResponseMatchesCachedETag()
{
    const std::string* etag = m_Client.GetResponseHeader("ETag");
    const std::string* sent = m_Client.GetRequestHeader("If-None-Match");
    return etag != nullptr && sent != nullptr && *etag == *sent;
}

uint64_t WebFileDownloader::Write(const void* data, uint64_t length)
{
    if (!m_WriteChecked)
    {
        m_WriteChecked = true;
        m_KeepCachedFile = ResponseMatchesCachedETag();
    }
    // A skipped body is reported as fully written, so the caller sees no short write.
    return m_KeepCachedFile ? length : RestFileDownloader::Write(data, length);
}

void WebFileDownloader::CheckETag()
{
    // Without an ETag in the response the file counts as changed and m_ETag keeps its earlier
    // value.
    m_Changed = true;
    const std::string* etag = m_Client.GetResponseHeader("ETag");
    if (etag == nullptr)
        return;
    m_ETag = *etag;
    if (const std::string* sent = m_Client.GetRequestHeader("If-None-Match"))
        m_Changed = *sent != m_ETag;
}

void WebFileDownloader::SetCallbackTarget(uint32_t handle, const std::string& method)
{
    // Passing the handle already held changes only the method; freeing it here would leave a dead
    // handle stored.
    if (m_CallbackTarget != 0 && m_CallbackTarget != handle)
        ScriptingGCHandleFree(m_CallbackTarget);
    m_CallbackTarget = handle;
    m_CallbackMethod = method;
}
}  // namespace CloudWebService
}  // namespace OrvexEngine
