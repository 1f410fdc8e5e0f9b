// The device client's sparse textures, compute buffers, random-write targets and geometry-less
// draws.
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommand.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandPayloads.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/ThreadedDynamicVBO.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

// Shared by the commands here whose arguments are exactly three 32-bit values. DrawNullGeometry
// with 3 vertices and 1 instance gives the command, then the topology, 3 and 1.
void GfxDeviceClient::WriteTriple(uint32_t command, int32_t first, int32_t second, int32_t third)
{
    // Comes before the values, because the reader finds out from the command what follows it.
    // Starting a command can also change m_Stream, so the stream is dereferenced only afterwards.
    BeginCommand(command);
    WriteGfxUnit(*m_Stream, first);
    WriteGfxUnit(*m_Stream, second);
    WriteGfxUnit(*m_Stream, third);
}

DynamicVBO* GfxDeviceClient::CreateDynamicVBO()
{
    // Allocated under kMemGfxDevice, so it has to be freed under that label too.
    return NewLabeled<ThreadedDynamicVBO>(kMemGfxDevice, *this);
}

GfxRect GfxDeviceClient::CreateSparseTexture(int32_t textureID, int32_t width, int32_t height, int32_t format,
                                             int32_t mipCount, int32_t colorSpace)
{
    if (!m_Serializing)
    {
        // A tile size must be returned even with no back end, so the base class answers. The
        // qualified name avoids calling this override again.
        if (m_Backend == nullptr)
            return GfxDevice::CreateSparseTexture(textureID, width, height, format, mipCount, colorSpace);
        return m_Backend->CreateSparseTexture(textureID, width, height, format, mipCount, colorSpace);
    }
    // Filled in by the render thread. If nothing writes to it, the caller gets a tile of 1 by 1
    // and never a size of zero to divide by.
    int32_t tile[2] = {1, 1};
    BeginCommand(kGfxCmd_CreateSparseTexture);
    // The payload carries the address of the local tile array as an integer, which works only
    // because this function does not return until the worker is done.
    WriteGfxUnit(*m_Stream, GfxCreateSparseTexturePayload{textureID, width, height, format, mipCount, colorSpace,
                                                           reinterpret_cast<uintptr_t>(tile)});
    Submit();
    // Without this wait, tile could be read before it is written, and the worker could later write
    // into a stack frame that is gone.
    WaitForWorker();
    return GfxRect{0, 0, tile[0], tile[1]};
}

void GfxDeviceClient::UploadSparseTextureTile(int32_t textureID, int32_t tileX, int32_t tileY, int32_t mipLevel,
                                              const uint8_t* data, size_t dataSize, int32_t pitch)
{
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->UploadSparseTextureTile(textureID, tileX, tileY, mipLevel, data, dataSize, pitch);
        return;
    }
    // Null data counts as size 0. The payload then says 0 and no block follows, so the reader must
    // use that size to decide whether to expect one.
    uint32_t size = data != nullptr ? uint32_t(dataSize) : 0;
    BeginCommand(kGfxCmd_UploadSparseTextureTile);
    WriteGfxUnit(*m_Stream, GfxUploadSparseTilePayload{textureID, tileX, tileY, mipLevel, size, pitch});
    if (size > 0)
        WriteGfxDataBlock(*m_Stream, data, size, false, IsRecording());
}

void GfxDeviceClient::SetComputeBufferData(int32_t bufferID, const void* data, size_t size)
{
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->SetComputeBufferData(bufferID, data, size);
        return;
    }
    BeginCommand(kGfxCmd_SetComputeBufferData);
    WriteGfxUnit(*m_Stream, bufferID);
    // The size goes in ahead of the bytes, in 64 bits whatever the width of size_t, so the reader
    // knows the length before it reaches the block.
    WriteGfxUnit(*m_Stream, uint64_t(size));
    WriteGfxLargeBlock(*m_Stream, data, uint32_t(size));
}

void GfxDeviceClient::GetComputeBufferData(int32_t bufferID, void* destination, size_t size)
{
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->GetComputeBufferData(bufferID, destination, size);
        return;
    }
    BeginCommand(kGfxCmd_GetComputeBufferData);
    WriteGfxUnit(*m_Stream, bufferID);
    WriteGfxUnit(*m_Stream, uint64_t(size));
    // The caller's own address travels in the command, so the result is written in place with no
    // copy on the way back.
    WriteGfxPointer(*m_Stream, destination);
    Submit();
    WaitForWorker();
}

