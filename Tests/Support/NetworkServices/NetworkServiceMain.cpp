// One loopback service as a program of its own, on 127.0.0.1, until it is interrupted:
//   orvex-network-service master|facilitator|proxy|tester [port]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "Tests/Support/NetworkServices/LoopbackConnectionTester.h"
#include "Tests/Support/NetworkServices/LoopbackFacilitator.h"
#include "Tests/Support/NetworkServices/LoopbackMasterServer.h"
#include "Tests/Support/NetworkServices/LoopbackProxy.h"

namespace
{
volatile std::sig_atomic_t gStop = 0;

void RequestStop(int)
{
    gStop = 1;
}

std::unique_ptr<LoopbackService> MakeService(const char* kind)
{
    if (std::strcmp(kind, "master") == 0)
        return std::make_unique<LoopbackMasterServer>();
    if (std::strcmp(kind, "facilitator") == 0)
        return std::make_unique<LoopbackFacilitator>();
    if (std::strcmp(kind, "proxy") == 0)
        return std::make_unique<LoopbackProxy>();
    if (std::strcmp(kind, "tester") == 0)
        return std::make_unique<LoopbackConnectionTester>();
    return nullptr;
}
}  // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<LoopbackService> service = argc >= 2 ? MakeService(argv[1]) : nullptr;
    if (service == nullptr)
    {
        std::fprintf(stderr, "usage: %s master|facilitator|proxy|tester [port]\n", argv[0]);
        return 2;
    }
    const long port = argc >= 3 ? std::strtol(argv[2], nullptr, 10) : 0;
    if (port < 0 || port > 65535 || !service->Start(uint16_t(port)))
    {
        std::fprintf(stderr, "%s: cannot listen on 127.0.0.1:%ld\n", argv[1], port);
        return 1;
    }
    std::printf("%s listening on 127.0.0.1:%u\n", argv[1], unsigned(service->GetPort()));
    std::fflush(stdout);
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    while (!gStop)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    service->Stop();
    return 0;
}
