#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// Arrays of numbers stored in fewer bits than their natural width, the building blocks of
// compressed meshes and compressed rotation curves. All three kinds share one bit stream: item i
// of a vector with bit size b takes stream bits i*b .. i*b + b - 1, stream bit k being bit k % 8
// of byte k / 8 (least significant first), so n items take (n*b + 7) / 8 bytes.
//
//     PackedFloatVector v;
//     v.PackFloats(values, 1, sizeof(float), 3, 2, false);   // (0, 0.5, 1) -> one byte 0x38
//     v.UnpackFloats(out, 1, sizeof(float), 0, -1);          // 0, 0.6666667, 1
//
// Packing expects an empty vector. Unpacking never reads past `m_Data` (missing bits read as
// zero) but does not compare the item count with the data: data from files is checked with
// HoldsItsItems before it is decoded, and callers size destinations from `m_NumItems`.

// Floats quantised to `m_BitSize` bits over [m_Start, m_Start + m_Range].
struct PackedFloatVector
{
    explicit PackedFloatVector(MemoryLabel label = kMemVertexData) : m_Data(label) {}

    // n chunks of c floats, the chunks `chunkStride` bytes apart. With `adjustBitSize` the bit
    // count grows by ceil(log2(range)) (shrinks for ranges below 1, never below 1 bit).
    void PackFloats(const float* source, int32_t itemsPerChunk, int32_t chunkStride, int32_t chunkCount,
                    int32_t bitSize, bool adjustBitSize);
    // Decodes items first, first + 1, ... into n chunks of c floats `chunkStride` bytes apart;
    // a chunk count of -1 means m_NumItems / c.
    void UnpackFloats(float* destination, int32_t itemsPerChunk, int32_t chunkStride, int32_t firstItem,
                      int32_t chunkCount) const;
    // The bit size is at most 32 and the data holds every item's bits.
    bool HoldsItsItems() const;

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    uint32_t m_NumItems = 0;
    float m_Range = 0.0f;
    float m_Start = 0.0f;
    uint8_t m_BitSize = 0;
    dynamic_array<uint8_t> m_Data;
};

// Unsigned integers in as many bits as the largest one needs.
struct PackedIntVector
{
    explicit PackedIntVector(MemoryLabel label = kMemVertexData) : m_Data(label) {}

    void PackInts(const uint32_t* source, uint32_t count);
    void PackInts(const uint16_t* source, uint32_t count);
    // Writes m_NumItems values.
    void UnpackInts(uint32_t* destination) const;
    void UnpackInts(uint16_t* destination) const;
    bool HoldsItsItems() const;

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    uint32_t m_NumItems = 0;
    uint8_t m_BitSize = 0;
    dynamic_array<uint8_t> m_Data;
};

// Unit quaternions in 32 bits each: 3 flag bits (the index of the dropped component of largest
// magnitude, and its sign), then the other three components in component order, the one after
// the dropped component in 9 bits and the other two in 10. Its stored form belongs to the
// animation clips.
struct PackedQuatVector
{
    explicit PackedQuatVector(MemoryLabel label = kMemVertexData) : m_Data(label) {}

    // `count` quaternions of four floats x, y, z, w.
    void PackQuats(const float* source, uint32_t count);
    // Writes m_NumItems quaternions.
    void UnpackQuats(float* destination) const;
    bool HoldsItsItems() const;

    uint32_t m_NumItems = 0;
    dynamic_array<uint8_t> m_Data;
};
