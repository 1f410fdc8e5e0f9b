/*
 * Loads http, https and file URLs with libcurl on one worker thread per connection and reports to
 * a delegate on that thread. RunOnWorker makes one exchange per pass of its loop; a followed
 * redirect or an answered challenge changes the Transfer state and goes round again. libcurl calls
 * the Transfer callbacks from inside curl_multi_perform, where header lines build the response and
 * decide whether it is delivered or held back. Cancel sets a flag that the loop and the callbacks
 * test. SendSynchronousRequest wraps the same path in a blocking call.
 */
#include "Platform/Host/URLConnection.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace
{
// Guards the two settings below, which callers may change while workers read them. It is held just
// long enough to copy a value.
std::mutex gSettingsMutex;
double gDefaultTimeout = 60.0;
std::string gAdditionalCAFile;

// Shared by HostParseURL and the connection's constructor, so whichever runs first initialises
// libcurl and the other does not repeat it.
std::once_flag gCurlInit;

// Folds A to Z and leaves other bytes alone, so the result does not depend on the process locale
// as tolower would.
char FoldASCII(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool EqualsIgnoringASCIICase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // The sizes are equal here, so one index is valid for both strings.
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldASCII(a[i]) != FoldASCII(b[i]))
            return false;
    return true;
}

bool IsOptionalWhiteSpace(char c)
{
    return c == ' ' || c == '\t';
}

// Works on a pointer range because header lines are not NUL-terminated. A range of nothing but
// blanks gives an empty string, since each loop stops where the two pointers meet.
std::string TrimOptionalWhiteSpace(const char* begin, const char* end)
{
    while (begin < end && IsOptionalWhiteSpace(*begin))
        ++begin;
    while (end > begin && IsOptionalWhiteSpace(end[-1]))
        --end;
    return std::string(begin, end);
}

// Only plain decimal digits are believed; anything else (signs, lists, overflow) is unknown.
int64_t ParseContentLength(const std::string& text)
{
    // Eighteen digits always fit in an int64_t, whose largest value has nineteen, so the loop
    // below needs no overflow check.
    if (text.empty() || text.size() > 18)
        return -1;
    int64_t value = 0;
    for (char c : text)
    {
        // This also turns down a repeated header that AddLine has joined: two lengths of 5 arrive
        // as "5, 5", and the comma makes the length unknown (-1).
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool HoldsLineBreakOrNul(const std::string& text)
{
    // The length 3 is given explicitly because a string built from the literal alone would end at
    // the NUL and never search for it.
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

std::string Lowered(std::string text)
{
    for (char& c : text)
        c = FoldASCII(c);
    return text;
}

// Taken from the steady clock, so a change of the wall clock cannot cause or delay a timeout. Only
// the difference between two readings means anything.
double NowSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// --- Authentication -------------------------------------------------------------------------

struct AuthChallenge
{
    std::string scheme;     // lower case
    // Kept in the order received, with surrounding quotes and backslash escapes already removed
    // from quoted values.
    std::vector<std::pair<std::string, std::string>> params;

    // Returns the first parameter of that name, whatever its case, or null. The pointer refers
    // into params and lasts as long as that vector is unchanged.
    const std::string* Param(const char* name) const
    {
        for (const auto& [key, value] : params)
            if (EqualsIgnoringASCIICase(key, name))
                return &value;
        return nullptr;
    }
};

bool IsTokenChar(char c)
{
    // The range test comes first for a reason: strchr also finds the terminating NUL, so a NUL
    // must already have been ruled out. Bytes above ASCII fail the range test whether char is
    // signed or not.
    return c > ' ' && c < 127 && std::strchr("()<>@,;:\\\"/[]?={}", c) == nullptr;
}

// Challenges of a WWW-Authenticate value, several schemes possibly joined by commas.
std::vector<AuthChallenge> ParseChallenges(const std::string& text)
{
    // A word followed by "=" is a parameter of the latest challenge; any other word opens a new
    // one. So Digest realm="a, b", nonce="x", Basic realm="c" gives two challenges: Digest with
    // realm "a, b" and nonce "x", then Basic with realm "c". The comma inside the quotes separates
    // nothing.
    std::vector<AuthChallenge> result;
    size_t i = 0;
    const size_t n = text.size();
    auto skipSpace = [&] {
        while (i < n && (IsOptionalWhiteSpace(text[i]) || text[i] == ','))
            ++i;
    };
    while (true)
    {
        skipSpace();
        if (i >= n)
            break;
        size_t start = i;
        while (i < n && IsTokenChar(text[i]))
            ++i;
        // A character that cannot start a token is stepped over. Without this step the loop would
        // stay on it forever.
        if (i == start)
        {
            ++i;
            continue;
        }
        std::string token = text.substr(start, i - start);
        // The position is remembered because finding out whether "=" follows means reading past
        // the blanks; when none does, the scan returns here.
        size_t afterToken = i;
        while (i < n && IsOptionalWhiteSpace(text[i]))
            ++i;
        // With no challenge open yet there is nothing to attach a parameter to, so the word is
        // taken as a scheme instead.
        if (i < n && text[i] == '=' && !result.empty())
        {
            // A parameter of the current challenge.
            ++i;
            while (i < n && IsOptionalWhiteSpace(text[i]))
                ++i;
            std::string value;
            if (i < n && text[i] == '"')
            {
                ++i;
                while (i < n && text[i] != '"')
                {
                    // A backslash makes the next character literal, so an escaped quote does not
                    // end the value. A backslash at the very end of the text is kept as it is.
                    if (text[i] == '\\' && i + 1 < n)
                        ++i;
                    value.push_back(text[i++]);
                }
                // Steps over the closing quote. An unterminated value ends with the text, and then
                // there is no quote to skip.
                if (i < n)
                    ++i;
            }
            else
            {
                size_t valueStart = i;
                while (i < n && text[i] != ',' && !IsOptionalWhiteSpace(text[i]))
                    ++i;
                value = text.substr(valueStart, i - valueStart);
            }
            result.back().params.emplace_back(token, value);
            continue;
        }
        i = afterToken;
        // A new scheme starts without parameters; later passes add them through result.back().
        AuthChallenge challenge;
        challenge.scheme = Lowered(token);
        result.push_back(std::move(challenge));
    }
    return result;
}

std::string Base64(const std::string& bytes)
{
    // Every 3 bytes, or part of 3, become 4 characters, and EVP_EncodeBlock writes a NUL after
    // them. Five bytes need 4 * ((5 + 2) / 3) + 1 = 9, of which the resize below keeps 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    out.resize(size_t(written));
    return out;
}

// Returns lower-case hex, two characters a byte, the form in which DigestAuthorization feeds one
// hash into the next.
std::string HexDigest(const EVP_MD* md, const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, md, nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i)
    {
        // High half first: the byte 0xAF gives "a", then "f".
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 15]);
    }
    return out;
}

