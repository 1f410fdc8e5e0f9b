/*
 * Runs one web request per delegate object and passes its progress to the engine's transfer state.
 * The constructor splits any credential off the URL, Start hands the request to a platform
 * connection, and that connection's callbacks turn responses, body bytes, upload progress and
 * errors into OnTransfer calls. The caller and the worker meet in two atomic flags, one asking for
 * an abort and one saying done, with a condition variable for blocking waits. The order is create,
 * start, poll or wait, then destroy; an abort may come even before the start.
 */
#include "Classes/Orvex/WWWConnection.h"

#include <cstdio>

#include "Platform/Host/SystemLog.h"
#include "Runtime/Networking/TransferRequestState.h"
#include "Runtime/Networking/WebTransferCreator.h"

namespace
{
// The cast is unchecked, so the udata given at creation has to be a TransferRequestState pointer.
TransferRequestState* StateOf(void* udata)
{
    return static_cast<TransferRequestState*>(udata);
}

// Folds only A to Z, independent of the locale, which suits host names: "Example.COM" equals
// "example.com", while bytes outside ASCII must match exactly.
bool EqualsIgnoringASCIICase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? char(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return true;
}
} // namespace

OrvexWWWConnectionDelegate::OrvexWWWConnectionDelegate(const std::string& url, void* udata) : m_UData(udata)
{
    m_ParsedURL = HostParseURL(url);
    // With a user part present, m_URL and m_ParsedURL are both replaced by the version without
    // credentials. The request is later built from m_URL, so the credential stays out of it and is
    // kept only in m_User and m_Password for a challenge.
    if (m_ParsedURL.valid && m_ParsedURL.hasUser)
    {
        m_HasUser = true;
        m_URL = ExtractUserPassFromUrl(url, &m_User, &m_Password);
        m_ParsedURL = HostParseURL(m_URL);
    }
    else
        m_URL = url;
    if (m_ParsedURL.valid && m_ParsedURL.scheme == "http")
        HostSystemLog("You are using download over http. Currently orvex adds NSAllowsArbitraryLoads to Info.plist to "
                      "simplify transition, but it will be removed soon. Please consider updating to https.\n");
}

OrvexWWWConnectionDelegate::~OrvexWWWConnectionDelegate()
{
    // Has to run in the body, before members are destroyed: the mutex and condition variable are
    // declared after m_Connection and so would go first, while a callback on the worker could
    // still be using them.
    Cleanup();
}

OrvexWWWConnectionDelegate* OrvexWWWConnectionDelegate::NewDelegateWithCStringURL(const char* url, void* udata)
{
    return new OrvexWWWConnectionDelegate(url != nullptr ? url : "", udata);
}

HostURLRequest OrvexWWWConnectionDelegate::NewRequestForHTTPMethod(const std::string& method, const std::string& url,
                                                                   const HostHeaderFields& headers)
{
    return HostMakeURLRequest(url, method, headers);
}

namespace
{
// The URL text with the "user:password@" of its authority cut out, every other byte as it was;
// empty when the text has no such part where the parser found one.
std::string WithoutUserInfoText(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos)
        return "";
    size_t start = colon + 1;
    // Skips any number of slashes and backslashes, so the text may have more or fewer than the
    // usual two.
    while (start < url.size() && (url[start] == '/' || url[start] == '\\'))
        ++start;
    size_t end = url.find_first_of("/?#\\", start);
    if (end == std::string::npos)
        end = url.size();
    // Searches backwards, so an unencoded '@' inside the password is cut away with it. The end >
    // start test keeps an empty authority from being searched.
    const size_t at = end > start ? url.rfind('@', end - 1) : std::string::npos;
    if (at == std::string::npos || at < start)
        return "";
    return url.substr(0, start) + url.substr(at + 1);
}

