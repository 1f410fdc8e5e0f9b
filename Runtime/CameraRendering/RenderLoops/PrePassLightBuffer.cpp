/*
 * Takes a colour-only buffer from the temporary pool, clears it to the level that means no light,
 * and both returns it and stores it in the context's slot.
 */
#include "Runtime/CameraRendering/RenderLoops/PrePassLightBuffer.h"

#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

namespace
{
constexpr int kFakeLightBufferSize = 16;
}  // namespace

RenderTexture* CreatePrePassLightBuffer(RenderLoopContext& context, bool hdr, bool fake)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return nullptr;
    const int size = fake ? kFakeLightBufferSize : -1;
    RenderTexture* buffer = GetRenderBufferManager().GetTempBuffer(
        size, size, kDepthFormatNone, hdr ? kRTFormatDefaultHDR : kRTFormatDefault, 0,
        RenderBufferManager::kReadWriteDefault, 1);
    if (buffer == nullptr)
        return nullptr;
    buffer->SetName(fake ? "Fake Light Buffer" : "Light Buffer");
    buffer->SetFilterMode(GLTextureSettings::kFilterPoint);
    RenderTexture::SetActive(buffer, 0, -1, 0);
    const float level = hdr ? 0.0f : 1.0f;
    // Only the colour flag is passed, so the depth and stencil values have no effect; alpha gets
    // the same level as the colour channels.
    device->Clear(kGfxClearColor, ColorRGBAf{level, level, level, level}, 1.0f, 0);
    // ReleaseBuiltinTextures gives the buffer back to the pool through this slot, so a caller must
    // not release it separately while the slot still holds it.
    context.SetBuiltinTexture(kBuiltinSlotLightBuffer, buffer);
    return buffer;
}
