#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <thread>
#include <unistd.h>

#include "Runtime/Networking/Multiplayer/LocalAddress.h"
#include "Runtime/Networking/Multiplayer/NetworkServiceSettings.h"
#include "Runtime/Networking/Multiplayer/NetworkSocketCalls.h"
#include "Runtime/Networking/Multiplayer/NetworkMessages.h"
#include "Runtime/Networking/Multiplayer/PingTime.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/Networking/Tests/NetworkSessionFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Shared by all tests in this file and emptied whenever a ScopedSocketCalls is made, so a test
// sees only the lines from its own scope.
std::vector<std::string> gSystemErrors;

void RecordSystemError(const char* line)
{
    gSystemErrors.push_back(line);
}

// Replaces the socket table for one test and puts the system's back afterwards.
class ScopedSocketCalls
{
public:
    ScopedSocketCalls()
    {
        gSystemErrors.clear();
        // Only the error printer is replaced here; the other calls stay the system's until a test
        // installs its own.
        GetNetworkSocketCalls().printSystemError = &RecordSystemError;
    }
    ~ScopedSocketCalls()
    {
        // The whole table is replaced, so a test need not undo single entries. The probe address
        // is cleared as well, because it is global too and would steer the next test.
        GetNetworkSocketCalls() = SystemNetworkSocketCalls();
        GetNetworkServiceSettings().localAddressProbe.clear();
    }
    NetworkSocketCalls& Calls() { return GetNetworkSocketCalls(); }
};

// The first address `ip` lists that is not loopback; empty when there is none, nullopt when
// `ip` cannot be run.
std::optional<std::string> FirstAddressListedByIp()
{
    FILE* pipe = popen("ip -4 -o addr show up 2>/dev/null", "r");
    if (pipe == nullptr)
        return std::nullopt;
    char line[512];
    std::string first;
    bool any = false;
    while (std::fgets(line, sizeof(line), pipe) != nullptr)
    {
        // If there was not a single line, or the command failed, nothing is known about the
        // machine and the caller skips its comparison.
        any = true;
        const char* inet = std::strstr(line, " inet ");
        // The loop reads on after the first match instead of leaving, so that the command can
        // write all its output and end with status 0.
        if (inet == nullptr || !first.empty())
            continue;
        std::string address(inet + 6);
        address = address.substr(0, address.find('/'));
        if (address != "127.0.0.1")
            first = address;
    }
    const int status = pclose(pipe);
    if (!any || status != 0)
        return std::nullopt;
    return first;
}

// Stands in for getifaddrs with a list of one loopback entry. The entry is static because the
// caller reads it after this function has returned.
int OnlyLoopback(ifaddrs** list)
{
    static sockaddr_in address{};
    static ifaddrs entry{};
    static char name[] = "lo";
    address.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    entry.ifa_name = name;
    entry.ifa_flags = IFF_UP | IFF_LOOPBACK;
    entry.ifa_addr = reinterpret_cast<sockaddr*>(&address);
    entry.ifa_next = nullptr;
    *list = &entry;
    return 0;
}

// Goes together with OnlyLoopback, whose static entry must not be handed to the system's
// freeifaddrs.
void FreeNothing(ifaddrs*) {}

int FailSocket(int, int, int)
{
    return -1;
}
int FailConnect(int, const sockaddr*, socklen_t)
{
    return -1;
}
int Succeed(int, const sockaddr*, socklen_t)
{
    return 0;
}
int FailGetsockname(int, sockaddr*, socklen_t*)
{
    return -1;
}
int FailSetsockopt(int, int, int, const void*, socklen_t)
{
    return -1;
}
// Ignores the kind of socket asked for and opens an ordinary UDP one. The worker gets a real
// descriptor to set options on and close, without the permission an ICMP socket may need.
int RealDatagramSocket(int, int, int)
{
    return ::socket(AF_INET, SOCK_DGRAM, 0);
}
ssize_t SendAll(int, const void*, size_t length, int)
{
    return ssize_t(length);
}
ssize_t SendShort(int, const void*, size_t, int)
{
    // Less than a whole echo packet, which the worker has to treat as a failed send.
    return 3;
}
ssize_t ReceiveError(int, void*, size_t, int)
{
    return -1;
}
ssize_t ReceiveNothing(int, void*, size_t, int)
{
    return 0;
}
ssize_t ReceiveAnswer(int, void*, size_t length, int)
{
    // Claims a full answer without touching the buffer, so the success case does not depend on
    // what the answer contains.
    return ssize_t(length);
}
int FailGetifaddrs(ifaddrs**)
{
    return -1;
}
}  // namespace

