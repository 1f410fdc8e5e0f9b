/*
 * Fills the call table with the system's own functions and keeps the one table callers share. It
 * is handed out by reference, so replacing an entry changes that call for later users too.
 */
#include "Runtime/Networking/Multiplayer/NetworkSocketCalls.h"

#include <cstdio>
#include <unistd.h>

namespace
{
int SystemClose(int fd)
{
    return ::close(fd);
}

ssize_t SystemSend(int fd, const void* data, size_t length, int flags)
{
    return ::send(fd, data, length, flags);
}

ssize_t SystemReceive(int fd, void* data, size_t length, int flags)
{
    return ::recv(fd, data, length, flags);
}

void PrintSystemError(const char* line)
{
    std::perror(line);
}
}  // namespace

NetworkSocketCalls SystemNetworkSocketCalls()
{
    // Entries are matched to the struct's fields by position, so both must keep the same order.
    return {&::socket, &::connect, &::getsockname, &::setsockopt, &SystemSend, &SystemReceive,
            &SystemClose, &::getifaddrs, &::freeifaddrs, &PrintSystemError};
}

NetworkSocketCalls& GetNetworkSocketCalls()
{
    static NetworkSocketCalls calls = SystemNetworkSocketCalls();
    return calls;
}
