#pragma once

#include <ifaddrs.h>
#include <sys/socket.h>
#include <sys/types.h>

// The system calls of the local address lookup and the ping worker, in one table so that
// tests can make any step fail. `printSystemError` prints a line with the system's error
// text (the C library's error printer).
struct NetworkSocketCalls
{
    int (*socket)(int domain, int type, int protocol);
    int (*connect)(int fd, const sockaddr* address, socklen_t length);
    int (*getsockname)(int fd, sockaddr* address, socklen_t* length);
    int (*setsockopt)(int fd, int level, int name, const void* value, socklen_t length);
    ssize_t (*send)(int fd, const void* data, size_t length, int flags);
    ssize_t (*recv)(int fd, void* data, size_t length, int flags);
    int (*close)(int fd);
    int (*getifaddrs)(ifaddrs** list);
    void (*freeifaddrs)(ifaddrs* list);
    void (*printSystemError)(const char* line);
};

NetworkSocketCalls& GetNetworkSocketCalls();
// The system's own calls.
NetworkSocketCalls SystemNetworkSocketCalls();
