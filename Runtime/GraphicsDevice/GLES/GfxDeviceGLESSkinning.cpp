/*
 * Hands skinning work to a transform feedback implementation and keeps the device's cached GL
 * state honest afterwards. Bone matrices go into a pose buffer first, and SkinOnGPU then reads
 * that pose together with the source vertices and writes the destination buffer. Both paths change
 * GL bindings without telling m_State, so they reset the entries they may have made stale.
 */
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/GLES/TransformFeedbackSkinningGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

GPUSkinPoseBuffer* GfxDeviceGLES::CreateGPUSkinPoseBuffer()
{
    // A null result tells the caller that GPU skinning is not available here.
    if (!m_Api.Caps().hasGPUSkinning)
        return nullptr;
    return NewLabeled<TransformFeedbackSkinPoseBuffer>(kMemGfxDevice);
}

void GfxDeviceGLES::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* pose)
{
    DeleteLabeled(static_cast<TransformFeedbackSkinPoseBuffer*>(pose), kMemGfxDevice);
}

void GfxDeviceGLES::UpdateSkinPoseBuffer(GPUSkinPoseBuffer* pose, const Matrix4x4f* matrices, int32_t boneCount)
{
    // A negative count must not reach the unsigned parameter below, where -1 would become
    // 4294967295.
    if (boneCount > 0)
        UploadSkinPoseBuffer(pose, matrices, uint32_t(boneCount));
}

bool GfxDeviceGLES::UploadSkinPoseBuffer(GPUSkinPoseBuffer* pose, const Matrix4x4f* bones, uint32_t count)
{
    if (pose == nullptr)
        return false;
    const bool updated = static_cast<TransformFeedbackSkinPoseBuffer*>(pose)->Update(bones, count);
    // The bone texture was bound on unit 0 behind the device's unit cache.
    m_State.textureUnits[0] = TextureUnitStateGLES();
    // No unit has index -1, so the next BindTextureToUnit selects its unit on GL again.
    m_State.activeUnit = -1;
    return updated;
}

void GfxDeviceGLES::SkinOnGPU(const VertexStreamSource& source, VertexBuffer* boneData,
                              GPUSkinPoseBuffer* pose, VertexBuffer* destination, int32_t vertexCount,
                              int32_t bonesPerVertex, uint32_t channelMask, bool flush)
{
    if (m_Skinning == nullptr)
    {
        m_Skinning = NewLabeled<TransformFeedbackSkinningGLES>(kMemGfxDevice, m_Api);
        if (m_Skinning == nullptr)
            return;
    }
    m_Skinning->SkinOnGPU(source, boneData, static_cast<TransformFeedbackSkinPoseBuffer*>(pose), destination,
                          vertexCount, bonesPerVertex, channelMask, flush);
    // Incomplete calls are left out of the statistics, for example one with a null pose.
    if (pose != nullptr && source.buffer != nullptr && boneData != nullptr && destination != nullptr && vertexCount > 0)
        m_Stats.AddSkinnedMesh(vertexCount);
    // Until a flushing call comes, the cached program and unit 0 keep their old values, so end a
    // run of skinning calls with flush set.
    if (!flush)
        return;
    // The skinning programs, the bone texture and the index-less draw went around the device.
    m_State.program = nullptr;
    m_State.parameters = nullptr;
    m_State.textureUnits[0] = TextureUnitStateGLES();
    m_State.activeUnit = -1;
}

void GfxDeviceGLES::ReleaseSkinningPrograms()
{
    // The skinning object itself stays and is used again by the next SkinOnGPU.
    if (m_Skinning != nullptr)
        m_Skinning->ReleasePrograms();
}
