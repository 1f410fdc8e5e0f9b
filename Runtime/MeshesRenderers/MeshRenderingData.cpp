/*
 * Creates, tracks and deletes the device buffers of one mesh record. Buffers are made on demand by
 * the device that DeviceForBuffers picks and deleted only if LiveDevice still recognises that
 * device. The record also remembers the last index bytes sent, so a caller can ask
 * IndexBufferHolds before an upload and has to report each upload through NoteIndexUpload.
 */
#include "Runtime/MeshesRenderers/MeshRenderingData.h"

#include <cstring>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"

SharedMeshRenderingData::~SharedMeshRenderingData()
{
    ReleaseAll();
}

GfxDevice* SharedMeshRenderingData::LiveDevice() const
{
    // A device that is neither current nor the back end may be gone already; its buffers are
    // then left to it rather than deleted through a dead object.
    if (m_Device != nullptr && (m_Device == PeekGfxDevice() || m_Device == PeekBackendGfxDevice()))
        return m_Device;
    return nullptr;
}

// The device may change only while the record has no buffers. Otherwise buffers of two devices
// could mix in one record, and m_Device could not say where each must be deleted.
GfxDevice* SharedMeshRenderingData::DeviceForBuffers()
{
    if (m_Device == nullptr || !HasBuffers())
        m_Device = GetGfxDevice();
    return m_Device;
}

bool SharedMeshRenderingData::HasBuffers() const
{
    if (m_IndexBuffer != nullptr)
        return true;
    for (const Stream& stream : m_Streams)
    {
        if (stream.buffer != nullptr)
            return true;
    }
    return false;
}

void SharedMeshRenderingData::CreateIndexBuffer()
{
    if (m_IndexBuffer != nullptr)
        return;
    if (GfxDevice* device = DeviceForBuffers())
        m_IndexBuffer = device->CreateIndexBuffer();
}

void SharedMeshRenderingData::CreateVertexStream(int32_t stream)
{
    if (stream < 0 || stream >= 4 || m_Streams[stream].buffer != nullptr)
        return;
    if (GfxDevice* device = DeviceForBuffers())
        m_Streams[stream].buffer = device->CreateVertexBuffer();
}

void SharedMeshRenderingData::ReleaseIndexBuffer()
{
    GfxDevice* device = LiveDevice();
    if (m_IndexBuffer != nullptr && device != nullptr)
        device->DeleteBuffer(m_IndexBuffer);
    m_IndexBuffer = nullptr;
    m_SentIndices.clear();
    // A buffer created later starts empty, so the count and the copy must go with the old one, or
    // IndexBufferHolds could report bytes the new buffer never received.
    m_IndexUploads = 0;
}

bool SharedMeshRenderingData::IndexBufferHolds(const void* bytes, size_t size, int32_t mode, int32_t hint) const
{
    // The first upload leaves the count at 1 and no copy, so the answer is false; after the
    // second, an identical third can be skipped. Size 0 is settled without comparing bytes, as
    // either pointer may then be null.
    return m_IndexBuffer != nullptr && m_IndexUploads >= 2 && mode == m_SentMode && hint == m_SentHint &&
           size == m_SentIndices.size() && (size == 0 || std::memcmp(bytes, m_SentIndices.data(), size) == 0);
}

void SharedMeshRenderingData::NoteIndexUpload(const void* bytes, size_t size, int32_t mode, int32_t hint)
{
    m_SentMode = mode;
    m_SentHint = hint;
    // Stops at 2, the only threshold that matters, so the count cannot wrap however often the mesh
    // is uploaded.
    if (m_IndexUploads < 2)
        ++m_IndexUploads;
    if (m_IndexUploads < 2)
        return;
    const auto* first = static_cast<const uint8_t*>(bytes);
    m_SentIndices.clear();
    m_SentIndices.append(first, first + size);
}

void SharedMeshRenderingData::ReleaseVertexStream(int32_t stream)
{
    if (stream < 0 || stream >= 4)
        return;
    GfxDevice* device = LiveDevice();
    if (m_Streams[stream].buffer != nullptr && device != nullptr)
        device->DeleteBuffer(m_Streams[stream].buffer);
    m_Streams[stream] = Stream();
}

void SharedMeshRenderingData::ReleaseAll()
{
    ReleaseIndexBuffer();
    for (int32_t stream = 0; stream < 4; ++stream)
        ReleaseVertexStream(stream);
    m_VertexFormat = nullptr;
    m_SubMeshes.clear();
    m_VertexCount = 0;
}
