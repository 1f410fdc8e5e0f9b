/*
 * Every change to TZ is followed by tzset, so the C library rereads it.
 */
#include "Tests/Support/ScopedTimeZone.h"

#include <cstdlib>
#include <ctime>

ScopedTimeZone::ScopedTimeZone(const char* zone)
{
    const char* previous = std::getenv("TZ");
    m_HadPrevious = previous != nullptr;
    // Copied now because setenv may invalidate getenv's pointer.
    if (m_HadPrevious)
        m_Previous = previous;
    setenv("TZ", zone, 1);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (m_HadPrevious)
        setenv("TZ", m_Previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