// The parser gives the host with its percent sequences decoded once: a '%' left in it is a
// literal one, and stays one only encoded, or the rebuilt URL would name another host. A host
// it decoded is not read again as a number ("%36" stays "6", where a plain "6" is 0.0.0.6), so
// such a host is rebuilt with every byte encoded.
std::string PercentEncoded(const std::string& text, bool everyByte)
{
    // Each encoded byte becomes three characters, high half first: '%' is 0x25 and gives "%25".
    // The cast to unsigned char matters for bytes above 127, which would give a negative index
    // where char is signed.
    static const char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (char c : text)
    {
        if (c == '%' || everyByte)
        {
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += kDigits[byte >> 4];
            encoded += kDigits[byte & 15];
        }
        else
            encoded += c;
    }
    return encoded;
}

// Joins the parsed parts again. The host comes separately because the caller chooses its encoding,
// and the has flags keep an empty query or fragment, so a URL ending in a bare "?" does not lose
// it.
std::string RebuiltWithoutCredentials(const HostURL& parsed, const std::string& host)
{
    std::string rebuilt = parsed.scheme + "://" + host;
    if (parsed.hasPort)
        rebuilt += ":" + std::to_string(parsed.port);
    rebuilt += parsed.path;
    if (parsed.hasQuery)
        rebuilt += "?" + parsed.query;
    if (parsed.hasFragment)
        rebuilt += "#" + parsed.fragment;
    return rebuilt;
}

// Checks a candidate by parsing it again and comparing every part with the original, so a cut that
// moved a boundary or changed the host is rejected. It also requires that no user or password is
// left.
bool SameResourceWithoutCredentials(const HostURL& original, const std::string& candidate)
{
    const HostURL parsed = HostParseURL(candidate);
    return parsed.valid && !parsed.hasUser && !parsed.hasPassword && parsed.scheme == original.scheme &&
           parsed.host == original.host && parsed.hasPort == original.hasPort && parsed.port == original.port &&
           parsed.path == original.path && parsed.hasQuery == original.hasQuery && parsed.query == original.query &&
           parsed.hasFragment == original.hasFragment && parsed.fragment == original.fragment;
}
} // namespace

std::string OrvexWWWConnectionDelegate::ExtractUserPassFromUrl(const std::string& url, std::string* user,
                                                               std::string* password)
{
    const HostURL parsed = HostParseURL(url);
    // Without a user part the two outputs are not written, so they keep what the caller put in
    // them.
    if (!parsed.valid || !parsed.hasUser)
        return url;
    if (user != nullptr)
        *user = parsed.user;
    if (password != nullptr)
        *password = parsed.hasPassword ? parsed.password : "";
    // Cutting the credential out of the text keeps every other byte; rebuilding from the parts
    // is the fallback for texts the parser reads differently.
    const std::string cut = WithoutUserInfoText(url);
    if (!cut.empty() && SameResourceWithoutCredentials(parsed, cut))
        return cut;
    // The first rebuild encodes only '%' in the host. If the parser reads that back as something
    // else, the last form encodes every host byte.
    const std::string rebuilt = RebuiltWithoutCredentials(parsed, PercentEncoded(parsed.host, false));
    if (SameResourceWithoutCredentials(parsed, rebuilt))
        return rebuilt;
    return RebuiltWithoutCredentials(parsed, PercentEncoded(parsed.host, true));
}

std::string OrvexWWWConnectionDelegate::BuildResponseHeaderBlock(const HostURLResponse& response)
{
    std::string block;
    block.reserve(1024);
    // The "HTTP/1.1" is fixed text, whatever protocol the server spoke; only the code and its
    // description come from the response.
    block += "Status: HTTP/1.1 " + std::to_string(response.statusCode) + " " +
             HostLocalizedStringForStatusCode(response.statusCode) + "\n";
    for (const auto& [name, value] : response.allHeaderFields)
        block += name + ": " + value + "\n";
    return block;
}

