#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Host/URLConnection.h"
#include "Tests/Support/HttpTestServer.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
using Fields = std::vector<std::pair<std::string, std::string>>;

// Records what a connection tells its delegate and lets the test wait for the end.
class RecordingDelegate : public HostURLConnectionDelegate
{
public:
    bool WillSendRequest(HostURLConnection&, const std::string& newURL, const HostURLResponse* redirect) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (redirect != nullptr)
            redirects.push_back(newURL);
        return followRedirects;
    }
    void DidReceiveResponse(HostURLConnection&, const HostURLResponse& response) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        responses.push_back(response);
    }
    void DidReceiveData(HostURLConnection&, const uint8_t* bytes, size_t length) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        body.append(reinterpret_cast<const char*>(bytes), length);
    }
    void DidFailWithError(HostURLConnection&, const HostURLError& failure) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        error = failure;
        failed = true;
        ended = true;
        m_Ended.notify_all();
    }
    void DidFinishLoading(HostURLConnection&) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        finished = true;
        ended = true;
        m_Ended.notify_all();
    }
    HostChallengeAnswer WillSendRequestForAuthenticationChallenge(HostURLConnection&,
                                                                  const HostAuthenticationChallenge& challenge) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (challenge.method == HostAuthenticationMethod::kServerTrust)
        {
            trustChallenges.push_back(challenge);
            switch (trustAnswer)
            {
            case TrustAnswer::kDefault:
            {
                HostChallengeAnswer defaultHandling;
                defaultHandling.kind = HostChallengeAnswer::Kind::kPerformDefaultHandling;
                return defaultHandling;
            }
            case TrustAnswer::kCancel:
                return {};
            case TrustAnswer::kVouch:
                return HostChallengeAnswer::ForTrust(challenge.serverTrust);
            case TrustAnswer::kVouchForAnother:
            {
                HostServerTrust another = challenge.serverTrust;
                ++another.serial;
                return HostChallengeAnswer::ForTrust(another);
            }
            }
        }
        challenges.push_back(challenge);
        return answer;
    }

    bool WaitForEnd(double seconds = 30)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Ended.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return ended; });
    }

    enum class TrustAnswer
    {
        kDefault,
        kCancel,
        kVouch,
        kVouchForAnother,
    };

    bool followRedirects = true;
    HostChallengeAnswer answer;
    TrustAnswer trustAnswer = TrustAnswer::kDefault;
    std::vector<HostAuthenticationChallenge> trustChallenges;
    std::vector<std::string> redirects;
    std::vector<HostURLResponse> responses;
    std::vector<HostAuthenticationChallenge> challenges;
    std::string body;
    HostURLError error;
    bool failed = false;
    bool finished = false;
    bool ended = false;

private:
    std::mutex m_Mutex;
    std::condition_variable m_Ended;
};

// Runs one request to its end.
void RunToEnd(RecordingDelegate& delegate, const std::string& url, double timeout = 30, const Fields& headers = {})
{
    HostURLRequest request = HostMakeURLRequest(url, "GET", headers);
    request.timeoutSeconds = timeout;
    HostURLConnection connection(request, &delegate);
    connection.Start();
    ASSERT_TRUE(delegate.WaitForEnd());
}

TEST(ResponseHeaderCollector, KeepsOnlyTheFinalResponse)
{
    HostResponseHeaderCollector collector;
    const char* kLines[] = {"HTTP/1.1 100 Continue\r\n", "X-Interim: 1\r\n", "\r\n",
                            "HTTP/1.1 200 OK\r\n",       "Set-Cookie: a=1\r\n", "set-cookie: b=2\r\n",
                            "X-Folded: one\r\n",         "\t two\r\n",          "Content-Length: 12\r\n",
                            "\r\n"};
    for (const char* line : kLines)
        collector.AddLine(line, std::strlen(line));
    ASSERT_EQ(collector.GetState(), HostResponseHeaderCollector::State::kFinal);
    const HostURLResponse& response = collector.GetResponse();
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.expectedContentLength, 12);
    EXPECT_EQ(response.allHeaderFields,
              (HostHeaderFields{{"Set-Cookie", "a=1, b=2"}, {"X-Folded", "one two"}, {"Content-Length", "12"}}));
}

TEST(ResponseHeaderCollector, ControlCharactersInsideALineBecomeSpaces)
{
    // Left in, a bare CR would split the field in the engine's block and a NUL would end it.
    HostResponseHeaderCollector collector;
    const std::string lines[] = {"HTTP/1.1 200 OK\r\n", "X-A: one\rInjected: 1\r\n", std::string("X-B: a\0b\r\n", 11),
                                 "X-C:\x0b\tv\x7f\r\n", "\r\n"};
    for (const std::string& line : lines)
        collector.AddLine(line.data(), line.size());
    ASSERT_EQ(collector.GetState(), HostResponseHeaderCollector::State::kFinal);
    EXPECT_EQ(collector.GetResponse().allHeaderFields,
              (HostHeaderFields{{"X-A", "one Injected: 1"}, {"X-B", "a b"}, {"X-C", "v"}}));
}

