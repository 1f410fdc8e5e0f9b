#pragma once

#include <cstdint>
#include <memory>

#include "Runtime/GraphicsDevice/GfxBuffer.h"

class MTLBuffer;
class MTLDevice;

// An index or vertex buffer in shared Metal memory the CPU writes directly. A dynamic buffer
// keeps four copies and moves to the next copy at its first write of a frame; a copy the GPU
// may still read is replaced by a fresh one holding its contents rather than waited for.
template <typename Base>
class BufferMetalImpl : public Base
{
public:
    static constexpr int kCopyCount = 4;
    struct Copy
    {
        std::shared_ptr<MTLBuffer> buffer;
        int64_t writeOffset = -1;
        int64_t writeSize = -1;
        int32_t frame = 0;
    };

    // Refills every copy in use; a static buffer or a change of mode always gets new Metal
    // buffers, a dynamic buffer of the same size is written in place.
    void Update(MTLDevice* device, int32_t mode, int32_t value, uint32_t size, const void* data);
    // The current copy's bytes at `offset`, after rotating a dynamic buffer once per frame.
    void* BeginWrite(MTLDevice* device, size_t offset, size_t size, int32_t frame, int32_t completedFrame);
    void EndWrite();
    // Replaces the current copy by a zero-filled buffer of the recorded size.
    void Recreate(MTLDevice* device);
    MTLBuffer* Current() const { return m_Copies[m_CopyIndex].buffer.get(); }
    int32_t CopyIndex() const { return m_CopyIndex; }
    bool IsDynamic() const { return m_Dynamic; }
    const Copy& GetCopy(int index) const { return m_Copies[index]; }

private:
    Copy m_Copies[kCopyCount];
    int64_t m_SizeInBytes = 0;
    int32_t m_Mode = 0;
    int32_t m_Value = 0;
    int32_t m_CopyIndex = 0;
    int32_t m_RotationFrame = 0;
    bool m_Dynamic = false;
};

using IndexBufferMetal = BufferMetalImpl<IndexBuffer>;
using VertexBufferMetal = BufferMetalImpl<VertexBuffer>;
