#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Orvex/WWWConnection.h"
#include "Runtime/CoreServices/Messaging/StreamedLoad.h"
#include "Runtime/Networking/TransferHandlers.h"
#include "Runtime/Networking/TransferRequestState.h"
#include "Runtime/ShellInterface/iPhoneWWW.h"
#include "Tests/Support/HttpTestServer.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
using Fields = std::vector<std::pair<std::string, std::string>>;

class WWWConnectionTest : public testing::Test
{
protected:
    void SetUp() override { InstallWWWConnectionFunctions(); }
    void TearDown() override { HostSetDefaultRequestTimeout(60.0); }

    // A finished download through the engine's interface.
    static iPhoneWWW* Fetch(const std::string& url, const std::string& body = "", const WWW::RequestHeaders& headers = {})
    {
        WWW* www = WWW::Create(url.c_str(), body.empty() ? nullptr : body.data(), int32_t(body.size()), headers, false,
                               0, 0, 0);
        www->BlockUntilDone();
        EXPECT_TRUE(www->IsDone()) << url;
        return static_cast<iPhoneWWW*>(www);
    }
    static std::string DataOf(iPhoneWWW* www)
    {
        return std::string(reinterpret_cast<const char*>(www->GetData()), www->GetDataLength());
    }
};

TEST(WWWConnectionDelegate, HeaderBlockIsAStatusLineAndOneLineFeedEndedLinePerField)
{
    HostURLResponse response;
    response.isHTTP = true;
    response.statusCode = 200;
    response.allHeaderFields = {{"Content-Type", "text/plain"}, {"X-Two", "b"}};
    EXPECT_EQ(OrvexWWWConnectionDelegate::BuildResponseHeaderBlock(response),
              "Status: HTTP/1.1 200 OK\nContent-Type: text/plain\nX-Two: b\n");
}

TEST(WWWConnectionDelegate, CredentialSplitKeepsEverythingButUserAndPassword)
{
    struct Case
    {
        const char* url;
        const char* rebuilt;
        const char* user;
        const char* password;
    };
    const Case kCases[] = {
        {"http://u:p@host:8080/a/b?x=1&y=2#frag", "http://host:8080/a/b?x=1&y=2#frag", "u", "p"},
        {"https://u%40mail:p%3Aw@host/p", "https://host/p", "u@mail", "p:w"},
        {"http://u@host/", "http://host/", "u", ""},
        {"http://host/no-user?q", "http://host/no-user?q", "", ""},
        {"http://u:p@[::1]:81/", "http://[::1]:81/", "u", "p"},
        // The host's "%46" is decoded once by the parser: the "%" it leaves is kept encoded.
        {"h:/\\@%%468", "h://%25F8/", "\\", ""},
        // A decoded host is not read again as a number: rebuilt plain, "6" would be 0.0.0.6.
        {"h:/\\@%36", "h://%36/", "\\", ""},
    };
    for (const Case& c : kCases)
    {
        std::string user, password;
        EXPECT_EQ(OrvexWWWConnectionDelegate::ExtractUserPassFromUrl(c.url, &user, &password), c.rebuilt) << c.url;
        EXPECT_EQ(user, c.user) << c.url;
        EXPECT_EQ(password, c.password) << c.url;
    }
}

