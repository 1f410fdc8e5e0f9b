/*
 * Allocates, frees and fills a GI image whose record and values are two separate allocations under
 * one memory label, so Destroy is the counterpart of Create.
 */
#include "Runtime/Lighting/GI/GIDataBuffer.h"

#include "Platform/Enlighten/GeoStream.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
constexpr size_t kGIDataAlignment = 16;
constexpr uint64_t kValueBytes = 4;

void* AllocateValues(uint64_t count)
{
    return AllocateLabeled(size_t(count * kValueBytes), kMemGI, kGIDataAlignment, __FILE__, __LINE__);
}
}  // namespace

GIDataBuffer* GIDataBuffer::Create(int32_t width, int32_t height)
{
    if (width < 0 || height < 0)
        return nullptr;
    GIDataBuffer* buffer = NewLabeled<GIDataBuffer>(kMemGI);
    buffer->width = width;
    buffer->height = height;
    // Widened before multiplying, since 65536 x 65536 already exceeds 32 bits.
    const uint64_t count = uint64_t(width) * uint64_t(height);
    if (count > 0)
        buffer->values = AllocateValues(count);
    return buffer;
}

void GIDataBuffer::Destroy(GIDataBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    // The values go first because their pointer is held in the record.
    if (buffer->values != nullptr)
        FreeLabeled(buffer->values, kMemGI);
    DeleteLabeled(buffer, kMemGI);
}

bool GIDataBuffer::Read(Geo::IGeoStream& stream)
{
    int32_t newWidth = 0;
    int32_t newHeight = 0;
    if (stream.Read(&newWidth, sizeof(int32_t), 1) != 1 || stream.Read(&newHeight, sizeof(int32_t), 1) != 1)
        return false;
    const int64_t count = int64_t(newWidth) * int64_t(newHeight);
    // The sides are tested rather than the product, as two negative sides multiply to a positive
    // count.
    if (newWidth < 0 || newHeight < 0)
        return false;
    width = newWidth;
    height = newHeight;
    if (count == 0)
        return true;
    if (!Geo::HasBytesLeft(stream, uint64_t(count) * kValueBytes))
        return false;
    // Lets a buffer that already holds values be read into again. After a short read the new
    // values stay attached, for Destroy to free.
    if (values != nullptr)
        FreeLabeled(values, kMemGI);
    values = AllocateValues(uint64_t(count));
    return stream.Read(values, size_t(kValueBytes), size_t(count)) == size_t(count);
}
