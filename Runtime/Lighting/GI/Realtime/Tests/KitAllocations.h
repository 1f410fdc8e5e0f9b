#pragma once

#include <algorithm>
#include <string>

#include "Platform/Enlighten/GeoAllocator.h"

// How many blocks of the kit's allocator with this description are alive.
inline size_t CountLiveKitAllocations(const char* description)
{
    const auto live = Geo::AnsiAllocator::LiveAllocations();
    return size_t(std::count(live.begin(), live.end(), std::string(description)));
}