TEST(ResponseHeaderCollector, ContentLengthIsBelievedOnlyWhenPlain)
{
    const std::pair<const char*, int64_t> kCases[] = {
        {"Content-Length: 0\r\n", 0},
        {"Content-Length: 4294967296\r\n", 4294967296ll},
        {"Content-Length: +5\r\n", -1},
        {"Content-Length: 5, 5\r\n", -1},
        {"Content-Length: 99999999999999999999\r\n", -1},
        {"Transfer-Encoding: chunked\r\nContent-Length: 5\r\n", -1},
        {"X-Other: 1\r\n", -1},
    };
    for (const auto& [fields, expected] : kCases)
    {
        HostResponseHeaderCollector collector;
        const std::string text = std::string("HTTP/1.1 200 OK\r\n") + fields;
        size_t start = 0;
        for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            collector.AddLine(text.data() + start, end + 2 - start);
        collector.AddLine("\r\n", 2);
        EXPECT_EQ(collector.GetResponse().expectedContentLength, expected) << fields;
    }
}

TEST(ResponseHeaderCollector, MalformedAndOversizedBlocksFail)
{
    for (const char* first : {"garbage\r\n", "HTTP/1.1 2x0 OK\r\n", "HTTP/1.1 2000 OK\r\n", "\r\n"})
    {
        HostResponseHeaderCollector collector;
        EXPECT_EQ(collector.AddLine(first, std::strlen(first)), HostResponseHeaderCollector::State::kFailed) << first;
    }
    HostResponseHeaderCollector collector;
    collector.AddLine("HTTP/1.1 200 OK\r\n", 17);
    const std::string line = "X-Big: " + std::string(1000, 'a') + "\r\n";
    HostResponseHeaderCollector::State state = HostResponseHeaderCollector::State::kCollecting;
    for (int i = 0; i < 200 && state == HostResponseHeaderCollector::State::kCollecting; ++i)
        state = collector.AddLine(line.data(), line.size());
    EXPECT_EQ(state, HostResponseHeaderCollector::State::kFailed);
}

TEST(HostURL, SplitsTheParts)
{
    const HostURL url = HostParseURL("HTTPS://us%40er:p%3Ass@Example.com:8443/a/b?x=1&y=2#frag");
    ASSERT_TRUE(url.valid);
    EXPECT_EQ(url.scheme, "https");
    EXPECT_EQ(url.user, "us@er");
    EXPECT_EQ(url.password, "p:ss");
    EXPECT_EQ(url.host, "Example.com");   // kept as written; challenges compare it case-insensitively
    EXPECT_EQ(url.port, 8443);
    EXPECT_EQ(url.path, "/a/b");
    EXPECT_EQ(url.query, "x=1&y=2");
    EXPECT_EQ(url.fragment, "frag");

    const HostURL v6 = HostParseURL("http://[::1]/");
    EXPECT_EQ(v6.host, "[::1]");
    EXPECT_EQ(v6.EffectivePort(), 80);
    EXPECT_FALSE(HostParseURL("not a url").valid);
    EXPECT_FALSE(HostParseURL(std::string("http://a\0b/", 11)).valid);
}

// Runs curl -D - against the URL and returns the header fields of the final response.
Fields CurlFinalHeaders(const std::string& url)
{
    const std::string command = "curl -s -D - -o /dev/null '" + url + "'";
    FILE* pipe = popen(command.c_str(), "r");
    Fields fields;
    char line[4096];
    while (pipe != nullptr && std::fgets(line, sizeof(line), pipe) != nullptr)
    {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if (text.compare(0, 5, "HTTP/") == 0)
            fields.clear();
        else if (size_t colon = text.find(':'); colon != std::string::npos)
            fields.emplace_back(text.substr(0, colon), text.substr(text.find_first_not_of(' ', colon + 1)));
    }
    if (pipe != nullptr)
        pclose(pipe);
    return fields;
}

