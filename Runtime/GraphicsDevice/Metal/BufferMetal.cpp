/*
 * Fills, rotates and replaces the Metal buffers behind index and vertex buffers. Update sets the
 * contents, mode and recorded size; BeginWrite picks the copy for the frame and returns a pointer
 * into it, and EndWrite clears the range noted there. The frame stamped on a copy, compared with
 * the last completed frame, decides whether its memory can be reused.
 */
#include "Runtime/GraphicsDevice/Metal/BufferMetal.h"

#include <cstring>

#include "Platform/Metal/MetalStandIn.h"

namespace
{
std::shared_ptr<MTLBuffer> NewBuffer(MTLDevice* device, const void* data, size_t size)
{
    if (device == nullptr)
        return nullptr;
    return data != nullptr ? device->NewBufferWithBytes(data, size) : device->NewBufferWithLength(size);
}
}  // namespace

template <typename Base>
void BufferMetalImpl<Base>::Update(MTLDevice* device, int32_t mode, int32_t value, uint32_t size, const void* data)
{
    // Modes 1 and 2 may keep their buffers between updates; mode 0 and other values get new ones
    // even at an unchanged size.
    const bool recreate = mode != m_Mode || (mode != 1 && mode != 2);
    m_Dynamic = mode != 0;
    const int lastCopy = m_Dynamic ? kCopyCount - 1 : 0;
    for (int i = 0; i <= lastCopy; ++i)
    {
        Copy& copy = m_Copies[i];
        if (copy.buffer != nullptr && copy.buffer->Length() == size && !recreate)
        {
            if (data != nullptr && size != 0)
                std::memcpy(copy.buffer->Contents(), data, size);
        }
        else
            copy.buffer = NewBuffer(device, data, size);
        copy.writeOffset = copy.writeSize = -1;
        m_SizeInBytes = copy.buffer != nullptr ? static_cast<int64_t>(copy.buffer->Length()) : 0;
    }
    if (!m_Dynamic)
    {
        // Releases copies left from a dynamic mode. The index must return to 0, the one copy
        // filled above, or Current would give an empty one.
        for (int i = 1; i < kCopyCount; ++i)
            m_Copies[i] = Copy{};
        m_CopyIndex = 0;
    }
    m_Mode = mode;
    m_Value = value;
}

template <typename Base>
void* BufferMetalImpl<Base>::BeginWrite(MTLDevice* device, size_t offset, size_t size, int32_t frame,
                                        int32_t completedFrame)
{
    // Later writes in the same frame stay on the same copy. A copy stamped 6 is replaced while the
    // completed frame is 5 and reused once it is 6. Either way, bytes outside the coming write are
    // what this copy held before, not those of the copy just left.
    if (m_Dynamic && m_RotationFrame != frame)
    {
        m_RotationFrame = frame;
        m_CopyIndex = (m_CopyIndex + 1) % kCopyCount;
        Copy& next = m_Copies[m_CopyIndex];
        // The GPU may still read this copy: a new buffer takes its contents instead of a wait.
        if (next.buffer != nullptr && completedFrame < next.frame)
            next.buffer = NewBuffer(device, next.buffer->Contents(), next.buffer->Length());
        next.frame = frame;
    }
    Copy& copy = m_Copies[m_CopyIndex];
    // Testing the offset first keeps the unsigned subtraction from wrapping. With length 100,
    // offset 96 and size 8, 8 exceeds the 4 bytes left and the result is null.
    if (copy.buffer == nullptr || offset > copy.buffer->Length() || size > copy.buffer->Length() - offset)
        return nullptr;
    copy.writeOffset = static_cast<int64_t>(offset);
    copy.writeSize = static_cast<int64_t>(size);
    return static_cast<uint8_t*>(copy.buffer->Contents()) + offset;
}

template <typename Base>
void BufferMetalImpl<Base>::EndWrite()
{
    m_Copies[m_CopyIndex].writeOffset = m_Copies[m_CopyIndex].writeSize = -1;
}

template <typename Base>
void BufferMetalImpl<Base>::Recreate(MTLDevice* device)
{
    if (device != nullptr)
        m_Copies[m_CopyIndex].buffer = device->NewBufferWithLength(static_cast<size_t>(m_SizeInBytes));
}

// The member bodies live in this source file, so a further Base type needs its own instantiation
// here to link.
template class BufferMetalImpl<IndexBuffer>;
template class BufferMetalImpl<VertexBuffer>;
