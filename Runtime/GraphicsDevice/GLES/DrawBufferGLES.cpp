/*
 * Keeps the GL storage of index and vertex buffers, with two ways to fill it: Update uploads a
 * whole block at once, while BeginWrite and EndWrite bracket a write by the caller. Both paths go
 * through EnsureCapacity, which swaps the pooled data buffer when it is too small or in flight.
 * BeginWrite records whether it mapped GL memory or handed out the CPU shadow, and EndWrite relies
 * on that record, so the two must be called in pairs.
 */
#include "Runtime/GraphicsDevice/GLES/DrawBufferGLES.h"

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/DataBufferGLES.h"
#include "Runtime/GraphicsDevice/GLES/DataBufferPoolGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Vertex modes map to codes 0 to 3 and index modes to 4 to 6. Index mode 3 shares code 5 with mode
// 1, and a mode out of range is treated as mode 1.
int32_t UsageCodeOf(bool isIndex, int32_t mode)
{
    static const int32_t kVertex[4] = {0, 1, 2, 3};
    static const int32_t kIndex[4] = {4, 5, 6, 5};
    if (mode < 0 || mode > 3)
        return isIndex ? 5 : 1;
    return isIndex ? kIndex[mode] : kVertex[mode];
}

bool CanMapBuffers()
{
    const ApiLayerGLES* api = GetCurrentApiLayerGLES();
    return api != nullptr && api->Caps().gles.hasMapBufferRange;
}
}  // namespace

DrawBufferStorageGLES::~DrawBufferStorageGLES()
{
    if (m_DataBuffer != nullptr)
        m_DataBuffer->Release();
}

void DrawBufferStorageGLES::SetMode(int32_t mode)
{
    // The pooled buffer was acquired for the old usage code, so a real change of mode gives it
    // back and the next EnsureCapacity takes a new one.
    if (mode == m_Mode)
        return;
    m_Mode = mode;
    m_UsageCode = UsageCodeOf(m_IsIndex, mode);
    if (m_DataBuffer != nullptr)
        m_DataBuffer->Release();
    m_DataBuffer = nullptr;
}

void DrawBufferStorageGLES::EnsureCapacity(size_t bytes)
{
    const int32_t size = static_cast<int32_t>(bytes);
    // Writing into a buffer that a frame in flight still reads would change that frame, so such a
    // buffer is exchanged even when it is large enough.
    if (m_DataBuffer != nullptr && (m_DataBuffer->Capacity() < size || m_DataBuffer->IsInFlight()))
    {
        m_DataBuffer->Release();
        m_DataBuffer = nullptr;
    }
    if (m_DataBuffer == nullptr)
        m_DataBuffer = GetDataBufferPool().Acquire(size, m_UsageCode, false);
    // Only vertex buffers in mode 3 reach this, since index mode 3 has code 5.
    if (m_UsageCode == 3 && m_DataBuffer != nullptr)
        m_DataBuffer->Allocate(size, nullptr);
}

void DrawBufferStorageGLES::Update(int32_t mode, uint32_t size, const void* data)
{
    SetMode(mode);
    m_Size = size;
    EnsureCapacity(size);
    if (data != nullptr && m_DataBuffer != nullptr && size > 0)
        m_DataBuffer->Update(0, static_cast<int32_t>(size), data);
}

void* DrawBufferStorageGLES::BeginWrite(size_t offset, size_t size)
{
    // Size 0 means the rest of the buffer: with m_Size 100 and offset 40 it becomes 60, and an
    // offset past the end gives 0.
    if (size == 0)
        size = m_Size > offset ? m_Size - offset : 0;
    m_Mapped = CanMapBuffers();
    m_WriteOffset = offset;
    if (m_Mapped)
    {
        uint32_t access = 0;
        if (m_Mode == 1)
        {
            EnsureCapacity(offset + size);
            access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_FLUSH_EXPLICIT_BIT |
                     GL_MAP_UNSYNCHRONIZED_BIT;
        }
        else if (m_Mode == 2)
        {
            // Only a write at offset 0 may change the buffer; later offsets append unsynchronized
            // to the one that holds the earlier writes.
            if (offset == 0)
                EnsureCapacity(size);
            access = GL_MAP_WRITE_BIT | GL_MAP_FLUSH_EXPLICIT_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
        }
        // Modes other than 1 and 2 have no mapping access, so they get null here.
        if (access == 0 || m_DataBuffer == nullptr || offset + size > size_t(m_DataBuffer->Capacity()))
        {
            m_Mapped = false;
            return nullptr;
        }
        return m_DataBuffer->Map(static_cast<int32_t>(offset), static_cast<int32_t>(size), access);
    }
    if (m_Shadow.size() < m_Size)
        m_Shadow.resize(m_Size);
    return offset <= m_Shadow.size() ? m_Shadow.data() + offset : nullptr;
}

void DrawBufferStorageGLES::EndWrite(size_t bytesWritten)
{
    if (m_Mapped)
    {
        m_DataBuffer->FlushMapped(0, static_cast<int32_t>(bytesWritten));
        m_DataBuffer->Unmap();
        m_Mapped = false;
        return;
    }
    // The caller wrote into the shadow; never upload more than it holds.
    if (m_WriteOffset > m_Shadow.size() || bytesWritten > m_Shadow.size() - m_WriteOffset)
        return;
    EnsureCapacity(m_WriteOffset + bytesWritten);
    if (m_DataBuffer != nullptr && bytesWritten > 0)
        m_DataBuffer->Update(static_cast<int32_t>(m_WriteOffset), static_cast<int32_t>(bytesWritten),
                             m_Shadow.data() + m_WriteOffset);
    // Mode 0 gives the shadow's memory back after the upload; the other modes keep it for the next
    // write.
    if (m_Mode == 0)
        m_Shadow = dynamic_array<uint8_t>(kMemDynamicArray);
}

void DrawBufferStorageGLES::MarkUsed()
{
    if (m_DataBuffer != nullptr)
        m_DataBuffer->MarkUsed();
}

DrawBufferStorageGLES& GetDrawBufferStorage(GfxBuffer& buffer)
{
    if (buffer.GetKind() == kGfxBufferIndex)
        return static_cast<IndexBufferGLES&>(buffer).Storage();
    return static_cast<VertexBufferGLES&>(buffer).Storage();
}