// Begins the transfer, and with manuallyHandleRedirect also blocks until it is done. That form
// must not be called from one of the connection's callbacks, because the worker would then wait
// for itself.
void OrvexWWWConnectionDelegate::Start(const void* body, uint32_t length, bool manuallyHandleRedirect)
{
    // An empty body leaves the request without a body or a Content-Length set here.
    if (body != nullptr && length != 0)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(body);
        m_Request.body.assign(bytes, bytes + length);
        char text[16];
        std::snprintf(text, sizeof(text), "%d", int32_t(length));
        HostSetHeaderField(m_Request.headers, "Content-Length", text);
    }
    // Stored before the connection starts, since the worker reads it in WillSendRequest.
    m_ManuallyHandleRedirect = manuallyHandleRedirect;
    // An earlier Abort has already set the done signal, so no connection is made and a later Wait
    // returns at once.
    if (m_ShouldAbort.load())
        return;
    // The member is assigned before Start is called on it, because HandleResponse uses
    // m_Connection from the worker.
    m_Connection = std::make_unique<HostURLConnection>(m_Request, this);
    m_Connection->Start();
    if (manuallyHandleRedirect)
        Wait();
}

void OrvexWWWConnectionDelegate::SignalFinished()
{
    // Setting the flag under the mutex closes the gap between a waiter's test of the flag and its
    // sleep; without the lock the notification could fall into that gap and be lost.
    std::lock_guard<std::mutex> lock(m_ConditionMutex);
    m_Done.store(true, std::memory_order_release);
    m_Condition.notify_all();
}

void OrvexWWWConnectionDelegate::Wait()
{
    std::unique_lock<std::mutex> lock(m_ConditionMutex);
    // The predicate covers a finish that came before the wait as well as spurious wake-ups.
    m_Condition.wait(lock, [this] { return m_Done.load(std::memory_order_acquire); });
}

// Cancels and releases any waiter, but does not wait for the worker; Cleanup does that. Calling it
// before Start is allowed, as there is no connection yet.
void OrvexWWWConnectionDelegate::Abort()
{
    if (m_Connection != nullptr)
        m_Connection->Cancel();
    m_ShouldAbort.store(true);
    SignalFinished();
}

void OrvexWWWConnectionDelegate::Cleanup()
{
    // Makes repeated calls harmless: destroying a connection runs Cleanup explicitly and then
    // again from the destructor.
    if (m_Connection == nullptr)
        return;
    m_Connection->Cancel();
    // After this no callback runs or will run: the engine may free what udata points to.
    m_Connection->WaitForWorker();
    m_Connection.reset();
}

// Records status, header and expected length, then reports them to the engine. Both real responses
// and redirects held back by WillSendRequest come through here.
void OrvexWWWConnectionDelegate::HandleResponse(const HostURLResponse& response)
{
    if (m_ShouldAbort.load())
    {
        SignalFinished();
        m_Connection->Cancel();
        return;
    }
    // A response that is not HTTP has no status code, so it counts as a success, with no header
    // block and an unknown length of 0.
    m_Status = 200;
    if (response.isHTTP)
    {
        m_Status = response.statusCode;
        m_ResponseHeader = BuildResponseHeaderBlock(response);
        m_HasResponseHeader = true;
        // A length past 32 bits would be cut to its low bits downstream: count it as unknown.
        const bool believable = response.expectedContentLength >= 1 && response.expectedContentLength <= 0xFFFFFFFFll;
        // A redirect's length describes its own short body, not the resource. A 302 of 154 bytes
        // gives 0, a 200 of 154 bytes gives 154, and a 200 of 5000000000 bytes gives 0 because it
        // exceeds 4294967295.
        m_EstimatedLength =
            believable && !(m_Status >= 300 && m_Status <= 399) ? uint64_t(response.expectedContentLength) : 0;
        // An HTTP error status is reported as a transfer error first, and the response follows all
        // the same, so the engine also gets the header.
        if (m_Status >= 400)
            OnTransferError(StateOf(m_UData), m_Status, HostLocalizedStringForStatusCode(m_Status).c_str());
    }
    OnTransferResponse(StateOf(m_UData), m_Status, m_EstimatedLength,
                       m_HasResponseHeader ? m_ResponseHeader.c_str() : nullptr);
}

