/*
 * Measures one ICMP echo on a worker thread and publishes the result in a shared,
 * reference-counted record. PingWorker resets the record, opens and connects a socket, lets
 * MeasureEcho send and wait, and ends through Finish, which stores the time, sets done and gives
 * up the worker's reference. Pollers read the record under its lock, so they should look at done
 * first and at the time after it.
 */
#include "Runtime/Networking/Multiplayer/PingTime.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <sys/time.h>

#include "Platform/RakNet/GetTime.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Networking/Multiplayer/LocalAddress.h"
#include "Runtime/Networking/Multiplayer/NetworkLog.h"
#include "Runtime/Networking/Multiplayer/NetworkSocketCalls.h"

PingTime* PingTime::Create(const std::string& ip)
{
    return NewLabeled<PingTime>(kMemNetwork, ip);
}

void PingTime::Release()
{
    // fetch_sub returns the count before the subtraction, so 1 means this was the last reference.
    // The acquire-release order makes the other holders' earlier writes visible before the record
    // is deleted.
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
        DeleteLabeled(this, kMemNetwork);
}

std::string PingTime::GetIP() const
{
    // Returns a copy made under the lock, so the caller's string does not depend on the record
    // afterwards.
    Mutex::AutoLock lock(m_Lock);
    return m_IP;
}

int32_t PingTime::GetTime() const
{
    Mutex::AutoLock lock(m_Lock);
    return m_Time;
}

bool PingTime::IsDone() const
{
    Mutex::AutoLock lock(m_Lock);
    return m_Done;
}

void PingTime::SetTime(int32_t milliseconds)
{
    Mutex::AutoLock lock(m_Lock);
    m_Time = milliseconds;
}

void PingTime::SetDone(bool done)
{
    Mutex::AutoLock lock(m_Lock);
    m_Done = done;
}

namespace
{
constexpr size_t kEchoRequestSize = 64;

void BuildEchoRequest(uint8_t (&packet)[kEchoRequestSize])
{
    std::memset(packet, 'X', sizeof(packet));
    packet[0] = 8;   // echo request
    packet[1] = 0;
    std::memset(packet + 2, 0, 6);   // checksum, identifier, sequence
    packet[63] = 0;
    // Computed over the whole packet while its checksum field is still zero, as the ICMP checksum
    // requires, and only then stored in bytes 2 and 3.
    const uint16_t checksum = InternetChecksum(packet, sizeof(packet));
    std::memcpy(packet + 2, &checksum, 2);
}

// An early end: a poller must never wait on a record that will not finish.
void Finish(PingTime& record, int32_t milliseconds)
{
    // The time goes in before done, so a poller that sees done also finds the final time. Release
    // comes last because it may delete the record, which must not be touched after this call.
    record.SetTime(milliseconds);
    record.SetDone(true);
    record.Release();
}

int32_t MeasureEcho(NetworkSocketCalls& calls, int fd, bool& finished)
{
    uint8_t request[kEchoRequestSize];
    BuildEchoRequest(request);
    const RakNetTime start = RakNet::GetTime();
    if (calls.send(fd, request, sizeof(request), 0) != ssize_t(sizeof(request)))
    {
        calls.printSystemError("Ping: Error sending ICMP packet");
        finished = false;
        return -1;
    }
    uint8_t reply[kEchoRequestSize];
    const ssize_t received = calls.recv(fd, reply, sizeof(reply), 0);
    finished = true;
    // A timeout counts as finished with -1, so PingWorker stores -1 for it just as for the other
    // failures.
    if (received < 0)
    {
        calls.printSystemError("Ping: Error receiving ICMP packet response. Possibly a timeout.");
        return -1;
    }
    if (received == 0)
    {
        PrintConsole("Ping: Nothing to receive");
        finished = false;
        return -1;
    }
    return int32_t(RakNet::GetTime() - start);
}
}  // namespace

void* PingWorker(void* argument)
{
    // The caller must already hold a reference for this thread; Finish releases it on every path.
    PingTime& record = *static_cast<PingTime*>(argument);
    record.SetTime(-1);
    record.SetDone(false);
    const std::string ip = record.GetIP();
    if (ip.empty())
    {
        NetworkLog(NetworkLogLevel::kAlwaysError, 0, 0, "No IP present in PingTime structure.");
        Finish(record, -1);
        return nullptr;
    }
    NetworkSocketCalls& calls = GetNetworkSocketCalls();
    const int fd = calls.socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0)
    {
        calls.printSystemError("Ping: Error creating socket");
        Finish(record, -1);
        return nullptr;
    }
    // One second and no microseconds: recv gives up after that, which bounds how long the thread
    // waits for a reply.
    timeval timeout{1, 0};
    if (calls.setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0)
    {
        calls.printSystemError("Ping: Error setting socket options");
        calls.close(fd);
        Finish(record, -1);
        return nullptr;
    }
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    // inet_pton takes only a numeric address and returns 1 on success, so a host name ends here.
    // Connecting fixes the peer, which lets MeasureEcho use plain send and recv.
    if (inet_pton(AF_INET, ip.c_str(), &destination.sin_addr) != 1 ||
        calls.connect(fd, reinterpret_cast<const sockaddr*>(&destination), sizeof(destination)) != 0)
    {
        calls.printSystemError("Ping: Error during connect");
        calls.close(fd);
        Finish(record, -1);
        return nullptr;
    }
    bool finished = false;
    const int32_t result = MeasureEcho(calls, fd, finished);
    if (calls.close(fd) != 0)
        calls.printSystemError("Ping: Error closing socket");
    Finish(record, finished ? result : -1);
    return nullptr;
}
