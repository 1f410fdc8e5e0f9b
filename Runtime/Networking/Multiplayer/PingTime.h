#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Threads/Mutex.h"

// One ICMP echo measurement, shared by the manager's ping queue, its ping thread and the
// caller: reference counted (the creator holds the first reference), time, done and IP under
// the record's lock.
class PingTime
{
public:
    static PingTime* Create(const std::string& ip);
    void Retain() { m_References.fetch_add(1); }
    void Release();

    std::string GetIP() const;
    int32_t GetTime() const;
    bool IsDone() const;
    void SetTime(int32_t milliseconds);
    void SetDone(bool done);

    // Use Create; public for the labelled allocation.
    explicit PingTime(const std::string& ip) : m_IP(ip) {}

private:
    mutable Mutex m_Lock;
    int32_t m_Time = -1;
    bool m_Done = false;
    std::string m_IP;
    std::atomic<int32_t> m_References{1};
};

// Thread entry: one echo to the record's IP. Every outcome ends with done set, the time in
// milliseconds or -1, and the worker's reference released.
void* PingWorker(void* record);
