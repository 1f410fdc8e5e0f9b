#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/GLES/TransformFeedbackSkinningGLES.h"
#include "Runtime/ShadersMaterials/GraphicsCaps.h"

TransformFeedbackSkinPoseBuffer* GfxDeviceGLES::CreateGPUSkinPoseBuffer()
{
    if (!m_Api.Caps().hasGPUSkinning)
        return nullptr;
    return NewLabeled<TransformFeedbackSkinPoseBuffer>(kMemGfxDevice);
}

void GfxDeviceGLES::DeleteGPUSkinPoseBuffer(TransformFeedbackSkinPoseBuffer* pose) { DeleteLabeled(pose, kMemGfxDevice); }

bool GfxDeviceGLES::UpdateSkinPoseBuffer(TransformFeedbackSkinPoseBuffer* pose, const Matrix4x4f* bones, uint32_t count)
{
    if (pose == nullptr)
        return false;
    const bool updated = pose->Update(bones, count);
    // The bone texture was bound on unit 0 behind the device's unit cache.
    m_State.textureUnits[0] = TextureUnitStateGLES();
    m_State.activeUnit = -1;
    return updated;
}

void GfxDeviceGLES::SkinOnGPU(const VertexStreamSource& source, VertexBuffer* boneData,
                              TransformFeedbackSkinPoseBuffer* pose, VertexBuffer* destination, int32_t vertexCount,
                              int32_t bonesPerVertex, uint32_t channelMask, bool flush)
{
    if (m_Skinning == nullptr)
    {
        m_Skinning = NewLabeled<TransformFeedbackSkinningGLES>(kMemGfxDevice, m_Api);
        if (m_Skinning == nullptr)
            return;
    }
    m_Skinning->SkinOnGPU(source, boneData, pose, destination, vertexCount, bonesPerVertex, channelMask, flush);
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
    if (m_Skinning != nullptr)
        m_Skinning->ReleasePrograms();
}