// The reverse of the unescaping in ParseChallenges, so a realm or nonce that held a quote or
// backslash goes back to the server in valid form.
std::string QuotedString(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
    {
        if (c == '"' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// The challenge the connection can answer, strongest first: Digest (MD5 or SHA-256, "auth" or
// no quality of protection), then Basic.
const AuthChallenge* ChooseChallenge(const std::vector<AuthChallenge>& challenges)
{
    for (const AuthChallenge& challenge : challenges)
    {
        // DigestAuthorization dereferences the nonce without testing it, so a Digest challenge
        // that lacks one must be dropped here.
        if (challenge.scheme != "digest" || challenge.Param("nonce") == nullptr)
            continue;
        const std::string* algorithm = challenge.Param("algorithm");
        // An absent algorithm is accepted, because DigestAuthorization then uses MD5.
        if (algorithm != nullptr && !EqualsIgnoringASCIICase(*algorithm, "MD5") &&
            !EqualsIgnoringASCIICase(*algorithm, "SHA-256") && !EqualsIgnoringASCIICase(*algorithm, "MD5-sess") &&
            !EqualsIgnoringASCIICase(*algorithm, "SHA-256-sess"))
            continue;
        const std::string* qop = challenge.Param("qop");
        if (qop != nullptr && Lowered(*qop).find("auth") == std::string::npos)
            continue;
        return &challenge;
    }
    // Reached when no Digest challenge was usable, so Basic never wins over a usable Digest, even
    // if the server listed it first.
    for (const AuthChallenge& challenge : challenges)
        if (challenge.scheme == "basic")
            return &challenge;
    return nullptr;
}

// Builds the Authorization value for one request. The method and uri are part of the hash, so they
// must equal what the request line will carry; a value made for one target does not fit another.
std::string DigestAuthorization(const AuthChallenge& challenge, const std::string& user, const std::string& password,
                                const std::string& method, const std::string& uri)
{
    const std::string* algorithmParam = challenge.Param("algorithm");
    std::string algorithm = algorithmParam != nullptr ? *algorithmParam : "MD5";
    // Comparing seven characters covers both "SHA-256" and "SHA-256-sess"; whatever else
    // ChooseChallenge lets through is a form of MD5.
    const bool sha256 = EqualsIgnoringASCIICase(algorithm.substr(0, 7), "SHA-256");
    const bool session = Lowered(algorithm).size() > 5 && Lowered(algorithm).ends_with("-sess");
    const EVP_MD* md = sha256 ? EVP_sha256() : EVP_md5();
    const std::string realm = challenge.Param("realm") != nullptr ? *challenge.Param("realm") : "";
    const std::string nonce = *challenge.Param("nonce");
    const std::string* qopParam = challenge.Param("qop");
    // Decides both the response formula and whether qop, nc and cnonce are written. The two must
    // agree, or the server would compute a different hash.
    const bool useQop = qopParam != nullptr;

    unsigned char random[8];
    RAND_bytes(random, sizeof(random));
    // Sixteen hex digits and a NUL. Each snprintf writes two digits and a NUL that the next call
    // overwrites; the last one puts its NUL at index 16.
    char cnonce[17];
    for (int i = 0; i < 8; ++i)
        std::snprintf(cnonce + 2 * i, 3, "%02x", random[i]);
    // The count of uses of this nonce with this cnonce. It stays at one because each call makes a
    // new cnonce and its header serves a single exchange.
    const std::string nc = "00000001";

    std::string ha1 = HexDigest(md, user + ":" + realm + ":" + password);
    // The session variants hash the first result again with both nonces, which ties the key to
    // this exchange.
    if (session)
        ha1 = HexDigest(md, ha1 + ":" + nonce + ":" + cnonce);
    const std::string ha2 = HexDigest(md, method + ":" + uri);
    const std::string response = useQop ? HexDigest(md, ha1 + ":" + nonce + ":" + nc + ":" + cnonce + ":auth:" + ha2)
                                        : HexDigest(md, ha1 + ":" + nonce + ":" + ha2);
    // The algorithm is written without quotes, and is sent as MD5 even when the challenge named
    // none. Text that came from outside goes through QuotedString.
    std::string header = "Digest username=" + QuotedString(user) + ", realm=" + QuotedString(realm) +
                         ", nonce=" + QuotedString(nonce) + ", uri=" + QuotedString(uri) + ", algorithm=" + algorithm +
                         ", response=\"" + response + "\"";
    if (useQop)
        header += std::string(", qop=auth, nc=") + nc + ", cnonce=\"" + cnonce + "\"";
    // The opaque value has to go back to the server unchanged, and is left out when the challenge
    // had none.
    if (const std::string* opaque = challenge.Param("opaque"))
        header += ", opaque=" + QuotedString(*opaque);
    return header;
}

// --- libcurl glue ---------------------------------------------------------------------------

int VerifyServerTrust(X509_STORE_CTX* store, void* user);

// libcurl calls this for each new TLS context, before the handshake. The user pointer is the
// Transfer set as CURLOPT_SSL_CTX_DATA, and is passed on to VerifyServerTrust.
CURLcode AddTrustedCertificates(CURL*, void* sslContext, void* user)
{
    // Every handshake's chain goes through the connection's delegate as a server-trust challenge.
    SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(sslContext), &VerifyServerTrust, user);
    // The path is copied so that the lock is not held while the file is read and parsed.
    std::string file;
    {
        std::lock_guard<std::mutex> lock(gSettingsMutex);
        file = gAdditionalCAFile;
    }
    if (!file.empty())
    {
        X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
        // A file that cannot be loaded stops the connection, and ErrorFor reports it as a failed
        // secure connection. The certificates are added to those the store already has.
        if (X509_STORE_load_file(store, file.c_str()) != 1)
            return CURLE_SSL_CACERT_BADFILE;
    }
    return CURLE_OK;
}

// Translates a libcurl failure into the error given to the delegate. RunOnWorker handles
// cancellation, its own timeout and aborts by the callbacks beforehand, so those do not arrive
// here.
HostURLError ErrorFor(CURLcode code, CURL* easy)
{
    switch (code)
    {
    case CURLE_OPERATION_TIMEDOUT:
        return {kHostURLErrorTimedOut, "The request timed out."};
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return {kHostURLErrorUnsupportedURL, "unsupported URL"};
    case CURLE_COULDNT_RESOLVE_HOST:
        return {kHostURLErrorCannotFindHost, "A server with the specified hostname could not be found."};
    case CURLE_COULDNT_CONNECT:
        return {kHostURLErrorCannotConnectToHost, "Could not connect to the server."};
    case CURLE_FILE_COULDNT_READ_FILE:
        return {kHostURLErrorFileDoesNotExist, "The requested URL was not found on this server."};
    case CURLE_PEER_FAILED_VERIFICATION:
    {
        // The verify result is the X.509 code that OnVerifyServerTrust left in the store context,
        // and it separates a date problem from other certificate failures. A certificate that is
        // not valid yet shares the code and text of an expired one.
        long verify = 0;
        curl_easy_getinfo(easy, CURLINFO_SSL_VERIFYRESULT, &verify);
        if (verify == X509_V_ERR_CERT_HAS_EXPIRED || verify == X509_V_ERR_CERT_NOT_YET_VALID)
            return {kHostURLErrorServerCertificateHasBadDate, "The certificate for this server has expired."};
        return {kHostURLErrorServerCertificateUntrusted, "The certificate for this server is invalid."};
    }
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
        return {kHostURLErrorSecureConnectionFailed,
                "An SSL error has occurred and a secure connection to the server cannot be made."};
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
        return {kHostURLErrorBadServerResponse, "The operation couldn't be completed. (bad server response)"};
    default:
        // Cut-short bodies (length or chunked), resets and empty replies.
        return {kHostURLErrorNetworkConnectionLost, "The network connection was lost."};
    }
}

// Atomic because handshakes of several connections can run at once. It is incremented before use,
// so the first serial is 1 and 0 is left to mean no evaluation.
std::atomic<uint64_t> gTrustSerial{0};

// Tries the host as an IP address first, then as a DNS name. The host comes by value because the
// brackets are cut from it.
bool CertificateMatchesHost(X509* certificate, std::string host)
{
    if (certificate == nullptr || host.empty())
        return false;
    // A URL writes an IPv6 host in brackets, and X509_check_ip_asc does not accept them: "[::1]"
    // becomes "::1".
    if (host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    // Tested against 1 because the function returns a negative number for text that is not an
    // address, which is the usual case for a host name.
    if (X509_check_ip_asc(certificate, host.c_str(), 0) == 1)
        return true;
    const bool isAddress = host.find(':') != std::string::npos ||
                           host.find_first_not_of("0123456789.") == std::string::npos;
    return !isAddress && X509_check_host(certificate, host.data(), host.size(), 0, nullptr) == 1;
}

// A Location relative to the URL it came from, made absolute; empty when it cannot be.
std::string ResolveURL(const std::string& base, const std::string& location)
{
    // Setting a second URL on a handle that already holds one makes libcurl resolve it against the
    // first: base path "/a/b" and Location "c" give "/a/c". An absolute Location replaces the
    // base.
    CURLU* handle = curl_url();
    std::string result;
    char* text = nullptr;
    // A NUL is refused because c_str() would cut the Location there and a different target would
    // be requested.
    if (handle != nullptr && location.find('\0') == std::string::npos &&
        curl_url_set(handle, CURLUPART_URL, base.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_set(handle, CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_URL, &text, 0) == CURLUE_OK && text != nullptr)
        result = text;
    // Reached on success and failure alike; both cleanup calls accept null.
    curl_free(text);
    curl_url_cleanup(handle);
    return result;
}

// The URL without user and password: a credential is only ever sent in answer to a challenge,
// never because a URL (a redirect's, say) carried one.
std::string WithoutCredentials(const std::string& url)
{
    CURLU* handle = curl_url();
    std::string result = url;
    char* text = nullptr;
    if (handle != nullptr && curl_url_set(handle, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_set(handle, CURLUPART_USER, nullptr, 0) == CURLUE_OK &&
        curl_url_set(handle, CURLUPART_PASSWORD, nullptr, 0) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_URL, &text, 0) == CURLUE_OK && text != nullptr)
        result = text;
    curl_free(text);
    curl_url_cleanup(handle);
    return result;
}

HostAuthenticationMethod MethodOf(const AuthChallenge& challenge)
{
    // ChooseChallenge returns digest or basic and nothing else, so whatever is not digest is
    // Basic.
    return challenge.scheme == "digest" ? HostAuthenticationMethod::kHTTPDigest : HostAuthenticationMethod::kHTTPBasic;
}
} // namespace

// --- Free functions -------------------------------------------------------------------------

const std::string* HostFindHeaderField(const HostHeaderFields& fields, const std::string& name)
{
    // Returns the first match or null. The pointer refers into the caller's list and must not be
    // used after the list changes.
    for (const auto& [key, value] : fields)
        if (EqualsIgnoringASCIICase(key, name))
            return &value;
    return nullptr;
}

// Replaces the first field whose name matches in any case, keeping its place and spelling, or else
// appends a new one. Setting "accept" when "Accept" exists therefore leaves one field, named
// "Accept".
void HostSetHeaderField(HostHeaderFields& fields, const std::string& name, const std::string& value)
{
    for (auto& [key, existing] : fields)
    {
        if (EqualsIgnoringASCIICase(key, name))
        {
            existing = value;
            return;
        }
    }
    fields.emplace_back(name, value);
}

// An explicit port wins, even when it equals the scheme's default. A scheme without a known
// default, file among them, gives 0.
int HostURL::EffectivePort() const
{
    if (hasPort)
        return port;
    if (scheme == "http")
        return 80;
    if (scheme == "https")
        return 443;
    return 0;
}

// Splits a URL with libcurl's parser, the one that will also read it for the transfer, so both
// agree on the host. On failure the returned value has valid unset and no parts filled in.
HostURL HostParseURL(const std::string& text)
{
    std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HostURL url;
    // libcurl reads a C string, so text after a NUL would be dropped silently; such a URL is
    // refused instead.
    if (text.find('\0') != std::string::npos)
        return url;
    CURLU* handle = curl_url();
    if (handle == nullptr)
        return url;
    if (curl_url_set(handle, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    {
        curl_url_cleanup(handle);
        return url;
    }
    // Copies one part out and frees libcurl's string. An absent part returns false and leaves the
    // field untouched, which is how the has... flags tell a missing query from other cases.
    auto part = [&](CURLUPart which, unsigned flags, std::string& out) {
        char* value = nullptr;
        if (curl_url_get(handle, which, &value, flags) != CURLUE_OK || value == nullptr)
            return false;
        out = value;
        curl_free(value);
        return true;
    };
    part(CURLUPART_SCHEME, 0, url.scheme);
    // Lowered so that callers can compare the scheme with plain equality.
    url.scheme = Lowered(url.scheme);
    part(CURLUPART_HOST, 0, url.host);
    // User and password are percent-decoded. Path and query stay as written, because the digest is
    // computed over the text that goes on the request line.
    url.hasUser = part(CURLUPART_USER, CURLU_URLDECODE, url.user);
    url.hasPassword = part(CURLUPART_PASSWORD, CURLU_URLDECODE, url.password);
    std::string port;
    // No default-port flag is passed, so hasPort means the URL itself named a port; EffectivePort
    // supplies the default.
    if (part(CURLUPART_PORT, 0, port))
    {
        url.hasPort = true;
        url.port = std::atoi(port.c_str());
    }
    part(CURLUPART_PATH, 0, url.path);
    url.hasQuery = part(CURLUPART_QUERY, 0, url.query);
    url.hasFragment = part(CURLUPART_FRAGMENT, 0, url.fragment);
    curl_url_cleanup(handle);
    // Set last, after the parts have been read.
    url.valid = true;
    return url;
}

// Looks for an exact phrase first and falls back to the class of the code: 404 gives "Not Found",
// 418 is not in the table and gives "Client Error", and 600 gives "Unknown".
std::string HostLocalizedStringForStatusCode(int64_t statusCode)
{
    struct Phrase
    {
        int code;
        const char* text;
    };
    static const Phrase kPhrases[] = {
        {100, "Continue"}, {101, "Switching Protocols"}, {200, "OK"}, {201, "Created"}, {202, "Accepted"},
        {203, "Non-Authoritative Information"}, {204, "No Content"}, {205, "Reset Content"},
        {206, "Partial Content"}, {300, "Multiple Choices"}, {301, "Moved Permanently"}, {302, "Found"},
        {303, "See Other"}, {304, "Not Modified"}, {305, "Use Proxy"}, {307, "Temporary Redirect"},
        {308, "Permanent Redirect"}, {400, "Bad Request"}, {401, "Unauthorized"}, {402, "Payment Required"},
        {403, "Forbidden"}, {404, "Not Found"}, {405, "Method Not Allowed"}, {406, "Not Acceptable"},
        {407, "Proxy Authentication Required"}, {408, "Request Timeout"}, {409, "Conflict"}, {410, "Gone"},
        {411, "Length Required"}, {412, "Precondition Failed"}, {413, "Content Too Large"},
        {414, "URI Too Long"}, {415, "Unsupported Media Type"}, {416, "Range Not Satisfiable"},
        {417, "Expectation Failed"}, {500, "Internal Server Error"}, {501, "Not Implemented"},
        {502, "Bad Gateway"}, {503, "Service Unavailable"}, {504, "Gateway Timeout"},
        {505, "HTTP Version Not Supported"},
    };
    for (const Phrase& phrase : kPhrases)
        if (phrase.code == statusCode)
            return phrase.text;
    if (statusCode >= 100 && statusCode < 200)
        return "Informational";
    if (statusCode >= 200 && statusCode < 300)
        return "Success";
    if (statusCode >= 300 && statusCode < 400)
        return "Redirection";
    if (statusCode >= 400 && statusCode < 500)
        return "Client Error";
    if (statusCode >= 500 && statusCode < 600)
        return "Server Error";
    return "Unknown";
}

HostURLRequest HostMakeURLRequest(const std::string& url, const std::string& method, const HostHeaderFields& headers)
{
    HostURLRequest request;
    request.url = url;
    request.method = method;
    request.headers = headers;
    // The default is copied at this moment, so a later change of the setting does not affect
    // requests already made.
    request.timeoutSeconds = HostGetDefaultRequestTimeout();
    return request;
}

void HostSetDefaultRequestTimeout(double seconds)
{
    std::lock_guard<std::mutex> lock(gSettingsMutex);
    gDefaultTimeout = seconds;
}

double HostGetDefaultRequestTimeout()
{
    std::lock_guard<std::mutex> lock(gSettingsMutex);
    return gDefaultTimeout;
}

// Takes effect from the next TLS context that AddTrustedCertificates prepares; an empty path adds
// no file.
void HostSetAdditionalTrustedCAFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(gSettingsMutex);
    gAdditionalCAFile = path;
}

// --- Header collection ----------------------------------------------------------------------

void HostResponseHeaderCollector::Reset()
{
    *this = HostResponseHeaderCollector();
}

// Takes one header line at a time, line ending included, and returns kFinal on the blank line that
// ends the real response. Both kFinal and kFailed stay until Reset, so lines that come later, such
// as trailers after a chunked body, change nothing.
HostResponseHeaderCollector::State HostResponseHeaderCollector::AddLine(const char* line, size_t size)
{
    if (m_State != State::kCollecting)
        return m_State;
    // Counts raw bytes, interim responses included, so that an endless run of header lines or of
    // interim responses ends in failure instead of using up memory.
    m_Bytes += size;
    if (m_Bytes > kHostMaxResponseHeaderBytes)
        return m_State = State::kFailed;
    const char* end = line + size;
    while (end > line && (end[-1] == '\n' || end[-1] == '\r'))
        --end;
    // Control characters inside a line (a bare CR, a NUL, a vertical tab) would cut, split or
    // reshape the field downstream: each becomes a space, as a careful recipient does.
    auto isControl = [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F; };
    // Declared outside the block because line and end may point into it for the rest of the call.
    std::string cleaned;
    if (std::find_if(line, end, isControl) != end)
    {
        cleaned.assign(line, end);
        for (char& c : cleaned)
            if (isControl(c))
                c = ' ';
        // From here on the code reads the cleaned copy; the caller's buffer is not altered.
        line = cleaned.data();
        end = line + cleaned.size();
        size = cleaned.size();
    }

    if (end == line)
    {
        // A blank line before any status line is not a valid response.
        if (!m_SawStatusLine)
            return m_State = State::kFailed;
        // An interim response ends here; the next status line starts the real one.
        if (m_Response.statusCode >= 100 && m_Response.statusCode < 200)
        {
            // Fields of an interim response must not mix with those of the final one, so they are
            // dropped before the next status line is read.
            m_Response.allHeaderFields.clear();
            m_SawStatusLine = false;
            return m_State;
        }
        m_Response.isHTTP = true;
        const std::string* length = HostFindHeaderField(m_Response.allHeaderFields, "Content-Length");
        m_Response.expectedContentLength = length != nullptr ? ParseContentLength(*length) : -1;
        // With a transfer coding the body's length does not come from Content-Length, so the
        // expected length becomes unknown even if that header was sent.
        if (HostFindHeaderField(m_Response.allHeaderFields, "Transfer-Encoding") != nullptr)
            m_Response.expectedContentLength = -1;
        return m_State = State::kFinal;
    }

    if (!m_SawStatusLine)
    {
        // "HTTP/1.1 200 OK": the protocol, a space, three digits.
        const std::string text(line, end);
        if (text.compare(0, 5, "HTTP/") != 0)
            return m_State = State::kFailed;
        const size_t space = text.find(' ');
        // In "HTTP/1.1 200" the space is at index 8, and the three digits need a size of at least
        // 12. The check also keeps the digit loop inside the string.
        if (space == std::string::npos || text.size() < space + 4)
            return m_State = State::kFailed;
        int code = 0;
        for (size_t i = space + 1; i < space + 4; ++i)
        {
            if (text[i] < '0' || text[i] > '9')
                return m_State = State::kFailed;
            code = code * 10 + (text[i] - '0');
        }
        // The code must end after three digits: "HTTP/1.1 200" and "HTTP/1.1 200 OK" pass,
        // "HTTP/1.1 2000" fails.
        if (text.size() > space + 4 && text[space + 4] != ' ')
            return m_State = State::kFailed;
        m_Response.statusCode = code;
        m_Response.allHeaderFields.clear();
        m_SawStatusLine = true;
        return m_State;
    }

    // The line is not empty here, since the blank-line case has already returned, so its first
    // character can be read.
    if (IsOptionalWhiteSpace(*line))
    {
        // A folded line continues the previous value.
        if (!m_Response.allHeaderFields.empty())
        {
            std::string more = TrimOptionalWhiteSpace(line, end);
            std::string& value = m_Response.allHeaderFields.back().second;
            // The pieces are joined by one space, without a leading one when the value was empty
            // so far: "a" followed by a folded "  b" gives "a b".
            if (!more.empty())
                value += value.empty() ? more : " " + more;
        }
        return m_State;
    }
    // memchr with a length, because the buffer has no terminating NUL.
    const char* colon = static_cast<const char*>(std::memchr(line, ':', size_t(end - line)));
    if (colon == nullptr || colon == line)
        return m_State;     // not a field: ignored, as lenient peers do
    std::string name(line, colon);
    // A name with a blank or separator in it is not a valid field name, and the line is skipped
    // like one without a colon.
    for (char c : name)
        if (!IsTokenChar(c))
            return m_State;
    std::string value = TrimOptionalWhiteSpace(colon + 1, end);
    // A repeated field is joined to the first, which keeps its spelling and place: "A: 1" followed
    // by "a: 2" is stored as "A" with the value "1, 2". Lookups therefore see all the values at
    // once.
    for (auto& [key, existing] : m_Response.allHeaderFields)
    {
        if (EqualsIgnoringASCIICase(key, name))
        {
            existing += ", " + value;
            return m_State;
        }
    }
    m_Response.allHeaderFields.emplace_back(std::move(name), std::move(value));
    return m_State;
}

// --- Server trust -----------------------------------------------------------------------------

bool HostEvaluateServerTrust(const HostServerTrust& trust)
{
    // Both must hold: a nonzero serial shows that a handshake filled in the trust, and passed says
    // that its chain and host name were accepted.
    return trust.serial != 0 && trust.passed;
}

// Binds the answer to one evaluated trust by its serial. OnVerifyServerTrust compares the two, so
// an answer kept from an earlier handshake does not vouch for a later one.
HostChallengeAnswer HostChallengeAnswer::ForTrust(const HostServerTrust& trust)
{
    HostChallengeAnswer answer;
    answer.kind = Kind::kUseCredential;
    answer.forTrust = true;
    answer.trustSerial = trust.serial;
    return answer;
}

// --- Delegate defaults ----------------------------------------------------------------------

bool HostURLConnectionDelegate::WillSendRequest(HostURLConnection&, const std::string&, const HostURLResponse*)
{
    // By default redirects are followed.
    return true;
}
void HostURLConnectionDelegate::DidReceiveResponse(HostURLConnection&, const HostURLResponse&) {}
void HostURLConnectionDelegate::DidReceiveData(HostURLConnection&, const uint8_t*, size_t) {}
void HostURLConnectionDelegate::DidSendBodyData(HostURLConnection&, int64_t, int64_t, int64_t) {}
void HostURLConnectionDelegate::DidFailWithError(HostURLConnection&, const HostURLError&) {}
void HostURLConnectionDelegate::DidFinishLoading(HostURLConnection&) {}
HostChallengeAnswer HostURLConnectionDelegate::WillSendRequestForAuthenticationChallenge(
    HostURLConnection&, const HostAuthenticationChallenge& challenge)
{
    HostChallengeAnswer answer;
    // Without an override the platform's own verdict decides about a server certificate; other
    // challenges get the default-constructed answer.
    if (challenge.method == HostAuthenticationMethod::kServerTrust)
        answer.kind = HostChallengeAnswer::Kind::kPerformDefaultHandling;
    return answer;
}

// --- The connection -------------------------------------------------------------------------

struct HostURLConnection::Transfer
{
    // What the final header block decided for this exchange. Anything but kNone makes OnWrite
    // refuse the body, and RunOnWorker looks at it before libcurl's own result.
    enum class Outcome
    {
        kNone,
        kRedirect,
        kChallenge,
        kBadResponse,
    };

    HostURLConnection* owner = nullptr;
    CURL* easy = nullptr;
    bool isHTTP = true;
    // The url, method, sendBody, authorization and interceptChallenges carry over from one
    // exchange to the next, and redirects and challenges change them. RunOnWorker resets the
    // per-exchange state at the top of its loop.
    std::string url;
    std::string method;
    bool sendBody = true;
    std::string authorization;      // answered challenge, for this exchange only
    // Cleared when the delegate asks for default handling; from then on a 401 is delivered as an
    // ordinary response.
    bool interceptChallenges = true;

    HostResponseHeaderCollector headers;
    HostURLResponse response;
    bool responseDelivered = false;
    Outcome outcome = Outcome::kNone;
    // Filled by OnHeader and read after the exchange ends. The challenge that ChooseChallenge
    // returns points into it.
    std::vector<AuthChallenge> challenges;
    std::string host;               // of the URL being requested, for its server trust
    int port = 0;
    bool trustCancelled = false;    // the delegate cancelled a server-trust challenge

    // Time of the last header, body data or change in the byte counts. The timeout is measured
    // from here, so it limits silence and not the total duration.
    double lastActivity = 0;
    curl_off_t lastDown = 0;
    curl_off_t lastUp = 0;

    // Tested before each delegate call, so that a cancelled connection stops calling back.
    bool Deliverable() const { return !owner->IsCancelled(); }

    // Calls DidReceiveResponse at most once per exchange. OnHeader, OnWrite and the end of
    // RunOnWorker all call it, and whichever comes first does the work.
    void DeliverResponse()
    {
        if (responseDelivered)
            return;
        responseDelivered = true;
        if (!isHTTP)
        {
            // A file has no status line or headers to collect, so a plain 200 response is made up
            // for it.
            response = HostURLResponse();
            response.url = url;
            response.statusCode = 200;
        }
        if (Deliverable())
            owner->m_Delegate->DidReceiveResponse(*owner, response);
    }

    // libcurl calls this once per header line. Returning anything but the given length aborts the
    // transfer.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user)
    {
        Transfer& transfer = *static_cast<Transfer*>(user);
        const size_t length = size * count;
        transfer.lastActivity = NowSeconds();
        // Header lines that libcurl produces for a file transfer are accepted and ignored.
        if (!transfer.isHTTP || transfer.owner->IsCancelled())
            return transfer.owner->IsCancelled() ? 0 : length;
        HostResponseHeaderCollector::State state = transfer.headers.AddLine(data, length);
        if (state == HostResponseHeaderCollector::State::kFailed)
        {
            transfer.outcome = Outcome::kBadResponse;
            return 0;
        }
        if (state != HostResponseHeaderCollector::State::kFinal)
            return length;

        // Trailer lines after the final block come here too, because the collector keeps answering
        // kFinal. The same response leads to the same outcome, and responseDelivered prevents a
        // second delivery.
        transfer.response = transfer.headers.GetResponse();
        transfer.response.url = transfer.url;
        const int64_t status = transfer.response.statusCode;
        const std::string* location = HostFindHeaderField(transfer.response.allHeaderFields, "Location");
        // Other statuses may carry a Location without being redirects, 201 for example; those are
        // delivered as they are.
        if (location != nullptr && (status == 301 || status == 302 || status == 303 || status == 307 || status == 308))
        {
            transfer.outcome = Outcome::kRedirect;
            return length;
        }
        if (status == 401 && transfer.interceptChallenges)
        {
            const std::string* offered = HostFindHeaderField(transfer.response.allHeaderFields, "WWW-Authenticate");
            // A 401 that offers no scheme leaves nothing to answer and is delivered like any other
            // response.
            if (offered != nullptr)
            {
                transfer.challenges = ParseChallenges(*offered);
                transfer.outcome = Outcome::kChallenge;
                return length;
            }
        }
        transfer.DeliverResponse();
        return length;
    }

    // Inside the handshake: evaluates the chain, asks the delegate, and lets the handshake go on
    // only for a chain that passed and an answer that accepts it.
    int OnVerifyServerTrust(X509_STORE_CTX* store)
    {
        // Compared with 1 below because the result can be zero or negative on failure.
        const int chainOK = X509_verify_cert(store);
        const int chainError = X509_STORE_CTX_get_error(store);
        // The delegate is told about failed chains too, with the verdict in serverTrust, before
        // the handshake is decided.
        HostAuthenticationChallenge challenge;
        challenge.method = HostAuthenticationMethod::kServerTrust;
        challenge.host = host;
        challenge.port = port;
        HostServerTrust& trust = challenge.serverTrust;
        trust.serial = ++gTrustSerial;
        trust.host = host;
        trust.port = port;
        // The name is checked only after the chain has passed. With a bad chain hostMatches stays
        // false, and the chain's own error remains the reported one.
        const bool hostMatches = chainOK == 1 && CertificateMatchesHost(X509_STORE_CTX_get0_cert(store), host);
        trust.passed = chainOK == 1 && hostMatches;
        // A host mismatch has no date error behind it, so it falls to the untrusted code.
        if (!trust.passed)
            trust.failureCode = chainError == X509_V_ERR_CERT_HAS_EXPIRED || chainError == X509_V_ERR_CERT_NOT_YET_VALID
                                    ? kHostURLErrorServerCertificateHasBadDate
                                    : kHostURLErrorServerCertificateUntrusted;
        bool accepted = false;
        if (!owner->IsCancelled())
        {
            const HostChallengeAnswer answer = owner->m_Delegate->WillSendRequestForAuthenticationChallenge(*owner, challenge);
            // The credential must be made for this very trust: a user-and-password answer, or one
            // with another serial, does not vouch.
            const bool vouched = answer.kind == HostChallengeAnswer::Kind::kUseCredential && answer.forTrust &&
                                 answer.trustSerial == trust.serial;
            // The delegate can turn down a chain that passed, but cannot accept one that failed:
            // trust.passed is required in both cases.
            accepted = trust.passed && (vouched || answer.kind == HostChallengeAnswer::Kind::kPerformDefaultHandling);
            // Lets RunOnWorker report a cancelled request where it would otherwise report a
            // certificate error.
            trustCancelled = answer.kind == HostChallengeAnswer::Kind::kCancel;
        }
        // Cancellation is tested again because the delegate may have called Cancel while it was
        // deciding.
        if (accepted && !owner->IsCancelled())
        {
            X509_STORE_CTX_set_error(store, X509_V_OK);
            return 1;
        }
        // The handshake must fail even for a chain that passed on its own.
        if (chainOK == 1)
            X509_STORE_CTX_set_error(store, hostMatches ? X509_V_ERR_APPLICATION_VERIFICATION : X509_V_ERR_HOSTNAME_MISMATCH);
        // Zero makes OpenSSL abort the handshake. For a failed chain the context still holds the
        // original error, which ErrorFor later reads.
        return 0;
    }

    // Receives body data in pieces as they arrive. The bytes belong to libcurl and are valid only
    // during the call, so a delegate that wants to keep them must copy them.
    static size_t OnWrite(char* data, size_t size, size_t count, void* user)
    {
        Transfer& transfer = *static_cast<Transfer*>(user);
        const size_t length = size * count;
        transfer.lastActivity = NowSeconds();
        // A redirect's or a challenge's body is never shown; stopping here saves reading it.
        if (transfer.outcome != Outcome::kNone || transfer.owner->IsCancelled())
            return 0;
        // A file reaches its response here, with the first data; for HTTP it has been delivered by
        // OnHeader and this does nothing.
        transfer.DeliverResponse();
        if (transfer.Deliverable())
            transfer.owner->m_Delegate->DidReceiveData(*transfer.owner, reinterpret_cast<const uint8_t*>(data), length);
        // The delegate may have cancelled during the call, and a return of 0 then stops the
        // transfer at once.
        return transfer.owner->IsCancelled() ? 0 : length;
    }

    // libcurl calls this regularly, even when no data moves, so it also serves as a point where
    // cancellation is noticed. A nonzero return aborts.
    static int OnProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t uploadTotal, curl_off_t uploaded)
    {
        Transfer& transfer = *static_cast<Transfer*>(user);
        if (transfer.owner->IsCancelled())
            return 1;
        if (downloaded != transfer.lastDown || uploaded != transfer.lastUp)
            transfer.lastActivity = NowSeconds();
        transfer.lastDown = downloaded;
        if (uploaded > transfer.lastUp)
        {
            // libcurl reports running totals and the delegate wants steps as well: with 1000 sent
            // before and 1500 now, it is told 500 new bytes and 1500 in all.
            const curl_off_t sent = uploaded - transfer.lastUp;
            transfer.lastUp = uploaded;
            if (transfer.Deliverable())
                transfer.owner->m_Delegate->DidSendBodyData(*transfer.owner, sent, uploaded, uploadTotal);
        }
        return 0;
    }
};

namespace
{
// Defined down here because it needs the complete Transfer type. It turns OpenSSL's plain function
// callback into a method call on the transfer.
int VerifyServerTrust(X509_STORE_CTX* store, void* user)
{
    return static_cast<HostURLConnection::Transfer*>(user)->OnVerifyServerTrust(store);
}
} // namespace

// The delegate is held as a plain pointer and is not owned, so it must stay alive for as long as
// the worker can call it.
HostURLConnection::HostURLConnection(HostURLRequest request, HostURLConnectionDelegate* delegate)
    : m_Request(std::move(request)), m_Delegate(delegate)
{
    std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Made here and not on the worker, so that Cancel has a handle to wake as soon as the
    // connection exists.
    m_Multi = curl_multi_init();
}

HostURLConnection::~HostURLConnection()
{
    // Cancelling first lets the worker leave its loop early; otherwise the wait below would last
    // for the whole transfer.
    Cancel();
    WaitForWorker();
    if (m_Worker.joinable())
        m_Worker.detach();
    curl_multi_cleanup(static_cast<CURLM*>(m_Multi));
}

void HostURLConnection::Start()
{
    // A second call while the thread exists does nothing, and a connection cancelled before it
    // started never runs.
    if (m_Worker.joinable() || IsCancelled())
        return;
    m_Worker = std::thread([this] { RunOnWorker(); });
}

// Returns without waiting for the worker. The flag is set before the wakeup, because a worker
// woken first could find it unset and go back to sleep.
void HostURLConnection::Cancel()
{
    m_Cancelled.store(true, std::memory_order_release);
    if (m_Multi != nullptr)
        curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
}

void HostURLConnection::WaitForWorker()
{
    // A thread cannot join itself, so a call from a delegate callback returns at once instead of
    // failing.
    if (m_Worker.joinable() && m_Worker.get_id() != std::this_thread::get_id())
        m_Worker.join();
}

// The whole life of the request, run on the worker thread. A pass of the loop ends in a continue
// after a followed redirect or an answered challenge, and otherwise in a break.
void HostURLConnection::RunOnWorker()
{
    CURLM* multi = static_cast<CURLM*>(m_Multi);
    CURL* easy = curl_easy_init();
    // Reports an error unless the connection was cancelled, in which case the delegate hears
    // nothing more.
    auto fail = [&](int64_t code, const char* text) {
        if (!IsCancelled())
            m_Delegate->DidFailWithError(*this, HostURLError{code, text});
    };
    if (multi == nullptr || easy == nullptr)
    {
        fail(kHostURLErrorUnknown, "The connection could not be created.");
        // The handle may be null here, which libcurl accepts.
        curl_easy_cleanup(easy);
        return;
    }
    // Checked once, before anything is sent. A colon in a name is refused as well, since the text
    // after it would become part of the value.
    for (const auto& [name, value] : m_Request.headers)
    {
        // A line break or NUL would let a value write headers of its own into the request.
        if (name.empty() || name.find(':') != std::string::npos || HoldsLineBreakOrNul(name) ||
            HoldsLineBreakOrNul(value))
        {
            fail(kHostURLErrorBadURL, "A request header holds a line break or NUL.");
            curl_easy_cleanup(easy);
            return;
        }
    }

    // One Transfer serves all the exchanges. libcurl holds its address as callback data, so it
    // must outlive the use of the easy handle.
    Transfer transfer;
    transfer.owner = this;
    transfer.easy = easy;
    transfer.url = m_Request.url;
    transfer.method = m_Request.method;
    int redirects = 0;
    int64_t failedChallenges = 0;
    std::string answeredHostPort;

    while (!IsCancelled())
    {
        // Parsed again on each pass because a redirect may have changed the URL.
        const HostURL parsed = HostParseURL(transfer.url);
        if (!parsed.valid || (parsed.scheme != "http" && parsed.scheme != "https" && parsed.scheme != "file"))
        {
            fail(kHostURLErrorUnsupportedURL, "unsupported URL");
            break;
        }
        transfer.isHTTP = parsed.scheme != "file";
        transfer.host = parsed.host;
        transfer.port = parsed.EffectivePort();
        transfer.trustCancelled = false;
        transfer.headers.Reset();
        transfer.responseDelivered = false;
        transfer.outcome = Transfer::Outcome::kNone;
        // The time limit starts afresh for each exchange.
        transfer.lastActivity = NowSeconds();
        transfer.lastDown = 0;
        transfer.lastUp = 0;

        // Clears all options of the previous exchange, such as its method and body. Everything
        // must therefore be set again below.
        curl_easy_reset(easy);
        const std::string requestURL = parsed.hasUser ? WithoutCredentials(transfer.url) : transfer.url;
        curl_easy_setopt(easy, CURLOPT_URL, requestURL.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // Redirects are followed by this loop and not by libcurl, so that the delegate can be
        // asked about each one.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps libcurl from using signals, which affect the whole process and do not suit a
        // worker thread.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &AddTrustedCertificates);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &transfer);
        // Turns off libcurl's cached certificate store, so that AddTrustedCertificates adds to a
        // store made for this context and a changed setting is seen.
        curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 512L * 1024L);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnWrite);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        // Progress reports are off by default; without this line OnProgress would never be called.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);

        curl_slist* headerList = nullptr;
        for (const auto& [name, value] : m_Request.headers)
        {
            // After a redirect has dropped the body, the caller's Content-Length would announce
            // bytes that are never sent.
            if (!transfer.sendBody && EqualsIgnoringASCIICase(name, "Content-Length"))
                continue;
            // "Name;" is how libcurl sends a header with an empty value.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            headerList = curl_slist_append(headerList, line.c_str());
        }
        // The device's connection never waits for an interim 100 before sending a body.
        headerList = curl_slist_append(headerList, "Expect:");
        if (!transfer.authorization.empty())
            headerList = curl_slist_append(headerList, ("Authorization: " + transfer.authorization).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);

        const bool withBody = transfer.sendBody && !m_Request.body.empty();
        // NOBODY tells libcurl that no body follows the headers; a custom method name alone would
        // leave it waiting for one.
        if (transfer.method == "HEAD")
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        else if (transfer.method == "GET" && !withBody)
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        else
        {
            // Changes the word on the request line and nothing else. A GET with a body comes this
            // way: the fields below make libcurl send the body while the line still says GET.
            if (transfer.method != "POST")
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, transfer.method.c_str());
            if (withBody || transfer.method == "POST")
            {
                // The size is given because the body may contain NUL bytes. An empty POST passes
                // size 0 and an empty string, so that libcurl does not try to read a body from
                // elsewhere.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(withBody ? m_Request.body.size() : 0));
                // libcurl keeps the pointer without copying, so m_Request.body must not change
                // until the transfer is over.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, withBody ? m_Request.body.data() : (const uint8_t*)"");
            }
        }

        // The multi interface is used, not a blocking perform, so that cancellation and the
        // timeout can be checked between steps.
        curl_multi_add_handle(multi, easy);
        bool timedOut = false;
        CURLcode result = CURLE_OK;
        while (true)
        {
            int running = 0;
            curl_multi_perform(multi, &running);
            // Zero means the transfer has finished or failed. This is tested first, so a transfer
            // that just completed is not counted as timed out.
            if (running == 0)
                break;
            if (IsCancelled())
                break;
            // With a limit of 60 seconds, a download that brings something every 30 seconds never
            // times out.
            if (NowSeconds() - transfer.lastActivity > m_Request.timeoutSeconds)
            {
                timedOut = true;
                break;
            }
            // Sleeps until a socket is ready, Cancel wakes it or 100 ms have passed, so the checks
            // above run again even on a silent connection.
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        int queued = 0;
        // Read before the handle is removed, because removal discards its pending message. After a
        // timeout or cancellation there may be no message, and result keeps its initial value.
        while (CURLMsg* message = curl_multi_info_read(multi, &queued))
            if (message->msg == CURLMSG_DONE)
                result = message->data.result;
        // The handle must leave the multi handle before the next pass can add it again, and before
        // the header list it refers to is freed.
        curl_multi_remove_handle(multi, easy);
        curl_slist_free_all(headerList);

        if (IsCancelled())
            break;
        if (timedOut)
        {
            fail(kHostURLErrorTimedOut, "The request timed out.");
            break;
        }
        // The outcomes are examined before result, because a callback that stopped the transfer on
        // purpose also makes libcurl report an error.
        if (transfer.outcome == Transfer::Outcome::kBadResponse)
        {
            fail(kHostURLErrorBadServerResponse, "The operation couldn't be completed. (bad server response)");
            break;
        }
        if (transfer.outcome == Transfer::Outcome::kRedirect)
        {
            // The field is certain to be there: OnHeader sets kRedirect only after finding a
            // Location. An unresolvable one gives an empty string, which the next check refuses.
            const std::string next = ResolveURL(transfer.url,
                                                *HostFindHeaderField(transfer.response.allHeaderFields, "Location"));
            const HostURL nextParsed = HostParseURL(next);
            // A file URL is allowed as the first request but not as the target of a redirect.
            if (!nextParsed.valid || (nextParsed.scheme != "http" && nextParsed.scheme != "https"))
            {
                fail(kHostURLErrorUnsupportedURL, "unsupported URL");
                break;
            }
            // Incremented before the comparison, so exactly kHostMaxRedirects are followed and the
            // next one fails.
            if (++redirects > kHostMaxRedirects)
            {
                fail(kHostURLErrorHTTPTooManyRedirects, "too many HTTP redirects");
                break;
            }
            // When the delegate declines, the loop ends without a failure or finish callback.
            if (!m_Delegate->WillSendRequest(*this, next, &transfer.response))
                break;
            const int64_t status = transfer.response.statusCode;
            // A 303 turns any method but HEAD into GET, and 301 and 302 do so for POST. A PUT with
            // 301, or any method with 307 or 308, is repeated with its method and body.
            if (status == 303 || ((status == 301 || status == 302) && transfer.method == "POST"))
            {
                if (transfer.method != "HEAD")
                    transfer.method = "GET";
                transfer.sendBody = false;
            }
            transfer.url = next;
            // The answer was computed for the previous URL, and must not be sent to wherever the
            // redirect leads.
            transfer.authorization.clear();
            continue;
        }
        if (transfer.outcome == Transfer::Outcome::kChallenge)
        {
            const AuthChallenge* chosen = ChooseChallenge(transfer.challenges);
            const std::string hostPort = parsed.host + ":" + std::to_string(parsed.EffectivePort());
            HostAuthenticationChallenge challenge;
            // With no scheme that can be answered the delegate is still asked, but a credential in
            // its answer cannot be used and the request ends as cancelled authentication.
            challenge.method = chosen != nullptr ? MethodOf(*chosen) : HostAuthenticationMethod::kOther;
            challenge.host = parsed.host;
            challenge.port = parsed.EffectivePort();
            challenge.previousFailureCount = hostPort == answeredHostPort ? failedChallenges : 0;
            const HostChallengeAnswer answer = m_Delegate->WillSendRequestForAuthenticationChallenge(*this, challenge);
            if (IsCancelled())
                break;
            if (answer.kind == HostChallengeAnswer::Kind::kUseCredential && chosen != nullptr)
            {
                if (hostPort == answeredHostPort)
                    ++failedChallenges;
                answeredHostPort = hostPort;
                // Rebuilds the request target for the digest: path "/a" and query "x=1" give
                // "/a?x=1". The fragment is left out because it is never sent.
                std::string target = parsed.path.empty() ? "/" : parsed.path;
                if (parsed.hasQuery)
                    target += "?" + parsed.query;
                transfer.authorization =
                    chosen->scheme == "digest"
                        ? DigestAuthorization(*chosen, answer.user, answer.password, transfer.method, target)
                        : "Basic " + Base64(answer.user + ":" + answer.password);
                // The same URL is requested again, now with the Authorization header.
                continue;
            }
            if (answer.kind == HostChallengeAnswer::Kind::kPerformDefaultHandling)
            {
                // Without a stored credential the platform shows the challenge's response.
                transfer.interceptChallenges = false;
                // The request is repeated because OnWrite refuses the body of an intercepted 401.
                // This time it goes out unanswered, and the 401 and its body reach the delegate.
                transfer.authorization.clear();
                continue;
            }
            fail(kHostURLErrorUserCancelledAuthentication,
                 "The operation couldn't be completed. (NSURLErrorDomain error -1012.)");
            break;
        }
        // The flag counts only together with a failure, and is tested first so that the
        // certificate error does not hide the delegate's decision.
        if (result != CURLE_OK && transfer.trustCancelled)
        {
            fail(kHostURLErrorCancelled, "cancelled");
            break;
        }
        if (result != CURLE_OK)
        {
            // The easy handle must still exist here, since ErrorFor may read the verify result
            // from it.
            const HostURLError error = ErrorFor(result, easy);
            if (!IsCancelled())
                m_Delegate->DidFailWithError(*this, error);
            break;
        }
        // Covers an empty file, for which OnWrite is not called; DidFinishLoading is then still
        // preceded by a response.
        transfer.DeliverResponse();
        if (!IsCancelled())
            m_Delegate->DidFinishLoading(*this);
        break;
    }
    curl_easy_cleanup(easy);
}

// --- Synchronous requests ---------------------------------------------------------------------

namespace
{
// Gathers what a connection reports into one result. The worker writes it and the caller reads it
// after joining, so it needs no lock.
class SynchronousDelegate : public HostURLConnectionDelegate
{
public:
    void DidReceiveResponse(HostURLConnection&, const HostURLResponse& response) override
    {
        result.hasResponse = true;
        result.response = response;
        // The data belongs to the latest response, so anything gathered before it is dropped.
        result.data.clear();
    }
    void DidReceiveData(HostURLConnection&, const uint8_t* bytes, size_t length) override
    {
        result.data.insert(result.data.end(), bytes, bytes + length);
    }
    void DidFailWithError(HostURLConnection&, const HostURLError& error) override
    {
        result.failed = true;
        result.error = error;
        // A body cut short is not handed out; a response that had already arrived stays in the
        // result.
        result.data.clear();
    }
    HostChallengeAnswer WillSendRequestForAuthenticationChallenge(HostURLConnection&,
                                                                  const HostAuthenticationChallenge&) override
    {
        HostChallengeAnswer answer;
        // There is nobody to ask for a password, so a 401 comes back as the response, and a server
        // certificate is accepted only if it passed the evaluation.
        answer.kind = HostChallengeAnswer::Kind::kPerformDefaultHandling;
        return answer;
    }

    HostURLConnection::SynchronousResult result;
};
} // namespace

// Blocks the calling thread until the exchange is over. Redirects are followed, since the delegate
// keeps the default WillSendRequest.
HostURLConnection::SynchronousResult HostURLConnection::SendSynchronousRequest(const HostURLRequest& request)
{
    SynchronousDelegate delegate;
    {
        // The inner scope destroys the connection before the result is taken, so nothing refers to
        // the delegate any more.
        HostURLConnection connection(request, &delegate);
        connection.Start();
        connection.WaitForWorker();
    }
    // A member of a local object is not moved automatically on return, so std::move is needed to
    // avoid copying the body.
    return std::move(delegate.result);
}