TEST_F(WWWConnectionTest, ResponsesReachTheEngineTransfer)
{
    TemporaryFolder folder;
    std::ofstream(folder.Child("local.bin")) << "local bytes";
    HttpTestServer server([](const HttpTestRequest& request, HttpTestConnection& connection) {
        if (request.target == "/ok")
            connection.Write(HttpTestResponse(200, "OK", {{"Content-Type", "text/plain"}, {"X-Two", "b"},
                                                           {"Content-Length", "5"}}, "hello"));
        else if (request.target == "/missing")
            connection.Write(HttpTestResponse(404, "Not Found", {{"Content-Length", "9"}}, "not here!"));
        else if (request.target == "/interim-then-redirect")
        {
            connection.Write("HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\n");
            connection.Write(HttpTestResponse(302, "Found", {{"Location", "/final"}, {"X-Redirect", "1"},
                                                             {"Content-Length", "3"}}, "302"));
        }
        else if (request.target == "/final")
            connection.Write(HttpTestResponse(200, "OK", {{"X-Final", "1"}, {"Content-Length", "4"}}, "done"));
        else if (request.target == "/not-modified")
            connection.Write(HttpTestResponse(304, "Not Modified", {{"Content-Length", "10"}}));
        else if (request.target == "/echo")
            connection.Write(HttpTestResponse(200, "OK", {{"Content-Length", std::to_string(request.body.size())}},
                                              request.body));
    });

    iPhoneWWW* ok = Fetch(server.Url("/ok"));
    EXPECT_EQ(ok->GetStatusCode(), 200);
    EXPECT_EQ(ok->GetError(), nullptr);
    EXPECT_EQ(DataOf(ok), "hello");
    EXPECT_EQ(ok->GetResponseHeaderMap().at("Status"), "HTTP/1.1 200 OK");
    EXPECT_EQ(ok->GetResponseHeaderMap().at("content-type"), "text/plain");
    EXPECT_EQ(ok->GetProgress(), 1.0f);
    EXPECT_EQ(ok->GetExpectedSize(), 5u);
    ok->Release();

    iPhoneWWW* missing = Fetch(server.Url("/missing"));
    EXPECT_EQ(missing->GetStatusCode(), 404);
    ASSERT_NE(missing->GetError(), nullptr);
    EXPECT_STREQ(missing->GetError(), "Not Found");
    EXPECT_EQ(DataOf(missing), "not here!");
    missing->Release();

    iPhoneWWW* followed = Fetch(server.Url("/interim-then-redirect"));
    EXPECT_EQ(followed->GetStatusCode(), 200);
    EXPECT_EQ(DataOf(followed), "done");
    const ResponseHeaderMap& headers = followed->GetResponseHeaderMap();
    EXPECT_EQ(headers.count("X-Final"), 1u);
    EXPECT_EQ(headers.count("X-Interim"), 0u);
    EXPECT_EQ(headers.count("X-Redirect"), 0u);
    EXPECT_EQ(headers.count("Location"), 0u);
    followed->Release();

    iPhoneWWW* notModified = Fetch(server.Url("/not-modified"));
    EXPECT_EQ(notModified->GetStatusCode(), 304);
    EXPECT_EQ(notModified->GetExpectedSize(), 0u);
    EXPECT_EQ(notModified->GetDataLength(), 0u);
    notModified->Release();

    iPhoneWWW* local = Fetch("file://" + folder.Child("local.bin"));
    EXPECT_EQ(local->GetStatusCode(), 200);
    EXPECT_TRUE(local->GetResponseHeaderMap().empty());
    EXPECT_EQ(DataOf(local), "local bytes");
    local->Release();

    // No body: a GET without Content-Length; a body: a POST of exactly those bytes.
    iPhoneWWW* get = Fetch(server.Url("/echo"), "");
    iPhoneWWW* post = Fetch(server.Url("/echo"), "abc");
    EXPECT_EQ(DataOf(post), "abc");
    EXPECT_EQ(post->GetUploadProgress(), 1.0f);
    get->Release();
    post->Release();
    std::vector<HttpTestRequest> echoes;
    for (const HttpTestRequest& request : server.Requests())
        if (request.target == "/echo")
            echoes.push_back(request);
    ASSERT_EQ(echoes.size(), 2u);
    EXPECT_EQ(echoes[0].method, "GET");
    EXPECT_FALSE(echoes[0].HasHeader("Content-Length"));
    EXPECT_EQ(echoes[0].Header("X-Orvex-Version"), "1.0.0");
    EXPECT_EQ(echoes[1].method, "POST");
    EXPECT_EQ(echoes[1].Header("Content-Length"), "3");
    EXPECT_EQ(echoes[1].body, "abc");
}

