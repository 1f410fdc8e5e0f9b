// The REST client over a web transfer, its response parsing, and the downloaders.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/Networking/Cloud/RestDownloader.h"
#include "Runtime/Networking/Cloud/WWWRestClient.h"
#include "Runtime/Networking/Cloud/WebFileDownloader.h"
#include "Runtime/Networking/Tests/ScriptedTransfers.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
using namespace OrvexEngine::CloudWebService;

// The lambda runs while this file's globals are initialized, so the hooks are in place before a
// test touches a file. The bool only gives the call a place at namespace scope.
const bool gRestClientFileSystemHooks = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();

// Each finish adds one entry, true for a failed request. Comparing the whole vector therefore
// checks two things at once: {false} means exactly one finish and that it succeeded.
class FinishedRecorder : public IRestDownloaderListener
{
public:
    void OnRequestFinished(RestDownloader* downloader) override { finished.push_back(downloader->IsFailed()); }
    std::vector<bool> finished;
};

// The transfer list is shared by the whole process, so it is emptied after each test. LastTransfer
// needs an earlier Get or Post in the same test, since back() on an empty vector is undefined.
class RestClientTest : public testing::Test
{
protected:
    void TearDown() override { ClearScriptedTransfers(); }
    ScriptedWWW& LastTransfer() { return *ScriptedTransfers().back(); }
};

TEST(RestResponseParse, NamesAreUpperCasedAndOnlyColonSpaceSeparates)
{
    WWWRestHeaderMap headers;
    uint32_t status = 0;
    // "X-A:b" has no space after its colon and "x" has no colon, so neither reaches the map. The
    // blank line does not end the parse: "lower-case" after it is still read, though its line ends
    // in a bare newline.
    ParseRestResponse("Status: HTTP/1.1 201 Created\r\nETag: \"v1\"\r\nX-A:b\r\nx\r\n\r\nlower-case: v\n", nullptr,
                      headers, status);
    EXPECT_EQ(status, 201u);
    EXPECT_EQ(headers, (WWWRestHeaderMap{{"ETAG", "\"v1\""}, {"LOWER-CASE", "v"}, {"STATUS", "HTTP/1.1 201 Created"}}));
}

TEST(RestResponseParse, TheStatusComesFromTheStatusLineThenTheErrorThenDefaults)
{
    const struct
    {
        const char* headers;
        const char* error;
        uint32_t status;
    } kCases[] = {
        {"Status: HTTP/1.1 404 Not Found\r\n", "Not Found", 404},
        {"Status: HTTP/1.1 304 Not Modified\r\n", nullptr, 304},
        {"HTTP/1.1 500 Oops\r\nA: b\r\n", nullptr, 500},
        {"A: b\r\nHTTP/1.1 500 Oops\r\n", nullptr, 200},
        {"", "404 from the error text", 404},
        {"", "Could not connect", 0},
        {"Status: garbage\r\n", "503 busy", 503},
        {"Status: HTTP/1.1 99999999999999999999 x\r\n", nullptr, 200},
        {"", nullptr, 200},
    };
    for (const auto& c : kCases)
    {
        WWWRestHeaderMap headers;
        // Starts at 1, a value no case expects, so a parse that left the status unwritten would
        // show.
        uint32_t status = 1;
        ParseRestResponse(c.headers, c.error, headers, status);
        EXPECT_EQ(status, c.status) << c.headers << " / " << (c.error ? c.error : "(none)");
    }
}

TEST_F(RestClientTest, ARequestGoesOutWithItsHeadersAndBodyAndSucceedsOnce)
{
    WWWRestClient client;
    RestDownloader downloader;
    FinishedRecorder recorder;
    downloader.SetListener(&recorder);
    client.SetDownloader(&downloader);
    client.SetUrl("http://127.0.0.1:1/collect");
    const std::string body = "{\"a\":1}";
    client.SetBody(body.data(), body.size());
    client.SetRequestHeader("Content-Type", "application/json");
    // The second value replaces the first instead of adding a header. Request names keep their
    // case, so the lookup of "content-type" below finds nothing, while response names match in
    // either case.
    client.SetRequestHeader("Content-Type", "text/plain");
    ASSERT_TRUE(client.Post());
    ASSERT_EQ(ScriptedTransfers().size(), 1u);
    EXPECT_EQ(LastTransfer().m_Body, body);
    EXPECT_EQ(LastTransfer().m_Headers, (WWWRestHeaderMap{{"Content-Type", "text/plain"}}));
    EXPECT_EQ(client.GetRequestHeader("content-type"), nullptr);

    client.Poll();
    EXPECT_TRUE(recorder.finished.empty());
    LastTransfer().Answer(204, "", {{"ETAG", "\"x\""}});
    // The first poll after the answer reports the finish and lets the transfer go. The second must
    // not report again, yet the response headers and status stay readable without a transfer.
    client.Poll();
    client.Poll();
    EXPECT_EQ(recorder.finished, (std::vector<bool>{false}));
    EXPECT_FALSE(client.HasTransfer());
    ASSERT_NE(client.GetResponseHeader("ETag"), nullptr);
    EXPECT_EQ(*client.GetResponseHeader("ETag"), "\"x\"");
    EXPECT_EQ(client.GetStatusCode(), 204u);
}