bool OrvexWWWConnectionDelegate::WillSendRequest(HostURLConnection& connection, const std::string& newURL,
                                                 const HostURLResponse* redirectResponse)
{
    // Returning true lets the connection go on, either because this is no redirect or because
    // redirects are followed automatically.
    if (redirectResponse == nullptr || !m_ManuallyHandleRedirect)
        return true;
    // The redirect itself becomes the result: a copy gets the new URL as its Location and is
    // reported as the response. Signalling comes after that report, so the caller blocked in Start
    // wakes with status and header in place.
    HostURLResponse substitute = *redirectResponse;
    if (substitute.isHTTP)
        HostSetHeaderField(substitute.allHeaderFields, "Location", newURL);
    HandleResponse(substitute);
    SignalFinished();
    connection.Cancel();
    return false;
}

void OrvexWWWConnectionDelegate::DidReceiveResponse(HostURLConnection&, const HostURLResponse& response)
{
    HandleResponse(response);
}

void OrvexWWWConnectionDelegate::DidReceiveData(HostURLConnection& connection, const uint8_t* bytes, size_t length)
{
    if (m_ShouldAbort.load())
    {
        SignalFinished();
        connection.Cancel();
        return;
    }
    // The narrowing loses nothing, because HandleResponse stores no length above 32 bits.
    OnTransferData(StateOf(m_UData), bytes, length, uint32_t(m_EstimatedLength));
}

void OrvexWWWConnectionDelegate::DidSendBodyData(HostURLConnection&, int64_t, int64_t totalBytesWritten,
                                                 int64_t totalBytesExpectedToWrite)
{
    OnTransferBytesSent(StateOf(m_UData), uint64_t(totalBytesWritten), uint64_t(totalBytesExpectedToWrite));
}

void OrvexWWWConnectionDelegate::DidFailWithError(HostURLConnection&, const HostURLError& error)
{
    // The error goes before the completion, and the done signal last, since a waiting thread may
    // go on as soon as it is set.
    OnTransferError(StateOf(m_UData), error.code, error.localizedDescription.c_str());
    OnTransferComplete(StateOf(m_UData));
    SignalFinished();
}

void OrvexWWWConnectionDelegate::DidFinishLoading(HostURLConnection&)
{
    OnTransferComplete(StateOf(m_UData));
    SignalFinished();
}

bool OrvexWWWConnectionDelegate::HandleAuthenticationChallenge(HostURLConnection&, const HostAuthenticationChallenge&,
                                                               HostChallengeAnswer&)
{
    return false;
}

bool OrvexWWWConnectionSelfSignedCertDelegate::HandleAuthenticationChallenge(HostURLConnection& connection,
                                                                             const HostAuthenticationChallenge& challenge,
                                                                             HostChallengeAnswer& answer)
{
    if (challenge.method != HostAuthenticationMethod::kServerTrust)
        return OrvexWWWConnectionDelegate::HandleAuthenticationChallenge(connection, challenge, answer);
    if (HostEvaluateServerTrust(challenge.serverTrust))
        answer = HostChallengeAnswer::ForTrust(challenge.serverTrust);
    else
        answer = HostChallengeAnswer();
    return true;
}