TEST_F(WWWConnectionTest, ManualRedirectReportsTheAbsoluteLocationWithoutFollowing)
{
    HttpTestServer server([](const HttpTestRequest&, HttpTestConnection& connection) {
        connection.Write(HttpTestResponse(301, "Moved Permanently", {{"Location", "/elsewhere?x=1"},
                                                                     {"Content-Length", "5"}}, "moved"));
    });
    StatusHelper status;
    ResponseHeaderMap headers;
    TransferResponseTargets targets{&status, &headers};
    DownloadHandlerBuffer* download = NewLabeled<DownloadHandlerBuffer>(kMemWebRequest);
    TransferRequestState state;
    // The manual-redirect start returns only once the transfer has ended.
    ASSERT_EQ(StartTransfer(state, server.Url("/start"), -1, 0, "", nullptr, nullptr, download, &targets, true), 0);
    EXPECT_TRUE(IsConnectionFinished(state));
    EXPECT_EQ(status.GetStatusCode(), 301);
    EXPECT_EQ(headers["Location"], server.Url("/elsewhere?x=1"));
    EXPECT_EQ(download->GetLength(), 0u);
    EXPECT_EQ(server.RequestCount(), 1u);
    DestroyTransferState(state);
    download->Release();
}

// Answers 401 with the given challenge until the request carries a credential it accepts.
HttpTestServer::Handler AuthenticatingHandler(bool digest, bool acceptCredential)
{
    return [=](const HttpTestRequest& request, HttpTestConnection& connection) {
        const bool accepted = acceptCredential && (digest ? HttpTestCheckDigest(request, "user", "pa ss", "realm", "n0nce")
                                                          : HttpTestCheckBasic(request, "user", "pa ss"));
        if (accepted)
        {
            connection.Write(HttpTestResponse(200, "OK", {{"Content-Length", "6"}}, "secret"));
            return;
        }
        const std::string challenge = digest ? "Digest realm=\"realm\", nonce=\"n0nce\", qop=\"auth\", algorithm=SHA-256"
                                             : "Basic realm=\"realm\"";
        connection.Write(HttpTestResponse(401, "Unauthorized", {{"WWW-Authenticate", challenge},
                                                                {"Content-Length", "6"}}, "denied"));
    };
}

