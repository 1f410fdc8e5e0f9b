#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/Host/URLConnection.h"

// The shell's half of a web request: a connection delegate per request whose callbacks, on the
// connection's worker, report to the engine's transfer state (an unowned pointer, `udata`).
// The engine drives it through the six OrvexWWW* functions below. Destroying a delegate cancels
// its connection and waits until the worker has left every callback, so the engine may free the
// transfer state as soon as the destroy call returns.
class OrvexWWWConnectionDelegate : public HostURLConnectionDelegate
{
public:
    OrvexWWWConnectionDelegate(const std::string& url, void* udata);
    ~OrvexWWWConnectionDelegate() override;

    static OrvexWWWConnectionDelegate* NewDelegateWithCStringURL(const char* url, void* udata);
    // A request of the method, URL and header fields, with the platform's default time-out.
    static HostURLRequest NewRequestForHTTPMethod(const std::string& method, const std::string& url,
                                                  const HostHeaderFields& headers);

    // Drops the URL's user and password only; scheme, host, port, path, query and fragment are
    // kept, so the request still asks for the same resource. Returns the URL unchanged when it
    // has no user part.
    static std::string ExtractUserPassFromUrl(const std::string& url, std::string* user, std::string* password);
    // "Status: HTTP/1.1 %d %@\n", then "%@: %@\n" per header field, line feeds only.
    static std::string BuildResponseHeaderBlock(const HostURLResponse& response);

    void Start(const void* body, uint32_t length, bool manuallyHandleRedirect);
    void Abort();
    void Wait();
    bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    void Cleanup();

    const std::string& GetURL() const { return m_URL; }
    const std::string& GetUser() const { return m_User; }
    const std::string& GetPassword() const { return m_Password; }
    HostURLRequest& GetRequest() { return m_Request; }

    // Answers a challenge itself and returns true; the base answers none.
    virtual bool HandleAuthenticationChallenge(HostURLConnection& connection, const HostAuthenticationChallenge& challenge,
                                               HostChallengeAnswer& answer);

    bool WillSendRequest(HostURLConnection& connection, const std::string& newURL,
                         const HostURLResponse* redirectResponse) override;
    void DidReceiveResponse(HostURLConnection& connection, const HostURLResponse& response) override;
    void DidReceiveData(HostURLConnection& connection, const uint8_t* bytes, size_t length) override;
    void DidSendBodyData(HostURLConnection& connection, int64_t bytesWritten, int64_t totalBytesWritten,
                         int64_t totalBytesExpectedToWrite) override;
    void DidFailWithError(HostURLConnection& connection, const HostURLError& error) override;
    void DidFinishLoading(HostURLConnection& connection) override;
    HostChallengeAnswer WillSendRequestForAuthenticationChallenge(HostURLConnection& connection,
                                                                  const HostAuthenticationChallenge& challenge) override;

private:
    void HandleResponse(const HostURLResponse& response);
    void SignalFinished();

    void* m_UData;
    HostURLRequest m_Request;
    std::unique_ptr<HostURLConnection> m_Connection;
    std::string m_URL;
    HostURL m_ParsedURL;
    bool m_HasUser = false;
    std::string m_User;
    std::string m_Password;
    bool m_HasResponseHeader = false;
    std::string m_ResponseHeader;
    int64_t m_Status = 0;
    uint64_t m_EstimatedLength = 0;
    int32_t m_RetryCount = 0;
    std::atomic<bool> m_ShouldAbort{false};
    bool m_ManuallyHandleRedirect = false;
    // The done signal: set once, after the transfer's last report to the engine.
    std::atomic<bool> m_Done{false};
    std::mutex m_ConditionMutex;
    std::condition_variable m_Condition;
};

// A delegate whose own hook answers server-trust challenges: a credential for a trust that passes
// the default evaluation, a cancel otherwise. Other challenges go to the base hook.
class OrvexWWWConnectionSelfSignedCertDelegate : public OrvexWWWConnectionDelegate
{
public:
    using OrvexWWWConnectionDelegate::OrvexWWWConnectionDelegate;
    bool HandleAuthenticationChallenge(HostURLConnection& connection, const HostAuthenticationChallenge& challenge,
                                       HostChallengeAnswer& answer) override;
};

// Engine-to-shell functions of one connection.
OrvexWWWConnectionDelegate* OrvexWWWCreateConnection(void* udata, const char* method, const HostHeaderFields& headers,
                                                     const char* url);
void OrvexWWWStartConnection(OrvexWWWConnectionDelegate* delegate, const void* body, uint32_t length,
                             bool manuallyHandleRedirect);
bool OrvexWWWConnectionIsDone(OrvexWWWConnectionDelegate* delegate);
void OrvexWWWWaitForConnection(OrvexWWWConnectionDelegate* delegate);
void OrvexWWWDestroyConnection(OrvexWWWConnectionDelegate* delegate);
void OrvexWWWAbortConnection(OrvexWWWConnectionDelegate* delegate);

// Hands the six functions to the engine's transfers.
void InstallWWWConnectionFunctions();
