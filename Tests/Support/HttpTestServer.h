#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A scripted HTTP/1.1 server on 127.0.0.1 for transfer tests and benchmarks. Each accepted
// connection gets its own thread; every request read from it is recorded and handed to the
// test's handler, which writes whatever bytes the case needs (well-formed or not). TLS is
// served with a certificate made at run time by TestCertificateAuthority.

struct HttpTestRequest
{
    std::string method;
    std::string target;     // "/path?query"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Case-insensitive; empty when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

class HttpTestConnection
{
public:
    virtual ~HttpTestConnection() = default;
    virtual bool Write(const void* data, size_t size) = 0;
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }
    // Ends the connection after the handler returns.
    void Close() { m_Close = true; }
    bool ShouldClose() const { return m_Close; }
    // Sleeps up to the given time, returning early (false) when the server stops.
    virtual bool Wait(double seconds) = 0;

private:
    bool m_Close = false;
};

// A complete response: status line, the headers as given, then the body.
std::string HttpTestResponse(int status, const std::string& reason,
                             const std::vector<std::pair<std::string, std::string>>& headers,
                             const std::string& body = "");

// Checks an Authorization header against the credential, computed here from the RFCs.
bool HttpTestCheckBasic(const HttpTestRequest& request, const std::string& user, const std::string& password);
// algorithm "MD5" or "SHA-256"; qop "auth".
bool HttpTestCheckDigest(const HttpTestRequest& request, const std::string& user, const std::string& password,
                         const std::string& realm, const std::string& nonce);

struct TestTlsIdentity
{
    std::string certificatePem;
    std::string privateKeyPem;
};

// A certificate authority made at run time, and the server identities it signs.
class TestCertificateAuthority
{
public:
    TestCertificateAuthority();
    ~TestCertificateAuthority();
    const std::string& CertificatePem() const { return m_CertificatePem; }
    // An identity for the IP literal or DNS name; validity relative to now, in seconds.
    TestTlsIdentity Issue(const std::string& subjectAltName, long notBeforeSeconds = -3600,
                          long notAfterSeconds = 86400) const;
    // A self-signed identity no one trusts.
    static TestTlsIdentity SelfSigned(const std::string& subjectAltName);

private:
    void* m_Key = nullptr;
    void* m_Certificate = nullptr;
    std::string m_CertificatePem;
};

class HttpTestServer
{
public:
    using Handler = std::function<void(const HttpTestRequest&, HttpTestConnection&)>;

    // Without an identity the server speaks plain HTTP.
    explicit HttpTestServer(Handler handler, const TestTlsIdentity* identity = nullptr);
    ~HttpTestServer();

    int Port() const { return m_Port; }
    // "http://127.0.0.1:<port><path>" (https with an identity).
    std::string Url(const std::string& path) const;
    std::vector<HttpTestRequest> Requests() const;
    size_t RequestCount() const;
    size_t ConnectionCount() const { return m_Connections.load(); }
    bool Stopping() const { return m_Stop.load(); }

private:
    void AcceptLoop();
    void Serve(int socket);

    Handler m_Handler;
    void* m_SslContext = nullptr;
    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<size_t> m_Connections{0};
    mutable std::mutex m_Mutex;
    std::vector<HttpTestRequest> m_Requests;
    std::vector<std::thread> m_Threads;
    std::thread m_Acceptor;
};