TEST_F(WWWConnectionTest, OnlyTheFirstChallengeGetsTheURLsCredential)
{
    for (bool digest : {false, true})
    {
        HttpTestServer server(AuthenticatingHandler(digest, true));
        const std::string url = "http://user:pa%20ss@127.0.0.1:" + std::to_string(server.Port()) + "/secret?k=v#part";
        iPhoneWWW* www = Fetch(url);
        EXPECT_EQ(www->GetStatusCode(), 200) << digest;
        EXPECT_EQ(DataOf(www), "secret");
        www->Release();
        const std::vector<HttpTestRequest> requests = server.Requests();
        ASSERT_EQ(requests.size(), 2u);
        // The query survives the credential split; the first request carries no credential.
        EXPECT_EQ(requests[0].target, "/secret?k=v");
        EXPECT_FALSE(requests[0].HasHeader("Authorization"));
        EXPECT_TRUE(requests[1].HasHeader("Authorization"));

        // A second challenge is cancelled: the transfer fails after two requests.
        HttpTestServer refusing(AuthenticatingHandler(digest, false));
        iPhoneWWW* refused =
            Fetch("http://user:pa%20ss@127.0.0.1:" + std::to_string(refusing.Port()) + "/secret");
        EXPECT_EQ(refused->GetStatusCode(), kHostURLErrorUserCancelledAuthentication);
        EXPECT_NE(refused->GetError(), nullptr);
        EXPECT_EQ(refused->GetDataLength(), 0u);
        refused->Release();
        EXPECT_EQ(refusing.RequestCount(), 2u);
    }

    // Another port of the same host is another server: its challenge gets no credential,
    // even when the redirect that led there carried one of its own.
    {
        HttpTestServer other(AuthenticatingHandler(false, true));
        const std::string target = "http://user:pa%20ss@127.0.0.1:" + std::to_string(other.Port()) + "/";
        HttpTestServer redirecting([target](const HttpTestRequest&, HttpTestConnection& connection) {
            connection.Write(HttpTestResponse(302, "Found", {{"Location", target}, {"Content-Length", "0"}}));
        });
        iPhoneWWW* www = Fetch("http://user:pa%20ss@127.0.0.1:" + std::to_string(redirecting.Port()) + "/");
        EXPECT_EQ(www->GetStatusCode(), kHostURLErrorUserCancelledAuthentication);
        www->Release();
        ASSERT_EQ(other.RequestCount(), 1u);
        EXPECT_FALSE(other.Requests()[0].HasHeader("Authorization"));
    }

    // An empty password, or no user at all, answers no challenge.
    for (const char* credential : {"user:@", "user@", ""})
    {
        HttpTestServer server(AuthenticatingHandler(false, true));
        iPhoneWWW* www = Fetch("http://" + std::string(credential) + "127.0.0.1:" + std::to_string(server.Port()) + "/");
        EXPECT_EQ(www->GetStatusCode(), kHostURLErrorUserCancelledAuthentication) << credential;
        www->Release();
        EXPECT_EQ(server.RequestCount(), 1u);
    }
}

TEST_F(WWWConnectionTest, FailuresEndTheTransfer)
{
    HostSetDefaultRequestTimeout(0.5);
    HttpTestServer server([](const HttpTestRequest& request, HttpTestConnection& connection) {
        if (request.target == "/silent")
            connection.Wait(5);
        else if (request.target == "/past-32-bits")
            connection.Write("HTTP/1.1 200 OK\r\nContent-Length: 4294967301\r\n\r\nfive!");
        else if (request.target == "/cut")
            connection.Write("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nshort");
        connection.Close();
    });
    iPhoneWWW* silent = Fetch(server.Url("/silent"));
    EXPECT_EQ(silent->GetStatusCode(), kHostURLErrorTimedOut);
    EXPECT_STREQ(silent->GetError(), "The request timed out.");
    silent->Release();

    // 2^32 + 5 is no length of 5: counted as unknown, and the cut body still fails.
    iPhoneWWW* huge = Fetch(server.Url("/past-32-bits"));
    EXPECT_EQ(huge->GetExpectedSize(), 0u);
    EXPECT_EQ(huge->GetStatusCode(), kHostURLErrorNetworkConnectionLost);
    huge->Release();

    iPhoneWWW* cut = Fetch(server.Url("/cut"));
    EXPECT_EQ(cut->GetStatusCode(), kHostURLErrorNetworkConnectionLost);
    EXPECT_NE(cut->GetError(), nullptr);
    cut->Release();

    // A request header that would split the request is refused before any byte is sent.
    WWW* refused = WWW::Create(server.Url("/never").c_str(), nullptr, 0, {{"X-A", "1\r\nX-B: 2"}}, false, 0, 0, 0);
    EXPECT_TRUE(refused->IsDone());
    EXPECT_NE(refused->GetError(), nullptr);
    refused->BlockUntilDone();
    refused->Release();
    for (const HttpTestRequest& request : server.Requests())
        EXPECT_NE(request.target, "/never");
}

