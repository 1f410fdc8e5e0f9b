// The device client's side of device skinning: pose buffers, bone matrices and skinning calls.
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/Threaded/ClientDeviceRecords.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommand.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandPayloads.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

// Both paths return a ClientGPUSkinPoseBuffer, which DeleteGPUSkinPoseBuffer relies on when it
// casts. Without serializing, the back end's pose is made first and stored in the record; with it,
// the record goes back to the caller at once and its backend is not set here.
GPUSkinPoseBuffer* GfxDeviceClient::CreateGPUSkinPoseBuffer()
{
    if (!m_Serializing)
    {
        GPUSkinPoseBuffer* backend = m_Backend != nullptr ? m_Backend->CreateGPUSkinPoseBuffer() : nullptr;
        if (backend == nullptr)
            return nullptr;
        auto* pose = NewLabeled<ClientGPUSkinPoseBuffer>(kMemGfxThread);
        // The back end's pose has no owner yet, so it is deleted here or it would leak.
        if (pose == nullptr)
        {
            m_Backend->DeleteGPUSkinPoseBuffer(backend);
            return nullptr;
        }
        pose->backend = backend;
        return pose;
    }
    // The back end's answer would come from the render thread; the capabilities give it now.
    if (!GetGraphicsCaps().hasGPUSkinning)
        return nullptr;
    auto* pose = NewLabeled<ClientGPUSkinPoseBuffer>(kMemGfxThread);
    if (pose == nullptr)
        return nullptr;
    // The record's address is the handle: later commands can name the pose before the back end has
    // made its own.
    BeginCommand(kGfxCmd_CreateGPUSkinPoseBuffer);
    WriteGfxPointer(*m_Stream, pose);
    Submit();
    return pose;
}

void GfxDeviceClient::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* pose)
{
    if (pose == nullptr)
        return;
    // Skinning queued before this call still reads the pose: the render thread frees it after them.
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_DeleteGPUSkinPoseBuffer);
        WriteGfxPointer(*m_Stream, pose);
        Submit();
        return;
    }
    // The back end's pose goes first, because BackendPoseOf needs the record that is freed next.
    if (m_Backend != nullptr)
        m_Backend->DeleteGPUSkinPoseBuffer(BackendPoseOf(pose));
    DeleteLabeled(static_cast<ClientGPUSkinPoseBuffer*>(pose), kMemGfxThread);
}

// A null pose, null matrices or a count of zero or less does nothing. The sign check matters for
// the size below: a negative count cast to uint32_t would become a huge one. With 64-byte
// matrices, 50 bones send 3200 bytes.
void GfxDeviceClient::UpdateSkinPoseBuffer(GPUSkinPoseBuffer* pose, const Matrix4x4f* matrices, int32_t boneCount)
{
    if (pose == nullptr || matrices == nullptr || boneCount <= 0)
        return;
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->UpdateSkinPoseBuffer(BackendPoseOf(pose), matrices, boneCount);
        return;
    }
    // The matrices are copied: the caller frees them as soon as this returns.
    BeginCommand(kGfxCmd_UpdateSkinPoseBuffer);
    // Pose, count, matrices: the reader has to take them in this same order.
    WriteGfxPointer(*m_Stream, pose);
    WriteGfxUnit(*m_Stream, boneCount);
    WriteGfxDataBlock(*m_Stream, matrices, uint32_t(boneCount) * uint32_t(sizeof(Matrix4x4f)), false, IsRecording());
    Submit();
}

void GfxDeviceClient::SkinOnGPU(const VertexStreamSource& source, VertexBuffer* skinBuffer, GPUSkinPoseBuffer* pose,
                                VertexBuffer* output, int32_t vertexCount, int32_t bonesPerVertex,
                                uint32_t channelMask, bool last)
{
    if (!m_Serializing)
    {
        if (m_Backend == nullptr)
            return;
        // The caller's source is const, so a copy takes the back end's buffer while stride and
        // offset stay as given.
        VertexStreamSource backendSource = source;
        backendSource.buffer = static_cast<VertexBuffer*>(BackendBufferOf(source.buffer));
        m_Backend->SkinOnGPU(backendSource, static_cast<VertexBuffer*>(BackendBufferOf(skinBuffer)),
                             BackendPoseOf(pose), static_cast<VertexBuffer*>(BackendBufferOf(output)), vertexCount,
                             bonesPerVertex, channelMask, last);
        return;
    }
    // The payload holds addresses of the client's records, not back end objects. The records must
    // therefore outlive the command; a pose does, since its deletion is queued behind it.
    GfxSkinOnGPUPayload payload{};
    payload.source = Address(source.buffer);
    payload.sourceStride = source.stride;
    payload.sourceOffset = source.offset;
    payload.skinBuffer = Address(skinBuffer);
    payload.pose = Address(pose);
    payload.output = Address(output);
    payload.vertexCount = vertexCount;
    payload.bonesPerVertex = bonesPerVertex;
    payload.channelMask = channelMask;
    payload.last = last ? 1u : 0u;
    BeginCommand(kGfxCmd_SkinOnGPU);
    WriteGfxUnit(*m_Stream, payload);
    Submit();
}
