/*
 * Replaces the platform's web transfer with one that tests answer by hand. A static initializer
 * registers the creator, which keeps each new transfer in a shared list; a test takes it from
 * there, and Answer or Fail fills in the result that the client then finds when it polls. The list
 * owns a reference of its own, which ClearScriptedTransfers gives up.
 */
#include "Runtime/Networking/Tests/ScriptedTransfers.h"

#include <mutex>

#include "Runtime/Networking/WebTransferCreator.h"

namespace
{
// Transfers are made on the cloud worker too.
std::mutex gScriptedTransfersMutex;
}  // namespace

ScriptedWWW::ScriptedWWW(const char* url, const void* body, int32_t length, const RequestHeaders& headers)
    : WWW(false, 0, 0, 0), m_URL(url != nullptr ? url : ""), m_Headers(headers)
{
    // A negative length would turn into a huge size_t, so it counts as no body, like null.
    if (body != nullptr && length > 0)
        m_Body.assign(static_cast<const char*>(body), size_t(length));
}

void ScriptedWWW::Answer(int status, const std::string& body,
                         const std::vector<std::pair<std::string, std::string>>& headers)
{
    m_HeaderText = "Status: HTTP/1.1 " + std::to_string(status) + " Reason\r\n";
    for (const auto& [name, value] : headers)
        m_HeaderText += name + ": " + value + "\r\n";
    if (status >= 400)
        m_Error = "Reason";
    m_Data = body;
    m_Done = true;
}

void ScriptedWWW::Fail(const std::string& errorText)
{
    m_Error = errorText;
    m_Done = true;
}

std::vector<ScriptedWWW*>& ScriptedTransfers()
{
    static std::vector<ScriptedWWW*> transfers;
    return transfers;
}

void ClearScriptedTransfers()
{
    std::lock_guard<std::mutex> lock(gScriptedTransfersMutex);
    for (ScriptedWWW* transfer : ScriptedTransfers())
        transfer->Release();
    ScriptedTransfers().clear();
}

namespace
{
WWW* CreateScriptedTransfer(const char* url, const void* body, int32_t length, const WWW::RequestHeaders& headers,
                            bool, uint64_t, uint64_t, uint32_t)
{
    ScriptedWWW* transfer = new ScriptedWWW(url, body, length, headers);
    // This second reference belongs to the list, so a test can still inspect the transfer after
    // the client has released its own.
    transfer->Retain();
    std::lock_guard<std::mutex> lock(gScriptedTransfersMutex);
    ScriptedTransfers().push_back(transfer);
    return transfer;
}

const bool gScriptedTransfersInstalled = [] {
    SetWebTransferCreator(&CreateScriptedTransfer);
    return true;
}();
}  // namespace