TEST_F(WWWConnectionTest, AbortFreesTheWaitAndTeardownOutlivesTheWorker)
{
    HttpTestServer server([](const HttpTestRequest& request, HttpTestConnection& connection) {
        if (request.target == "/silent")
        {
            connection.Wait(10);
            connection.Close();
            return;
        }
        connection.Write("HTTP/1.1 200 OK\r\nContent-Length: 1000000000\r\n\r\n");
        const std::string chunk(16384, 's');
        while (connection.Write(chunk))
        {
        }
        connection.Close();
    });

    WWW* waiting = WWW::Create(server.Url("/silent").c_str(), nullptr, 0, {}, false, 0, 0, 0);
    EXPECT_FALSE(waiting->IsDone());
    std::thread aborter([waiting] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        waiting->Cancel();
    });
    waiting->BlockUntilDone();
    aborter.join();
    EXPECT_TRUE(waiting->IsDone());
    waiting->Release();

    // Streaming transfers torn down at every stage: the worker is inside the data callback
    // most of the time, writing into the buffer the destructor frees.
    for (int i = 0; i < 40; ++i)
    {
        WWW* www = WWW::Create(server.Url("/stream").c_str(), nullptr, 0, {}, false, 0, 0, 0);
        if (i % 4 != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(i % 7));
        if (i % 2 == 0)
            www->Cancel();
        www->Release();
    }
}

// Lets the self-signed-certificate delegate's hook answer the server-trust challenges of a live
// connection, and records how it answered.
class SelfSignedHookDelegate : public HostURLConnectionDelegate
{
public:
    HostChallengeAnswer WillSendRequestForAuthenticationChallenge(HostURLConnection& connection,
                                                                  const HostAuthenticationChallenge& challenge) override
    {
        HostChallengeAnswer answer;
        handled = hook.HandleAuthenticationChallenge(connection, challenge, answer);
        answers.push_back(answer.kind);
        return answer;
    }
    void DidReceiveData(HostURLConnection&, const uint8_t* bytes, size_t length) override
    {
        body.append(reinterpret_cast<const char*>(bytes), length);
    }
    void DidFailWithError(HostURLConnection&, const HostURLError& failure) override { error = failure.code; }

    OrvexWWWConnectionSelfSignedCertDelegate hook{"https://127.0.0.1/", nullptr};
    bool handled = false;
    std::vector<HostChallengeAnswer::Kind> answers;
    std::string body;
    int64_t error = 0;
};

TEST_F(WWWConnectionTest, ServerCertificatesPassOnlyWhereTheDelegatesRuleAllows)
{
    const TestTlsIdentity selfSigned = TestCertificateAuthority::SelfSigned("127.0.0.1");
    HttpTestServer server(
        [](const HttpTestRequest&, HttpTestConnection& connection) {
            connection.Write(HttpTestResponse(200, "OK", {{"Content-Length", "2"}}, "ok"));
        },
        &selfSigned);
    TemporaryFolder folder;
    std::ofstream(folder.Child("self.pem")) << selfSigned.certificatePem;

    // The engine's transfer: the default handling refuses a certificate no one trusts ...
    iPhoneWWW* refused = Fetch(server.Url("/"));
    EXPECT_EQ(refused->GetStatusCode(), kHostURLErrorServerCertificateUntrusted);
    EXPECT_STREQ(refused->GetError(), "The certificate for this server is invalid.");
    EXPECT_EQ(refused->GetDataLength(), 0u);
    refused->Release();
    EXPECT_EQ(server.RequestCount(), 0u);

    // ... and the self-signed delegate's hook cancels it: the evaluation fails the same way.
    {
        SelfSignedHookDelegate delegate;
        HostURLConnection connection(HostMakeURLRequest(server.Url("/"), "GET", {}), &delegate);
        connection.Start();
        connection.WaitForWorker();
        EXPECT_TRUE(delegate.handled);
        EXPECT_EQ(delegate.answers, std::vector<HostChallengeAnswer::Kind>{HostChallengeAnswer::Kind::kCancel});
        EXPECT_EQ(delegate.error, kHostURLErrorCancelled);
        EXPECT_TRUE(delegate.body.empty());
    }
    EXPECT_EQ(server.RequestCount(), 0u);

    // Once the certificate is trusted, both pass: the hook vouches for the evaluated trust.
    HostSetAdditionalTrustedCAFile(folder.Child("self.pem"));
    iPhoneWWW* trusted = Fetch(server.Url("/"));
    EXPECT_EQ(trusted->GetStatusCode(), 200);
    EXPECT_EQ(DataOf(trusted), "ok");
    trusted->Release();
    {
        SelfSignedHookDelegate delegate;
        HostURLConnection connection(HostMakeURLRequest(server.Url("/"), "GET", {}), &delegate);
        connection.Start();
        connection.WaitForWorker();
        EXPECT_TRUE(delegate.handled);
        EXPECT_EQ(delegate.answers,
                  std::vector<HostChallengeAnswer::Kind>{HostChallengeAnswer::Kind::kUseCredential});
        EXPECT_EQ(delegate.body, "ok");
        EXPECT_EQ(delegate.error, 0);
    }
    HostSetAdditionalTrustedCAFile("");

    // Any other challenge is left to the base hook, which answers none.
    HostAuthenticationChallenge basic;
    basic.method = HostAuthenticationMethod::kHTTPBasic;
    HostChallengeAnswer answer;
    SelfSignedHookDelegate probe;
    HostURLConnection idle(HostMakeURLRequest(server.Url("/"), "GET", {}), &probe);
    EXPECT_FALSE(probe.hook.HandleAuthenticationChallenge(idle, basic, answer));
}