HostChallengeAnswer OrvexWWWConnectionDelegate::WillSendRequestForAuthenticationChallenge(
    HostURLConnection& connection, const HostAuthenticationChallenge& challenge)
{
    HostChallengeAnswer answer;
    // Returns before m_RetryCount is touched, so a server-trust challenge ahead of a Basic one
    // does not use up the single credential attempt.
    if (challenge.method == HostAuthenticationMethod::kServerTrust)
    {
        answer.kind = HostChallengeAnswer::Kind::kPerformDefaultHandling;
        return answer;
    }
    if (HandleAuthenticationChallenge(connection, challenge, answer))
        return answer;
    // Counts each challenge that gets this far, whatever its method. A second one means the
    // credential was refused or did not apply, and it is cancelled instead of being answered
    // again.
    const bool firstChallenge = m_RetryCount++ == 0;
    const bool passwordAuth = challenge.method == HostAuthenticationMethod::kHTTPBasic ||
                              challenge.method == HostAuthenticationMethod::kHTTPDigest ||
                              challenge.method == HostAuthenticationMethod::kDefault;
    // The URL's credential goes only to the URL's own host and port, and only once.
    const bool sameServer = m_ParsedURL.valid && EqualsIgnoringASCIICase(challenge.host, m_ParsedURL.host) &&
                            challenge.port == m_ParsedURL.EffectivePort();
    // Both user and password must be non-empty; a URL with only a user name ends in the cancel
    // below.
    if (firstChallenge && m_HasUser && !m_User.empty() && !m_Password.empty() && passwordAuth && sameServer)
    {
        answer.kind = HostChallengeAnswer::Kind::kUseCredential;
        answer.user = m_User;
        answer.password = m_Password;
        return answer;
    }
    answer.kind = HostChallengeAnswer::Kind::kCancel;
    return answer;
}

OrvexWWWConnectionDelegate* OrvexWWWCreateConnection(void* udata, const char* method, const HostHeaderFields& headers,
                                                     const char* url)
{
    OrvexWWWConnectionDelegate* delegate = OrvexWWWConnectionDelegate::NewDelegateWithCStringURL(url, udata);
    // Uses the delegate's URL, not the argument, so the request carries the address without
    // credentials. A null method becomes GET. The caller owns the result and releases it with
    // OrvexWWWDestroyConnection.
    delegate->GetRequest() =
        OrvexWWWConnectionDelegate::NewRequestForHTTPMethod(method != nullptr ? method : "GET", delegate->GetURL(), headers);
    return delegate;
}

void OrvexWWWStartConnection(OrvexWWWConnectionDelegate* delegate, const void* body, uint32_t length,
                             bool manuallyHandleRedirect)
{
    delegate->Start(body, length, manuallyHandleRedirect);
}

bool OrvexWWWConnectionIsDone(OrvexWWWConnectionDelegate* delegate)
{
    return delegate->IsDone();
}

void OrvexWWWWaitForConnection(OrvexWWWConnectionDelegate* delegate)
{
    delegate->Wait();
}

void OrvexWWWDestroyConnection(OrvexWWWConnectionDelegate* delegate)
{
    // Cleaning up before the delete matters for derived delegates: the worker has left every
    // callback while the object is still whole and its overrides can still be called.
    delegate->Cleanup();
    delete delegate;
}

void OrvexWWWAbortConnection(OrvexWWWConnectionDelegate* delegate)
{
    delegate->Abort();
}

void InstallWWWConnectionFunctions()
{
    PlatformWebConnection functions;
    // The engine holds each connection as a void pointer, and the other entries cast it back to
    // exactly the type returned here.
    functions.create = [](void* transfer, const char* method, const HostHeaderFields& headers, const char* url) -> void* {
        return OrvexWWWCreateConnection(transfer, method, headers, url);
    };
    // The wait argument is passed on as manuallyHandleRedirect, which both holds back redirects
    // and blocks.
    functions.start = [](void* connection, const void* body, uint32_t length, bool wait) {
        OrvexWWWStartConnection(static_cast<OrvexWWWConnectionDelegate*>(connection), body, length, wait);
    };
    functions.isDone = [](void* connection) {
        return OrvexWWWConnectionIsDone(static_cast<OrvexWWWConnectionDelegate*>(connection));
    };
    functions.wait = [](void* connection) {
        OrvexWWWWaitForConnection(static_cast<OrvexWWWConnectionDelegate*>(connection));
    };
    functions.abort = [](void* connection) {
        OrvexWWWAbortConnection(static_cast<OrvexWWWConnectionDelegate*>(connection));
    };
    functions.destroy = [](void* connection) {
        OrvexWWWDestroyConnection(static_cast<OrvexWWWConnectionDelegate*>(connection));
    };
    SetPlatformWebConnection(functions);
    // The engine's own requests (the cloud services') make their transfers through this.
    SetWebTransferCreator(&WWW::Create);
}
