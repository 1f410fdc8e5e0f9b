#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/GfxBuffer.h"

class DataBufferGLES;

// The GL storage behind an index or vertex buffer of the GLES device: a pooled data buffer
// taken when first needed and replaced when too small or still read by a frame in flight,
// and a CPU shadow for writes where buffers cannot be mapped. Modes: 0 static, 1 dynamic,
// 2 streamed, 3 storage allocated before the data is written.
class DrawBufferStorageGLES
{
public:
    DrawBufferStorageGLES(bool isIndex) : m_IsIndex(isIndex), m_UsageCode(isIndex ? 4 : 0) {}
    ~DrawBufferStorageGLES();
    DrawBufferStorageGLES(const DrawBufferStorageGLES&) = delete;
    DrawBufferStorageGLES& operator=(const DrawBufferStorageGLES&) = delete;

    void Update(int32_t mode, uint32_t size, const void* data);
    void* BeginWrite(size_t offset, size_t size);
    void EndWrite(size_t bytesWritten);
    void MarkUsed();

    DataBufferGLES* GetDataBuffer() const { return m_DataBuffer; }
    int32_t GetUsageCode() const { return m_UsageCode; }
    uint32_t GetSize() const { return m_Size; }

private:
    void SetMode(int32_t mode);
    void EnsureCapacity(size_t bytes);

    bool m_IsIndex;
    int32_t m_Mode = -1;
    uint32_t m_Size = 0;
    DataBufferGLES* m_DataBuffer = nullptr;
    int32_t m_UsageCode;
    dynamic_array<uint8_t> m_Shadow{kMemDynamicArray};
    bool m_Mapped = false;
    uint64_t m_WriteOffset = 0;
};

template <class Base>
class DrawBufferGLES : public Base
{
public:
    DrawBufferGLES() : m_Storage(this->GetKind() == kGfxBufferIndex) {}
    DrawBufferStorageGLES& Storage() { return m_Storage; }

private:
    DrawBufferStorageGLES m_Storage;
};
using IndexBufferGLES = DrawBufferGLES<IndexBuffer>;
using VertexBufferGLES = DrawBufferGLES<VertexBuffer>;

// The storage of a buffer made by the GLES device.
DrawBufferStorageGLES& GetDrawBufferStorage(GfxBuffer& buffer);