TEST(LocalAddress, ProbeAndInterfaceFallback)
{
    ScopedSocketCalls scoped;
    GetNetworkServiceSettings().localAddressProbe = "127.0.0.1";
    EXPECT_EQ(GetLocalIP(), "127.0.0.1");

    GetNetworkServiceSettings().localAddressProbe.clear();
    const std::string withoutProbe = GetLocalIP();
    if (const std::optional<std::string> listed = FirstAddressListedByIp())
    {
        EXPECT_EQ(withoutProbe, listed->empty() ? "0.0.0.0" : *listed);
    }
    EXPECT_TRUE(gSystemErrors.empty());

    // The two are replaced as a pair, since whatever list one returns the other has to free.
    scoped.Calls().getifaddrs = &OnlyLoopback;
    scoped.Calls().freeifaddrs = &FreeNothing;
    EXPECT_EQ(GetLocalIP(), "0.0.0.0");
    char addresses[kInterfaceAddressSlots][kInterfaceAddressSlotSize];
    EXPECT_EQ(GetInterfaceAddresses(addresses), 0);
}

TEST(LocalAddress, EveryFailingStepHasItsLine)
{
    struct Case
    {
        const char* step;
        void (*install)(NetworkSocketCalls&);
        const char* line;
        const char* result;
    };
    const Case cases[] = {
        {"socket", [](NetworkSocketCalls& c) { c.socket = &FailSocket; }, "GetLocalIP: Error setting socket", "0.0.0.0"},
        {"connect", [](NetworkSocketCalls& c) { c.connect = &FailConnect; c.getifaddrs = &OnlyLoopback; c.freeifaddrs = &FreeNothing; },
         "GetLocalIP: Error during connect", "0.0.0.0"},
        {"getsockname", [](NetworkSocketCalls& c) { c.getsockname = &FailGetsockname; c.getifaddrs = &OnlyLoopback; c.freeifaddrs = &FreeNothing; },
         "GetLocalIP: Error using getsockname", "0.0.0.0"},
    };
    for (const Case& c : cases)
    {
        // A new scope for each case clears the recorded lines and puts back the calls the case
        // before it replaced.
        ScopedSocketCalls scoped;
        GetNetworkServiceSettings().localAddressProbe = "127.0.0.1";
        c.install(scoped.Calls());
        EXPECT_EQ(GetLocalIP(), c.result) << c.step;
        // Comparing the whole list also catches a second line, so each failure is reported exactly
        // once.
        EXPECT_EQ(gSystemErrors, std::vector<std::string>{c.line}) << c.step;
    }
    ScopedSocketCalls scoped;
    scoped.Calls().getifaddrs = &FailGetifaddrs;
    char addresses[kInterfaceAddressSlots][kInterfaceAddressSlotSize];
    EXPECT_EQ(GetInterfaceAddresses(addresses), 0);
    EXPECT_EQ(gSystemErrors, std::vector<std::string>{"Error getting interface addresses"});
}

TEST(LocalAddress, InternetChecksumFollowsTheRfcExample)
{
    // RFC 1071's worked example: the folded sum 0xddf2, stored complemented in memory order.
    const uint8_t example[] = {0x00, 0x01, 0xf2, 0x03, 0xf4, 0xf5, 0xf6, 0xf7};
    // The words 0001, f203, f4f5 and f6f7 add up to 2ddf0. Folding the carry gives ddf2, whose
    // complement is 220d, the two bytes checked below.
    const uint16_t checksum = InternetChecksum(example, sizeof(example));
    uint8_t stored[2];
    std::memcpy(stored, &checksum, 2);
    EXPECT_EQ(stored[0], 0x22);
    EXPECT_EQ(stored[1], 0x0d);

    uint8_t request[64];
    std::memset(request, 'X', sizeof(request));
    // Builds an ICMP echo request: type 8, with the code, checksum, identifier and sequence number
    // zero. The checksum field must be zero while the sum is taken.
    request[0] = 8;
    std::memset(request + 1, 0, 7);
    const uint16_t sum = InternetChecksum(request, sizeof(request));
    std::memcpy(request + 2, &sum, 2);
    EXPECT_EQ(InternetChecksum(request, sizeof(request)), 0);   // the sum with it stored is 0xFFFF

    const uint8_t odd[] = {0x01, 0x02, 0x03};
    // The last byte of an odd length counts as if a zero followed it. In little-endian words that
    // is 0x0201 + 0x0003 = 0x0204, and the complement is 0xfdfb.
    EXPECT_EQ(InternetChecksum(odd, 3), uint16_t(~uint16_t(0x0201 + 0x0003)));
}

