#pragma once

#include <cstddef>
#include <cstdint>

namespace Enlighten
{
// One stored block: two 16-bit fields the kit interprets, the length and the data (16-byte
// aligned through the kit's allocator; null when the block was skipped or empty).
struct GeoBlock
{
    uint16_t a;
    uint16_t b;
    int32_t length;
    void* data;
};

// The platform index the kit stored with an object; -1 is this platform's.
constexpr int32_t kThisPlatform = -1;

template <size_t HeaderBytes, size_t BlockCount>
struct PrecomputedObject
{
    static constexpr size_t kHeaderBytes = HeaderBytes;
    static constexpr size_t kBlockCount = BlockCount;
    uint8_t header[HeaderBytes];
    GeoBlock blocks[BlockCount];
    int32_t platform;
};

struct InputWorkspace : PrecomputedObject<16, 5>
{
};
struct ClusterAlbedoWorkspaceMaterialData : PrecomputedObject<16, 3>
{
};
struct RadSystemCore : PrecomputedObject<48, 4>
{
};
struct RadProbeSetCore : PrecomputedObject<128, 6>
{
};

// The visibility data of a system: one block of bytes.
struct VisibilityData
{
    uint32_t length;
    void* data;
};

// A new object with every byte, pointer and length cleared, or null.
template <class T>
T* CreatePrecomputedObject(const char* description);
// Frees the object and the data of its blocks; null is ignored.
template <class T>
void DestroyPrecomputedObject(T* object);

VisibilityData* CreateVisibilityData();
void DestroyVisibilityData(VisibilityData* data);
}  // namespace Enlighten
