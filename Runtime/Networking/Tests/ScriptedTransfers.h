#pragma once

#include <string>
#include <vector>

#include "Runtime/Networking/WWW.h"

// The platform's transfer for the cloud tests: WWW::Create records each request, and the test
// answers it (headers, error text, body) and finishes it by hand.
class ScriptedWWW : public WWW
{
public:
    ScriptedWWW(const char* url, const void* body, int32_t length, const RequestHeaders& headers);

    // Finishes with a status pseudo-header (and an error text for codes of 400 and more).
    void Answer(int status, const std::string& body, const std::vector<std::pair<std::string, std::string>>& headers = {});
    // Finishes with a transport failure and no headers.
    void Fail(const std::string& errorText);

    const uint8_t* GetData() override { return reinterpret_cast<const uint8_t*>(m_Data.data()); }
    size_t GetDataLength() override { return m_Data.size(); }
    double GetETA() override { return 0; }
    void Cancel() override {}
    float GetProgress() override { return m_Done ? 1.0f : 0.0f; }
    float GetUploadProgress() override { return 0; }
    const char* GetError() override { return m_Error.empty() ? nullptr : m_Error.c_str(); }
    const std::string& GetUrl() override { return m_URL; }
    std::string GetResponseHeaders() override { return m_HeaderText; }
    bool IsDownloadComplete() override { return m_Done; }
    void BlockUntilDone() override {}
    bool IsTransferDone() override { return m_Done; }
    uint64_t GetExpectedSize() override { return 0; }

    std::string m_URL;
    std::string m_Body;
    RequestHeaders m_Headers;
    std::string m_HeaderText;
    std::string m_Error;
    std::string m_Data;
    bool m_Done = false;
};

// Every transfer made since the last Clear, each with a reference the list holds.
std::vector<ScriptedWWW*>& ScriptedTransfers();
void ClearScriptedTransfers();
