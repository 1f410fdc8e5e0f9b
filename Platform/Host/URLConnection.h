#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The platform's URL loading: URLs, requests, responses, authentication challenges and a
// connection whose delegate hears every step of one transfer on the connection's own worker.
// libcurl does the transfer, one easy handle per connection; redirects and challenges are
// decided here so that the delegate is asked about each of them, as the device's connection
// asks its delegate. TLS peers are always verified (system trust store plus the CA file a test
// may add).

// Header fields in arrival order; a name appears once (compared ASCII case-insensitively).
using HostHeaderFields = std::vector<std::pair<std::string, std::string>>;

// The value of a header, compared case-insensitively by name; null when absent.
const std::string* HostFindHeaderField(const HostHeaderFields& fields, const std::string& name);
// Sets the value of a header, replacing one of the same name (case-insensitively).
void HostSetHeaderField(HostHeaderFields& fields, const std::string& name, const std::string& value);

// A parsed URL. Credentials are percent-decoded; the other parts are kept as written.
struct HostURL
{
    bool valid = false;
    std::string scheme;     // lower case
    std::string host;       // "[::1]" for an IPv6 literal
    bool hasUser = false;
    std::string user;
    bool hasPassword = false;
    std::string password;
    bool hasPort = false;
    int port = 0;           // the port written in the URL
    std::string path;
    bool hasQuery = false;
    std::string query;
    bool hasFragment = false;
    std::string fragment;

    // The written port, else the scheme's (80 for http, 443 for https, 0 otherwise).
    int EffectivePort() const;
};

HostURL HostParseURL(const std::string& text);

// The reason phrase of an HTTP status code ("OK", "Not Found"), by class for unknown codes.
std::string HostLocalizedStringForStatusCode(int64_t statusCode);

struct HostURLRequest
{
    std::string url;
    std::string method = "GET";
    HostHeaderFields headers;
    std::vector<uint8_t> body;
    // Seconds without any byte moving in either direction before the transfer fails.
    double timeoutSeconds = 60.0;
};

// A request with the platform's default time-out.
HostURLRequest HostMakeURLRequest(const std::string& url, const std::string& method, const HostHeaderFields& headers);
// The default request time-out (60 s unless a test sets another).
void HostSetDefaultRequestTimeout(double seconds);
double HostGetDefaultRequestTimeout();

// Certificates of this PEM file are trusted in addition to the system's (empty: none).
void HostSetAdditionalTrustedCAFile(const std::string& path);

// Redirects a connection follows before it fails.
constexpr int kHostMaxRedirects = 16;
// A response whose header lines (its interim responses included) exceed this fails.
constexpr size_t kHostMaxResponseHeaderBytes = 128 * 1024;

struct HostURLResponse
{
    bool isHTTP = false;    // false for file URLs: no status line, no header fields
    std::string url;
    int64_t statusCode = 0;
    // The announced body length, -1 when none (or when it cannot be believed).
    int64_t expectedContentLength = -1;
    HostHeaderFields allHeaderFields;
};

// Error codes in the platform's URL-loading numbering.
enum HostURLErrorCode : int64_t
{
    kHostURLErrorUnknown = -1,
    kHostURLErrorCancelled = -999,
    kHostURLErrorBadURL = -1000,
    kHostURLErrorTimedOut = -1001,
    kHostURLErrorUnsupportedURL = -1002,
    kHostURLErrorCannotFindHost = -1003,
    kHostURLErrorCannotConnectToHost = -1004,
    kHostURLErrorNetworkConnectionLost = -1005,
    kHostURLErrorHTTPTooManyRedirects = -1007,
    kHostURLErrorBadServerResponse = -1011,
    kHostURLErrorUserCancelledAuthentication = -1012,
    kHostURLErrorFileDoesNotExist = -1100,
    kHostURLErrorSecureConnectionFailed = -1200,
    kHostURLErrorServerCertificateHasBadDate = -1201,
    kHostURLErrorServerCertificateUntrusted = -1202,
};

struct HostURLError
{
    int64_t code = kHostURLErrorUnknown;
    std::string localizedDescription;
};

enum class HostAuthenticationMethod
{
    kServerTrust,
    kHTTPBasic,
    kHTTPDigest,
    kDefault,
    kOther,
};

// The server's certificate chain as one TLS handshake presented it, already evaluated under
// the default policy (system trust store plus the added CA file, validity dates, the URL's host).
struct HostServerTrust
{
    uint64_t serial = 0;        // unique per handshake: a credential names the trust it vouches for
    std::string host;
    int port = 0;
    bool passed = false;
    // Why the evaluation failed (untrusted or out of date); 0 when it passed.
    int64_t failureCode = 0;
};