size_t gArchiveBytes = 0;

class CountingOperation : public StreamedBundleLoadOperation
{
public:
    void SetCachePath(const std::string&) override {}
    void SetPriority(int) override {}
    void SetStreamed(bool) override {}
    bool FeedStreamData(const void*, uint32_t length) override
    {
        gArchiveBytes += length;
        return true;
    }
    bool FinishStream() override { return true; }
    std::string GetError() const override { return ""; }
    bool HasContentText() const override { return true; }
    float GetProgress() const override { return 0; }
    void Release() override { delete this; }
};

TEST_F(WWWConnectionTest, AnArchiveDownloadIsDoneWithItsLoadAndAnAbortEndsTheWait)
{
    gArchiveBytes = 0;
    SetStreamedLoadServices({[](const char*) -> StreamedBundleLoadOperation* { return new CountingOperation; }, nullptr});
    const std::string head("OrvexFS\0\0\0\0\x06", 12);
    const std::string body = head + std::string(200000, 'a');
    HttpTestServer server([&](const HttpTestRequest& request, HttpTestConnection& connection) {
        if (request.target == "/stalled")
        {
            connection.Write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + head);
            connection.Wait(10);
        }
        else
            connection.Write(HttpTestResponse(200, "OK", {{"Content-Length", std::to_string(body.size())}}, body));
        connection.Close();
    });

    // The wait covers the load: done on return, every byte handed over once.
    iPhoneWWW* archive = Fetch(server.Url("/bundle"));
    ASSERT_NE(archive->GetArchiveLoad(), nullptr);
    EXPECT_TRUE(archive->GetArchiveLoad()->IsFinished());
    EXPECT_EQ(gArchiveBytes, body.size());
    EXPECT_EQ(DataOf(archive), body);
    archive->Release();

    // Aborted before its last bytes, the load never completes: the abort still ends the wait.
    WWW* stalled = WWW::Create(server.Url("/stalled").c_str(), nullptr, 0, {}, false, 0, 0, 0);
    for (int i = 0; i < 5000 && stalled->GetArchiveLoad() == nullptr; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_NE(stalled->GetArchiveLoad(), nullptr);
    std::thread aborter([stalled] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stalled->Cancel();
    });
    stalled->BlockUntilDone();
    aborter.join();
    EXPECT_TRUE(stalled->IsDone());
    EXPECT_FALSE(stalled->GetArchiveLoad()->IsDataComplete());
    stalled->Release();
    SetStreamedLoadServices({});
}
} // namespace