TEST(URLConnection, SeesTheSameFinalHeadersAsCurl)
{
    HttpTestServer server([](const HttpTestRequest& request, HttpTestConnection& connection) {
        if (request.target == "/moved")
        {
            connection.Write(HttpTestResponse(302, "Found", {{"Location", "/final"}, {"Content-Length", "0"}}));
            return;
        }
        connection.Write("HTTP/1.1 100 Continue\r\nX-Interim: yes\r\n\r\n");
        connection.Write(HttpTestResponse(
            200, "OK", {{"Content-Type", "text/plain"}, {"X-Two", "b"}, {"Content-Length", "5"}}, "hello"));
    });
    const Fields curl = CurlFinalHeaders(server.Url("/final"));
    ASSERT_FALSE(curl.empty());

    RecordingDelegate delegate;
    RunToEnd(delegate, server.Url("/moved"));
    ASSERT_TRUE(delegate.finished);
    ASSERT_EQ(delegate.responses.size(), 1u);
    EXPECT_EQ(delegate.responses[0].statusCode, 200);
    EXPECT_EQ(delegate.responses[0].allHeaderFields, curl);
    EXPECT_EQ(delegate.redirects, (std::vector<std::string>{server.Url("/final")}));
    EXPECT_EQ(delegate.body, "hello");
}

TEST(URLConnection, FailuresFromPeers)
{
    HttpTestServer server([](const HttpTestRequest& request, HttpTestConnection& connection) {
        if (request.target == "/short-length")
            connection.Write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part");
        else if (request.target == "/short-chunked")
            connection.Write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n10\r\nabc");
        else if (request.target == "/loop")
            connection.Write(HttpTestResponse(302, "Found", {{"Location", "/loop"}, {"Content-Length", "0"}}));
        else if (request.target == "/to-file")
            connection.Write(HttpTestResponse(302, "Found", {{"Location", "file:///etc/passwd"}, {"Content-Length", "0"}}));
        else if (request.target == "/huge-headers")
        {
            connection.Write("HTTP/1.1 200 OK\r\n");
            const std::string line = "X-Pad: " + std::string(4000, 'p') + "\r\n";
            for (int i = 0; i < 60 && connection.Write(line); ++i)
            {
            }
            connection.Write("Content-Length: 0\r\n\r\n");
        }
        else if (request.target == "/silent")
            connection.Wait(5);
        connection.Close();
    });
    struct Case
    {
        const char* path;
        int64_t code;
    };
    const Case kCases[] = {
        {"/short-length", kHostURLErrorNetworkConnectionLost},
        {"/short-chunked", kHostURLErrorNetworkConnectionLost},
        {"/loop", kHostURLErrorHTTPTooManyRedirects},
        {"/to-file", kHostURLErrorUnsupportedURL},
        {"/huge-headers", kHostURLErrorBadServerResponse},
        {"/silent", kHostURLErrorTimedOut},
    };
    for (const Case& c : kCases)
    {
        RecordingDelegate delegate;
        RunToEnd(delegate, server.Url(c.path), 0.5);
        EXPECT_TRUE(delegate.failed) << c.path;
        EXPECT_FALSE(delegate.finished) << c.path;
        EXPECT_EQ(delegate.error.code, c.code) << c.path;
    }
    // The loop stopped at the bound: the first request and at most that many redirects.
    EXPECT_LE(server.RequestCount(), size_t(6 + kHostMaxRedirects + 1));
}