// Evaluates the trust under the platform's default policy: true when the chain is trusted.
bool HostEvaluateServerTrust(const HostServerTrust& trust);

struct HostAuthenticationChallenge
{
    HostAuthenticationMethod method = HostAuthenticationMethod::kOther;
    std::string host;           // of the protection space
    int port = 0;
    int64_t previousFailureCount = 0;
    HostServerTrust serverTrust;    // meaningful for kServerTrust only
};

struct HostChallengeAnswer
{
    enum class Kind
    {
        kCancel,
        kUseCredential,
        kPerformDefaultHandling,
    };
    Kind kind = Kind::kCancel;
    std::string user;
    std::string password;
    // A credential for a server trust rather than a user; see ForTrust.
    bool forTrust = false;
    uint64_t trustSerial = 0;

    // The credential that vouches for the trust of a server-trust challenge. Verification stays
    // on: the connection honours it only for a chain that passed the default evaluation.
    static HostChallengeAnswer ForTrust(const HostServerTrust& trust);
};

// Collects the header lines of one exchange and keeps the final response: interim (1xx)
// responses are dropped when their blank line arrives. Repeated names are combined with ", ",
// folded continuation lines join the previous value.
class HostResponseHeaderCollector
{
public:
    enum class State
    {
        kCollecting,        // more lines expected
        kFinal,             // the final response's blank line arrived
        kFailed,            // too large or malformed: the exchange must fail
    };

    // One line as it came from the peer, line break included or not.
    State AddLine(const char* line, size_t size);
    State GetState() const { return m_State; }
    // The final response (status and fields); meaningful once the state is kFinal.
    const HostURLResponse& GetResponse() const { return m_Response; }
    void Reset();

private:
    HostURLResponse m_Response;
    size_t m_Bytes = 0;
    bool m_SawStatusLine = false;
    State m_State = State::kCollecting;
};

class HostURLConnection;

// What a connection tells its delegate, all on the connection's worker.
class HostURLConnectionDelegate
{
public:
    virtual ~HostURLConnectionDelegate() = default;
    // A redirect to newURL, with the response that asked for it (null for the first request).
    // False stops the transfer at the redirect.
    virtual bool WillSendRequest(HostURLConnection& connection, const std::string& newURL,
                                 const HostURLResponse* redirectResponse);
    virtual void DidReceiveResponse(HostURLConnection& connection, const HostURLResponse& response);
    virtual void DidReceiveData(HostURLConnection& connection, const uint8_t* bytes, size_t length);
    virtual void DidSendBodyData(HostURLConnection& connection, int64_t bytesWritten, int64_t totalBytesWritten,
                                 int64_t totalBytesExpectedToWrite);
    virtual void DidFailWithError(HostURLConnection& connection, const HostURLError& error);
    virtual void DidFinishLoading(HostURLConnection& connection);
    // Server-trust challenges come once per TLS handshake, from inside it. The default answer
    // is the default handling for them and a cancel for every other challenge.
    virtual HostChallengeAnswer WillSendRequestForAuthenticationChallenge(HostURLConnection& connection,
                                                                          const HostAuthenticationChallenge& challenge);
};

// One transfer. Start runs it on a worker thread of its own; Cancel may come from any thread
// and ends the transfer without further delegate calls; the destructor cancels and waits until
// the worker has returned from every delegate call.
class HostURLConnection
{
public:
    HostURLConnection(HostURLRequest request, HostURLConnectionDelegate* delegate);
    ~HostURLConnection();
    HostURLConnection(const HostURLConnection&) = delete;
    HostURLConnection& operator=(const HostURLConnection&) = delete;

    void Start();
    void Cancel();
    bool IsCancelled() const { return m_Cancelled.load(std::memory_order_acquire); }
    // Blocks until the worker has ended (at once when it never started, or on the worker).
    void WaitForWorker();

    const HostURLRequest& GetOriginalRequest() const { return m_Request; }

    // Runs the request to its end on the calling thread's behalf, with the default handling of
    // every challenge. True with the body when it loaded; false with the error otherwise. The
    // response is the last one received (hasResponse false when none came).
    struct SynchronousResult
    {
        bool hasResponse = false;
        HostURLResponse response;
        std::vector<uint8_t> data;
        bool failed = false;
        HostURLError error;
    };
    static SynchronousResult SendSynchronousRequest(const HostURLRequest& request);

    // The state of the exchange in progress; known to the implementation only (public so that
    // the TLS library's callbacks can reach it).
    struct Transfer;

private:
    void RunOnWorker();

    HostURLRequest m_Request;
    HostURLConnectionDelegate* m_Delegate;
    void* m_Multi = nullptr;    // the libcurl multi handle, woken by Cancel
    std::atomic<bool> m_Cancelled{false};
    std::thread m_Worker;
};
