// 256 MiB over loopback into a web download's buffer, with and without an announced length,
// over http and https, beside the curl program fetching the same bytes into /dev/null in the
// same run. The engine's download should stay within 1.3x of curl with a length (reserved
// once) and within 1.5x without (the buffer doubles as it grows).
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "Classes/Orvex/WWWConnection.h"
#include "Platform/Host/URLConnection.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Networking/TransferHandlers.h"
#include "Runtime/Networking/WWW.h"
#include "Tests/Support/HttpTestServer.h"

namespace
{
// 268,435,456 bytes: it fits the 32-bit lengths the download buffer takes, and it is a whole
// multiple of the 1 MiB and 512 KiB pieces used below, so the loops end exactly on it.
constexpr size_t kBodySize = size_t(256) << 20;

struct Servers
{
    TestCertificateAuthority authority;
    std::string caFile;
    std::unique_ptr<HttpTestServer> plain;
    std::unique_ptr<HttpTestServer> secure;
};

void ServeBody(const HttpTestRequest& request, HttpTestConnection& connection)
{
    static const std::string chunk(size_t(1) << 20, 'b');
    const bool withLength = request.target == "/with-length";
    // Without a length the body ends where the connection does.
    connection.Write(withLength ? "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBodySize) + "\r\n\r\n"
                                : std::string("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"));
    // Sends 256 chunks of 1 MiB, and stops early once a write fails, as when the client has gone.
    for (size_t sent = 0; sent < kBodySize; sent += chunk.size())
        if (!connection.Write(chunk))
            break;
    if (!withLength)
        connection.Close();
}

// The first call starts both servers and later calls return the same ones. They are never deleted,
// so they keep serving until the process ends.
Servers& GetServers()
{
    static Servers* servers = [] {
        Servers* made = new Servers();
        // The process id keeps the files of parallel runs apart.
        made->caFile = "/tmp/orvex-networking-benchmark-ca-" + std::to_string(getpid()) + ".pem";
        // The temporary stream closes at the end of this statement, so the certificate is on disk
        // before its path is handed on.
        std::ofstream(made->caFile) << made->authority.CertificatePem();
        HostSetAdditionalTrustedCAFile(made->caFile);
        // The secure server is given the identity's address, so the identity is static to live as
        // long as the server does.
        static const TestTlsIdentity identity = made->authority.Issue("127.0.0.1");
        made->plain = std::make_unique<HttpTestServer>(&ServeBody);
        made->secure = std::make_unique<HttpTestServer>(&ServeBody, &identity);
        return made;
    }();
    return *servers;
}

// The first argument picks https (1) or http (0), the second whether the length is announced.
// Cases supplies both.
std::string UrlFor(const benchmark::State& state)
{
    Servers& servers = GetServers();
    HttpTestServer& server = state.range(0) != 0 ? *servers.secure : *servers.plain;
    return server.Url(state.range(1) != 0 ? "/with-length" : "/without-length");
}

void SetLabels(benchmark::State& state)
{
    state.SetLabel(std::string(state.range(0) != 0 ? "https" : "http") +
                   (state.range(1) != 0 ? ", with length" : ", without length"));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBodySize));
}

void BM_WWWDownload(benchmark::State& state)
{
    const std::string url = UrlFor(state);
    for (auto _ : state)
    {
        // Creation and release are both timed, so an iteration covers the request's whole life,
        // including the freeing of its 256 MiB.
        WWW* www = WWW::Create(url.c_str(), nullptr, 0, {}, false, 0, 0, 0);
        www->BlockUntilDone();
        if (www->GetDataLength() != kBodySize || www->GetError() != nullptr)
            state.SkipWithError("download incomplete");
        benchmark::DoNotOptimize(www->GetData());
        www->Release();
    }
    SetLabels(state);
}

void BM_CurlProgram(benchmark::State& state)
{
    // The shell splits this line, hence the quotes around path and URL. Starting the shell and
    // curl is part of each measured iteration.
    const std::string command =
        "curl -s -o /dev/null --cacert '" + GetServers().caFile + "' '" + UrlFor(state) + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("curl failed");
    SetLabels(state);
}

// The host's connection alone, its bytes dropped: what the transfer costs before storage.
struct DiscardingDelegate : HostURLConnectionDelegate
{
    // Counts without the lock. That holds because End takes the mutex after the last piece, and
    // the waiter reads the count under the same mutex once `ended` is set.
    void DidReceiveData(HostURLConnection&, const uint8_t*, size_t length) override { received += length; }
    void DidFailWithError(HostURLConnection&, const HostURLError&) override { End(); }
    void DidFinishLoading(HostURLConnection&) override { End(); }
    // Runs on failure as well as success, so the waiter always wakes; a failed transfer then shows
    // up as a short count. Notifying under the lock keeps the waiter from leaving and destroying
    // the delegate before notify_all is through.
    void End()
    {
        std::lock_guard<std::mutex> lock(mutex);
        ended = true;
        condition.notify_all();
    }
    size_t received = 0;
    bool ended = false;
    std::mutex mutex;
    std::condition_variable condition;
};

void BM_HostConnectionOnly(benchmark::State& state)
{
    const std::string url = UrlFor(state);
    for (auto _ : state)
    {
        // Declared before the connection, so it is destroyed after it and the connection's pointer
        // stays valid throughout.
        DiscardingDelegate delegate;
        HostURLConnection connection(HostMakeURLRequest(url, "GET", {}), &delegate);
        connection.Start();
        std::unique_lock<std::mutex> lock(delegate.mutex);
        // The predicate covers a transfer that ended before the wait began, when the notification
        // has already passed.
        delegate.condition.wait(lock, [&] { return delegate.ended; });
        if (delegate.received != kBodySize)
            state.SkipWithError("download incomplete");
    }
    SetLabels(state);
}

// The download buffer alone, fed 256 MiB in the connection's 512 KiB pieces: what storing the
// bytes costs without the network (the first touches of fresh memory, and growth).
void BM_DownloadBufferStore(benchmark::State& state)
{
    static const std::vector<uint8_t> piece(size_t(512) << 10, 'b');
    const bool withLength = state.range(0) != 0;
    for (auto _ : state)
    {
        DownloadHandlerBuffer* buffer = NewLabeled<DownloadHandlerBuffer>(kMemWebRequest);
        for (size_t stored = 0; stored < kBodySize; stored += piece.size())
        {
            // The length is announced before each of the 512 pieces, not just the first, so the
            // cost of repeated announcements is included.
            if (withLength)
                buffer->OnReceiveContentLength(uint32_t(kBodySize));
            buffer->OnReceiveData(piece.data(), uint32_t(piece.size()));
        }
        if (buffer->GetLength() != kBodySize)
            state.SkipWithError("bytes lost");
        benchmark::DoNotOptimize(buffer->GetData());
        buffer->Release();
    }
    state.SetLabel(withLength ? "with length" : "without length");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBodySize));
}
BENCHMARK(BM_DownloadBufferStore)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Four combinations of scheme and length, five iterations each, so every case moves 1.25 GiB.
void Cases(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
}
BENCHMARK(BM_WWWDownload)->Apply(Cases);
BENCHMARK(BM_HostConnectionOnly)->Apply(Cases);
BENCHMARK(BM_CurlProgram)->Apply(Cases);
} // namespace

int main(int argc, char** argv)
{
    RuntimeInitialize();
    InstallWWWConnectionFunctions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If the chosen benchmarks used no server, this call starts them and writes the file just
    // before removing it.
    std::remove(GetServers().caFile.c_str());
    return 0;
}
