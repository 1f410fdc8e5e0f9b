#include "Runtime/Networking/Cloud/RestDownloader.h"

#include "Runtime/AssetLoading/Files/FileUtilities.h"

namespace OrvexEngine
{
namespace CloudWebService
{
namespace
{
// Excluded from the device's backup, like everything the cloud code writes.
constexpr uint32_t kDownloadedFileFlags = 10;
}  // namespace

void RestDownloader::OnSuccess()
{
    m_Done = true;
    m_Failed = false;
    if (m_Listener != nullptr)
        m_Listener->OnRequestFinished(this);
}

void RestDownloader::OnError()
{
    m_Done = true;
    m_Failed = true;
    if (m_Listener != nullptr)
        m_Listener->OnRequestFinished(this);
}

bool RestFileDownloader::SetTargetPath(const std::string& path)
{
    CloseTarget();
    m_BytesWritten = 0;
    m_OpenFailed = false;
    m_Prepared = false;
    m_Path = path;
    if (path.empty() || IsDirectoryCreated(path))
        return false;
    if (!FileExists(path) && !WriteBytesToFile("", 0, path))
        return false;
    m_Prepared = true;
    return true;
}

uint64_t RestFileDownloader::Write(const void* data, uint64_t length)
{
    if (m_OpenFailed || !m_Prepared)
        return 0;
    if (!m_Opened)
    {
        SetFileFlags(m_Path, kDownloadedFileFlags, kDownloadedFileFlags);
        if (!m_File.OpenPath(m_Path.c_str(), kFileOpenWrite))
        {
            m_File.Close();
            m_OpenFailed = true;
            return 0;
        }
        m_Opened = true;
    }
    uint64_t written = 0;
    if (length != 0 && !m_File.Write(length, data, &written))
        return 0;
    m_BytesWritten += written;
    return written;
}

void RestFileDownloader::CloseTarget()
{
    if (m_Opened)
        m_File.Close();
    m_Opened = false;
}

void RestFileDownloader::OnSuccess()
{
    if (m_Prepared)
        CloseTarget();
    RestDownloader::OnSuccess();
}

void RestFileDownloader::OnError()
{
    if (m_Prepared)
        CloseTarget();
    RestDownloader::OnError();
}
}  // namespace CloudWebService
}  // namespace OrvexEngine
