#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Orvex/URLConnectionExtended.h"
#include "Tests/Support/HttpTestServer.h"

namespace
{
struct Outcome
{
    std::string path;
    bool onQueueThread = false;
    bool hasResponse = false;
    int64_t status = 0;
    bool hasData = false;
    std::string data;
    bool hasError = false;
    int64_t errorCode = 0;
};

TEST(URLConnectionExtended, EachRequestCompletesOnTheQueueThreadInOrderWithItsOutcome)
{
    HttpTestServer server([](const HttpTestRequest& request, HttpTestConnection& connection) {
        if (request.target == "/ok")
            connection.Write(HttpTestResponse(200, "OK", {{"Content-Length", "2"}}, "ok"));
        else if (request.target == "/moved")
            connection.Write(HttpTestResponse(302, "Found", {{"Location", "/ok"}, {"Content-Length", "5"}}, "moved"));
        else if (request.target == "/cut")
            connection.Write("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nshort");
        else
            connection.Write(HttpTestResponse(404, "Not Found", {{"Content-Length", "4"}}, "nope"));
        connection.Close();
    });
    const TestTlsIdentity selfSigned = TestCertificateAuthority::SelfSigned("127.0.0.1");
    HttpTestServer secure(
        [](const HttpTestRequest&, HttpTestConnection& connection) {
            connection.Write(HttpTestResponse(200, "OK", {{"Content-Length", "2"}}, "ok"));
        },
        &selfSigned);

    struct Case
    {
        std::string url;
        bool hasResponse;
        int64_t status;
        const char* data;       // null: no data
        int64_t errorCode;      // 0: no error
    };
    const std::vector<Case> kCases = {
        {server.Url("/ok"), true, 200, "ok", 0},
        // An error status is still a load: its body comes, no error.
        {server.Url("/missing"), true, 404, "nope", 0},
        // Redirects are followed; only the final response and its body are handed over.
        {server.Url("/moved"), true, 200, "ok", 0},
        // A body cut short is a failure: the partial bytes are not passed off as the body.
        {server.Url("/cut"), true, 200, nullptr, kHostURLErrorNetworkConnectionLost},
        {secure.Url("/"), false, 0, nullptr, kHostURLErrorServerCertificateUntrusted},
    };

    std::vector<Outcome> outcomes;
    {
        HostOperationQueue queue;
        for (const Case& c : kCases)
        {
            NSURLConnectionExtended::CustomSendAsynchronousRequest(
                HostMakeURLRequest(c.url, "GET", {}), queue,
                [&outcomes, &queue, url = c.url](const HostURLResponse* response, const std::vector<uint8_t>* data,
                                                 const HostURLError* error) {
                    Outcome outcome;
                    outcome.path = url;
                    outcome.onQueueThread = queue.IsQueueThread();
                    outcome.hasResponse = response != nullptr;
                    outcome.status = response != nullptr ? response->statusCode : 0;
                    outcome.hasData = data != nullptr;
                    if (data != nullptr)
                        outcome.data.assign(data->begin(), data->end());
                    outcome.hasError = error != nullptr;
                    outcome.errorCode = error != nullptr ? error->code : 0;
                    outcomes.push_back(outcome);
                });
        }
        queue.WaitUntilAllOperationsAreFinished();
    }

    ASSERT_EQ(outcomes.size(), kCases.size());
    for (size_t i = 0; i < kCases.size(); ++i)
    {
        const Case& c = kCases[i];
        const Outcome& o = outcomes[i];
        EXPECT_EQ(o.path, c.url);
        EXPECT_TRUE(o.onQueueThread) << c.url;
        EXPECT_EQ(o.hasResponse, c.hasResponse) << c.url;
        EXPECT_EQ(o.status, c.status) << c.url;
        EXPECT_EQ(o.hasData, c.data != nullptr) << c.url;
        if (c.data != nullptr)
            EXPECT_EQ(o.data, c.data) << c.url;
        EXPECT_EQ(o.hasError, c.errorCode != 0) << c.url;
        EXPECT_EQ(o.errorCode, c.errorCode) << c.url;
    }
}
} // namespace
