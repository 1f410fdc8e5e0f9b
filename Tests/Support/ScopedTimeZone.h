#pragma once

#include <string>

// Switches the process's time zone (the TZ variable) for one scope and restores it after.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool m_HadPrevious = false;
    std::string m_Previous;
};
