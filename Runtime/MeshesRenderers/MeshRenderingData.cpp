#include "Runtime/MeshesRenderers/MeshRenderingData.h"

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"

SharedMeshRenderingData::~SharedMeshRenderingData()
{
    ReleaseAll();
}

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
    if (m_IndexBuffer != nullptr && m_Device != nullptr)
        m_Device->DeleteBuffer(m_IndexBuffer);
    m_IndexBuffer = nullptr;
}

void SharedMeshRenderingData::ReleaseVertexStream(int32_t stream)
{
    if (stream < 0 || stream >= 4)
        return;
    if (m_Streams[stream].buffer != nullptr && m_Device != nullptr)
        m_Device->DeleteBuffer(m_Streams[stream].buffer);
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