void GfxDeviceClient::CopyComputeBufferCount(int32_t sourceID, int32_t destinationID, uint32_t byteOffset)
{
    // The offset is carried as a signed value with its bits unchanged: 4,294,967,295 travels as
    // -1, and converting it back to uint32_t restores it.
    if (m_Serializing)
        WriteTriple(kGfxCmd_CopyComputeBufferCount, sourceID, destinationID, int32_t(byteOffset));
    else if (m_Backend != nullptr)
        m_Backend->CopyComputeBufferCount(sourceID, destinationID, byteOffset);
}

void GfxDeviceClient::CreateComputeBuffer(int32_t bufferID, uint32_t count, uint32_t stride, uint32_t flags)
{
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->CreateComputeBuffer(bufferID, count, stride, flags);
        return;
    }
    BeginCommand(kGfxCmd_CreateComputeBuffer);
    WriteGfxUnit(*m_Stream, bufferID);
    // Count and stride are widened to 64 bits while the ID and flags stay at 32. The reader has to
    // take the same widths in the same order, or everything after them is misread.
    WriteGfxUnit(*m_Stream, uint64_t(count));
    WriteGfxUnit(*m_Stream, uint64_t(stride));
    WriteGfxUnit(*m_Stream, flags);
}

void GfxDeviceClient::DestroyComputeBuffer(int32_t bufferID)
{
    // Checked before the mode is chosen, so ID 0 is ignored both when serializing and when
    // forwarding.
    if (bufferID == 0)
        return;
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_DestroyComputeBuffer);
        WriteGfxUnit(*m_Stream, bufferID);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->DestroyComputeBuffer(bufferID);
    }
}

void GfxDeviceClient::SetRandomWriteTargetTexture(int32_t index, int32_t textureID)
{
    // Set in either mode, even without a back end, and for any index or texture ID.
    m_RandomWriteTarget = true;
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetRandomWriteTargetTexture);
        WriteGfxUnit(*m_Stream, index);
        WriteGfxUnit(*m_Stream, textureID);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetRandomWriteTargetTexture(index, textureID);
    }
}

void GfxDeviceClient::SetRandomWriteTargetBuffer(int32_t index, int32_t bufferID)
{
    m_RandomWriteTarget = true;
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetRandomWriteTargetBuffer);
        WriteGfxUnit(*m_Stream, index);
        WriteGfxUnit(*m_Stream, bufferID);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetRandomWriteTargetBuffer(index, bufferID);
    }
}

void GfxDeviceClient::ClearRandomWriteTargets()
{
    // Drops the one flag for all indices at once, however many targets were set before.
    m_RandomWriteTarget = false;
    if (m_Serializing)
        BeginCommand(kGfxCmd_ClearRandomWriteTargets);
    else if (m_Backend != nullptr)
        m_Backend->ClearRandomWriteTargets();
}

bool GfxDeviceClient::HasActiveRandomWriteTarget() const
{
    return GetGraphicsCaps().hasComputeShaders && m_RandomWriteTarget;
}

void GfxDeviceClient::DrawNullGeometry(int32_t topology, int32_t vertexCount, int32_t instanceCount)
{
    if (m_Serializing)
        WriteTriple(kGfxCmd_DrawNullGeometry, topology, vertexCount, instanceCount);
    else if (m_Backend != nullptr)
        m_Backend->DrawNullGeometry(topology, vertexCount, instanceCount);
}

void GfxDeviceClient::DrawNullGeometryIndirect(int32_t topology, int32_t bufferID, uint32_t argumentOffset)
{
    // The argument offset is cast in the same way as in CopyComputeBufferCount, so the reader must
    // turn it back into an unsigned value.
    if (m_Serializing)
        WriteTriple(kGfxCmd_DrawNullGeometryIndirect, topology, bufferID, int32_t(argumentOffset));
    else if (m_Backend != nullptr)
        m_Backend->DrawNullGeometryIndirect(topology, bufferID, argumentOffset);
}
