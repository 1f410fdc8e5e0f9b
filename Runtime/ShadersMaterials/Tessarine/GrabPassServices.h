#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/ShaderProperties/TexturePropertyValues.h"

class Camera;
class RenderTexture;

// What grab passes need of the camera, the render textures and their temporary pool, all of
// which live above this library. The camera layer installs one; without it no camera is
// rendering, so grab passes do nothing.
class GrabPassServices
{
public:
    virtual ~GrabPassServices() = default;

    // The camera rendering now, or null.
    virtual Camera* GetCurrentCamera() = 0;
    virtual bool IsHDR(Camera* camera) = 0;
    virtual Rectf GetScreenViewportRect(Camera* camera) = 0;
    // The whole target texture when the camera renders into one, else its screen viewport.
    virtual Rectf GetRenderRect(Camera* camera) = 0;

    // The render texture of the device's colour surface 0; null for the back buffer.
    virtual RenderTexture* GetActiveRenderTexture() = 0;
    virtual int32_t GetWidth(RenderTexture* texture) = 0;
    virtual int32_t GetHeight(RenderTexture* texture) = 0;

    // A pooled temporary render texture, or null when none can be made.
    virtual RenderTexture* GetTempBuffer(int32_t width, int32_t height, int32_t depthFormat, int32_t colorFormat,
                                         uint32_t flags, int32_t colorSpace, int32_t antiAliasing) = 0;
    virtual void ReleaseTempBuffer(RenderTexture* texture) = 0;

    virtual void SetName(RenderTexture* texture, const char* name) = 0;
    // Copies that area of the current render target into the texture, clamped to its size.
    virtual void GrabPixels(RenderTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual void SetTexelSizeYSign(RenderTexture* texture, bool positive) = 0;
    virtual void SetFilterMode(RenderTexture* texture, int32_t mode) = 0;
    // What a property sheet stores for the texture.
    virtual TexturePropertyValues GetPropertyValues(RenderTexture* texture) = 0;
};

void SetGrabPassServices(GrabPassServices* services);
GrabPassServices* GetGrabPassServices();
