#pragma once

#include <cstdint>

namespace Geo
{
class IGeoStream;
}

// A w x h image of 4-byte values (an "ecm" file's content), record and values under the "GI"
// label, 16-byte aligned.
struct GIDataBuffer
{
    void* values = nullptr;
    int32_t width = 0;
    int32_t height = 0;

    // Null for negative sizes or when memory runs out; no values for an empty size.
    static GIDataBuffer* Create(int32_t width, int32_t height);
    static void Destroy(GIDataBuffer* buffer);
    // Width, height, then the values. An empty size succeeds with no values; negative sizes, or
    // more values than the bytes left, fail before anything is allocated.
    bool Read(Geo::IGeoStream& stream);
};
