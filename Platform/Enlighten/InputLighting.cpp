/*
 * Creates, frees and reads the copies of input lighting, each a record and its values in one
 * allocation.
 */
#include "Platform/Enlighten/InputLighting.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Platform/Enlighten/GeoAllocator.h"

namespace Enlighten
{
InputLightingBuffer* CreateInputLightingBuffer(uint32_t pointCount)
{
    if (pointCount == 0)
        return nullptr;
    // The values follow the record in the same block.
    constexpr size_t kRecordBytes = (sizeof(InputLightingBuffer) + 15) / 16 * 16;
    // Rounding the record to 16 bytes keeps the values 16-byte aligned; three points take 16 + 48
    // = 64 bytes.
    const size_t bytes = kRecordBytes + size_t(pointCount) * 4 * sizeof(float);
    void* block = Geo::AnsiAllocator::Allocate(bytes, "InputLightingBuffer");
    if (block == nullptr)
        return nullptr;
    std::memset(block, 0, bytes);
    auto* buffer = static_cast<InputLightingBuffer*>(block);
    buffer->pointCount = pointCount;
    buffer->values = reinterpret_cast<float*>(static_cast<uint8_t*>(block) + kRecordBytes);
    return buffer;
}

void FreeInputLightingBuffer(InputLightingBuffer* buffer)
{
    // This frees the values too, which must not be freed on their own.
    Geo::AnsiAllocator::Free(buffer);
}

bool GetInputLightingValue(const InputLightingBuffer* buffer, uint32_t pointIndex, float rgb[3])
{
    if (buffer == nullptr || pointIndex >= buffer->pointCount)
        return false;
    // Skips four floats per point but copies three, leaving out the constant fourth; rgb is
    // untouched on failure.
    std::memcpy(rgb, buffer->values + size_t(pointIndex) * 4, 3 * sizeof(float));
    return true;
}
}  // namespace Enlighten
