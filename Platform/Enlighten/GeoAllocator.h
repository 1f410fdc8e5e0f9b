#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Geo
{
// The kit's allocator: blocks aligned to 16 bytes, each with a description of what it holds.
class AnsiAllocator
{
public:
    static constexpr size_t kAlignment = 16;

    // Null for a size of 0 or when memory runs out.
    static void* Allocate(size_t size, const char* description);
    static void Free(void* block);
    // The descriptions of the blocks not yet freed, in allocation order.
    static std::vector<std::string> LiveAllocations();
};

// The kit's byte-order conversion of stored values: this platform stores little-endian, so the
// conversion leaves the bytes as they are.
inline void ConvertEndian(void*, size_t) {}
}  // namespace Geo