TEST(Ping, EveryEarlyEndFinishesTheRecordWithNoTime)
{
    struct Case
    {
        const char* step;
        void (*install)(NetworkSocketCalls&);
        const char* line;   // a system error line, or null for a console line
    };
    // Each case lets the steps before its own succeed and makes that one fail, so the line shows
    // how far the worker got. An answer of zero bytes is no system error and is reported on the
    // console instead.
    const Case cases[] = {
        {"socket", [](NetworkSocketCalls& c) { c.socket = &FailSocket; }, "Ping: Error creating socket"},
        {"options", [](NetworkSocketCalls& c) { c.socket = &RealDatagramSocket; c.setsockopt = &FailSetsockopt; },
         "Ping: Error setting socket options"},
        {"connect", [](NetworkSocketCalls& c) { c.socket = &RealDatagramSocket; c.connect = &FailConnect; },
         "Ping: Error during connect"},
        {"send", [](NetworkSocketCalls& c) { c.socket = &RealDatagramSocket; c.connect = &Succeed; c.send = &SendShort; },
         "Ping: Error sending ICMP packet"},
        {"receive", [](NetworkSocketCalls& c) { c.socket = &RealDatagramSocket; c.connect = &Succeed; c.send = &SendAll; c.recv = &ReceiveError; },
         "Ping: Error receiving ICMP packet response. Possibly a timeout."},
        {"nothing", [](NetworkSocketCalls& c) { c.socket = &RealDatagramSocket; c.connect = &Succeed; c.send = &SendAll; c.recv = &ReceiveNothing; },
         nullptr},
    };
    for (const Case& c : cases)
    {
        ScopedSocketCalls scoped;
        LogCapture capture;
        c.install(scoped.Calls());
        PingTime* record = PingTime::Create("127.0.0.1");
        record->Retain();   // the worker's
        PingWorker(record);
        // A failed ping must still be marked done, or a caller waiting for it would never finish;
        // the time of -1 tells it from an answered one.
        EXPECT_TRUE(record->IsDone()) << c.step;
        EXPECT_EQ(record->GetTime(), -1) << c.step;
        if (c.line != nullptr)
        {
            EXPECT_EQ(gSystemErrors, std::vector<std::string>{c.line}) << c.step;
        }
        else
        {
            EXPECT_NE(capture.ConsoleText().find("Ping: Nothing to receive"), std::string::npos);
        }
        // The test keeps its own reference until here, which is why it can still read the record
        // after the worker has returned.
        record->Release();
    }

    ScopedSocketCalls scoped;
    scoped.Calls().socket = &RealDatagramSocket;
    scoped.Calls().connect = &Succeed;
    scoped.Calls().send = &SendAll;
    scoped.Calls().recv = &ReceiveAnswer;
    PingTime* answered = PingTime::Create("127.0.0.1");
    answered->Retain();
    PingWorker(answered);
    EXPECT_TRUE(answered->IsDone());
    // The answer comes at once, so the measured time may well be 0; only a negative value means
    // that there was none.
    EXPECT_GE(answered->GetTime(), 0);
    answered->Release();

    LogCapture capture;
    PingTime* empty = PingTime::Create("");
    empty->Retain();
    PingWorker(empty);
    EXPECT_TRUE(empty->IsDone());
    EXPECT_TRUE(capture.Contains("No IP present in PingTime structure.", kLogTypeError));
    empty->Release();
}

TEST_F(NetworkSessionTest, AQueuedPingOfLoopbackFinishesWhereEchoSocketsAreAllowed)
{
    // Tries the same kind of socket beforehand, because the system may refuse it to this user's
    // group. The test is then skipped rather than failed.
    const int probe = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (probe < 0)
        GTEST_SKIP() << "ICMP datagram sockets are refused here (net.ipv4.ping_group_range does not include this "
                        "group): "
                     << std::strerror(errno);
    ::close(probe);
    PingTime* record = server->QueuePing("127.0.0.1");
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(PumpManagersUntil([&] { return record->IsDone(); }, managers, 5000));
    EXPECT_GE(record->GetTime(), 0);
    // QueuePing leaves the caller with a reference, which has to be given back after the last
    // read.
    record->Release();
}

TEST_F(NetworkSessionTest, TheManagersPingThreadFinishesAFailingEcho)
{
    ScopedSocketCalls scoped;
    scoped.Calls().socket = &FailSocket;
    PingTime* first = server->QueuePing("127.0.0.1");
    // The second ping shows that the thread goes on to the next record after one has failed.
    PingTime* second = server->QueuePing("127.0.0.2");
    // Both pings must be done before the test ends, since leaving it restores the system calls
    // that the ping thread uses.
    ASSERT_TRUE(PumpManagersUntil([&] { return first->IsDone() && second->IsDone(); }, managers));
    EXPECT_EQ(first->GetTime(), -1);
    EXPECT_EQ(second->GetTime(), -1);
    first->Release();
    second->Release();
}

TEST_F(NetworkSessionTest, NetworkMessagesReachActiveGameObjectsOnly)
{
    GameObject* inactive = NewListenerObject(false);
    SendNetworkMessageWithInt(kOnPlayerConnected, 42);
    SendNetworkMessage(kOnConnectedToServer);
    // One entry for each message sent means that the inactive object heard neither of them.
    ASSERT_EQ(HeardNetworkMessages().size(), 2u);
    EXPECT_EQ(HeardNetworkMessages()[0].message, "OnPlayerConnected");
    EXPECT_EQ(HeardNetworkMessages()[0].value, 42);
    EXPECT_EQ(HeardNetworkMessages()[0].parameterType, 100000);
    EXPECT_EQ(HeardNetworkMessages()[1].message, "OnConnectedToServer");
    EXPECT_EQ(HeardNetworkMessages()[1].parameterType, 0);
    DestroyListenerObject(inactive);
}
