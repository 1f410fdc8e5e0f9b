#pragma once

#include <cstdint>

namespace Geo
{
// The kit's 128-bit object identifier: two 64-bit words, stored little-endian, so its 16 bytes
// can be copied to and from an engine content hash unchanged.
struct GeoGuid
{
    uint64_t A = 0;
    uint64_t B = 0;

    friend bool operator==(const GeoGuid& a, const GeoGuid& b) { return a.A == b.A && a.B == b.B; }
    friend bool operator!=(const GeoGuid& a, const GeoGuid& b) { return !(a == b); }
};
static_assert(sizeof(GeoGuid) == 16, "a GUID is the size of a content hash");
}  // namespace Geo