TEST(URLConnection, RequestHeadersWithLineBreaksNeverReachThePeer)
{
    HttpTestServer server([](const HttpTestRequest&, HttpTestConnection& connection) {
        connection.Write(HttpTestResponse(200, "OK", {{"Content-Length", "0"}}));
    });
    RecordingDelegate delegate;
    RunToEnd(delegate, server.Url("/"), 5, {{"X-A", "1\r\nX-Injected: 2"}});
    EXPECT_TRUE(delegate.failed);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(URLConnection, FileURLsGiveAPlainResponse)
{
    TemporaryFolder folder;
    std::ofstream(folder.Child("f.txt")) << "file body";
    RecordingDelegate delegate;
    RunToEnd(delegate, "file://" + folder.Child("f.txt"));
    ASSERT_TRUE(delegate.finished);
    ASSERT_EQ(delegate.responses.size(), 1u);
    EXPECT_FALSE(delegate.responses[0].isHTTP);
    EXPECT_EQ(delegate.body, "file body");

    RecordingDelegate missing;
    RunToEnd(missing, "file://" + folder.Child("none.txt"));
    EXPECT_EQ(missing.error.code, kHostURLErrorFileDoesNotExist);
}

TEST(URLConnection, EveryHandshakeAsksTheDelegateAndOnlyAPassingChainIsAccepted)
{
    TestCertificateAuthority authority;
    TemporaryFolder folder;
    std::ofstream(folder.Child("ca.pem")) << authority.CertificatePem();
    HostSetAdditionalTrustedCAFile(folder.Child("ca.pem"));

    const TestTlsIdentity trusted = authority.Issue("127.0.0.1");
    const TestTlsIdentity wrongHost = authority.Issue("wrong.invalid");
    const TestTlsIdentity expired = authority.Issue("127.0.0.1", -7200, -3600);
    const TestTlsIdentity selfSigned = TestCertificateAuthority::SelfSigned("127.0.0.1");
    using Answer = RecordingDelegate::TrustAnswer;
    struct Case
    {
        const char* name;
        const TestTlsIdentity* identity;
        Answer answer;
        bool passes;
        int64_t expectedError;      // when it does not pass
    };
    const Case kCases[] = {
        {"trusted, default handling", &trusted, Answer::kDefault, true, 0},
        {"trusted, vouched", &trusted, Answer::kVouch, true, 0},
        {"trusted, cancelled", &trusted, Answer::kCancel, false, kHostURLErrorCancelled},
        {"trusted, credential for another trust", &trusted, Answer::kVouchForAnother, false,
         kHostURLErrorServerCertificateUntrusted},
        {"wrong host", &wrongHost, Answer::kDefault, false, kHostURLErrorServerCertificateUntrusted},
        {"wrong host, vouched", &wrongHost, Answer::kVouch, false, kHostURLErrorServerCertificateUntrusted},
        {"expired", &expired, Answer::kDefault, false, kHostURLErrorServerCertificateHasBadDate},
        {"self-signed", &selfSigned, Answer::kDefault, false, kHostURLErrorServerCertificateUntrusted},
        // Verification stays on: vouching for a chain no one trusts does not let it through.
        {"self-signed, vouched", &selfSigned, Answer::kVouch, false, kHostURLErrorServerCertificateUntrusted},
        {"self-signed, cancelled", &selfSigned, Answer::kCancel, false, kHostURLErrorCancelled},
    };
    for (const Case& c : kCases)
    {
        HttpTestServer server(
            [](const HttpTestRequest&, HttpTestConnection& connection) {
                connection.Write(HttpTestResponse(200, "OK", {{"Content-Length", "2"}}, "ok"));
            },
            c.identity);
        RecordingDelegate delegate;
        delegate.trustAnswer = c.answer;
        RunToEnd(delegate, server.Url("/"));
        ASSERT_EQ(delegate.trustChallenges.size(), 1u) << c.name;
        const HostAuthenticationChallenge& challenge = delegate.trustChallenges[0];
        EXPECT_EQ(challenge.host, "127.0.0.1") << c.name;
        EXPECT_EQ(challenge.port, server.Port()) << c.name;
        EXPECT_EQ(HostEvaluateServerTrust(challenge.serverTrust), c.identity == &trusted) << c.name;
        if (c.passes)
        {
            EXPECT_TRUE(delegate.finished) << c.name << ": " << delegate.error.localizedDescription;
            EXPECT_EQ(delegate.body, "ok");
        }
        else
        {
            EXPECT_TRUE(delegate.failed) << c.name;
            EXPECT_EQ(delegate.error.code, c.expectedError) << c.name;
            EXPECT_TRUE(delegate.body.empty()) << c.name;
            EXPECT_EQ(server.RequestCount(), 0u) << c.name;
        }
    }
    HostSetAdditionalTrustedCAFile("");
}

TEST(URLConnection, PlainHttpRaisesNoServerTrustChallenge)
{
    HttpTestServer server([](const HttpTestRequest&, HttpTestConnection& connection) {
        connection.Write(HttpTestResponse(200, "OK", {{"Content-Length", "2"}}, "ok"));
    });
    RecordingDelegate delegate;
    delegate.trustAnswer = RecordingDelegate::TrustAnswer::kCancel;
    RunToEnd(delegate, server.Url("/"));
    EXPECT_TRUE(delegate.finished);
    EXPECT_TRUE(delegate.trustChallenges.empty());
}

TEST(URLConnection, CancelEndsTheTransferWithoutFurtherCalls)
{
    HttpTestServer server([](const HttpTestRequest&, HttpTestConnection& connection) {
        connection.Write("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n");
        const std::string chunk(65536, 'x');
        while (!connection.ShouldClose() && connection.Write(chunk))
            connection.Wait(0.001);
        connection.Close();
    });
    for (int i = 0; i < 5; ++i)
    {
        RecordingDelegate delegate;
        {
            HostURLConnection connection(HostMakeURLRequest(server.Url("/"), "GET", {}), &delegate);
            connection.Start();
            connection.Cancel();
            // The destructor returns only after the worker has left the delegate.
        }
        EXPECT_FALSE(delegate.finished);
        EXPECT_FALSE(delegate.failed);
    }
}
} // namespace