TEST_F(RestClientTest, ErrorsAndStatusesOutsideTheSuccessRangeFail)
{
    // 205 fails although it is a 2xx code, while 204 succeeds in the test above. Answer sets an
    // error text only from 400 up, so 304 and 205 fail by their status alone.
    for (int status : {404, 500, 304, 205})
    {
        WWWRestClient client;
        RestDownloader downloader;
        FinishedRecorder recorder;
        downloader.SetListener(&recorder);
        client.SetDownloader(&downloader);
        client.SetUrl("http://127.0.0.1:1/");
        ASSERT_TRUE(client.Get());
        LastTransfer().Answer(status, "body");
        client.Poll();
        EXPECT_EQ(recorder.finished, (std::vector<bool>{true})) << status;
        EXPECT_EQ(client.GetStatusCode(), uint32_t(status));
    }
    WWWRestClient client;
    RestDownloader downloader;
    client.SetDownloader(&downloader);
    ASSERT_TRUE(client.Get());
    // m_Done stays false here, so the error text alone has to end the request. "Timed out" has no
    // leading number, which gives status 0.
    LastTransfer().m_Error = "Timed out";  // an error before done ends the request
    client.Poll();
    EXPECT_TRUE(downloader.IsDone());
    EXPECT_TRUE(downloader.IsFailed());
    EXPECT_EQ(client.GetStatusCode(), 0u);
}

class FileDownloadTest : public RestClientTest
{
protected:
    // Runs one whole download against a scripted answer and returns what the target file holds
    // afterwards. The target is set before Get. The result of the read is not checked, so an empty
    // return does not prove that the file exists; the test below asks FileExists for that.
    std::string Download(const std::string& path, int status, const std::string& body)
    {
        WebFileDownloader downloader;
        EXPECT_TRUE(downloader.SetTargetPath(path));
        downloader.GetClient().SetUrl("http://127.0.0.1:1/file");
        EXPECT_TRUE(downloader.GetClient().Get());
        LastTransfer().Answer(status, body);
        downloader.GetClient().Poll();
        EXPECT_TRUE(downloader.IsDone());
        std::string contents;
        ReadStringFromFile(contents, path);
        return contents;
    }
    TemporaryFolder folder;
};

TEST_F(FileDownloadTest, OnlyASuccessfulBodyReplacesTheTargetFile)
{
    const std::string existing = folder.Child("existing");
    ASSERT_TRUE(WriteBytesToFile("old bytes", 9, existing));
    EXPECT_EQ(Download(existing, 200, "new"), "new");
    // A successful answer with an empty body still replaces the file: "new" becomes an empty file,
    // not a missing one.
    EXPECT_EQ(Download(existing, 200, ""), "");
    EXPECT_TRUE(FileExists(existing));

    // The file is empty after the step above, so it gets known bytes again before the failing
    // answers are tried.
    ASSERT_TRUE(WriteBytesToFile("kept", 4, existing));
    EXPECT_EQ(Download(existing, 500, "error page"), "kept");
    EXPECT_EQ(Download(existing, 304, ""), "kept");

    // A failed download to a new path still leaves an empty file behind, so the file's existence
    // says nothing about success.
    const std::string missing = folder.Child("missing");
    EXPECT_EQ(Download(missing, 404, "nope"), "");
    EXPECT_TRUE(FileExists(missing));

    // A folder cannot be the target; the path is refused before any request is made.
    WebFileDownloader downloader;
    EXPECT_FALSE(downloader.SetTargetPath(folder.Path()));
}

TEST_F(FileDownloadTest, TheFileIsUnchangedOnlyWhenBothETagsAreThereAndEqual)
{
    const struct
    {
        const char* sent;      // If-None-Match, null: none
        const char* received;  // ETag, null: none
        bool changed;
    } kCases[] = {
        {"\"v1\"", "\"v1\"", false},
        {"\"v1\"", "\"v2\"", true},
        {nullptr, "\"v1\"", true},
        {"\"v1\"", nullptr, true},
        {nullptr, nullptr, true},
    };
    for (const auto& c : kCases)
    {
        WebFileDownloader downloader;
        ASSERT_TRUE(downloader.SetTargetPath(folder.Child("etag")));
        if (c.sent != nullptr)
            downloader.GetClient().SetRequestHeader("If-None-Match", c.sent);
        ASSERT_TRUE(downloader.GetClient().Get());
        std::vector<std::pair<std::string, std::string>> headers;
        if (c.received != nullptr)
            headers.push_back({"ETag", c.received});
        LastTransfer().Answer(200, "x", headers);
        downloader.GetClient().Poll();
        // The comparison needs the response headers, so it comes after the poll that finishes the
        // request. The status is 200 in every case, so only the two tags decide the result.
        downloader.CheckETag();
        EXPECT_EQ(downloader.IsChanged(), c.changed) << (c.sent ? c.sent : "-") << " " << (c.received ? c.received : "-");
        EXPECT_EQ(downloader.GetETag(), c.received != nullptr ? c.received : "");
    }
}
}  // namespace
