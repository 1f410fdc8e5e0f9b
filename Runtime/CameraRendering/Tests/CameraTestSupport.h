#pragma once

#include <string>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraSeams.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/SceneGraph/Transform.h"

// Stands in for the render texture class (84) of the textures library: a size and two
// surfaces that the tests hand to the camera through its render-texture seam.
// A render texture whose surfaces are plain records, so camera tests need no texture device. It
// takes the render-texture class's place in the class table of the camera tests.
class RenderTextureStandIn : public RenderTexture
{
    ORVEX_DECLARE_OBJECT_CLASS(RenderTextureStandIn, RenderTexture, 84)
public:
    RenderTextureStandIn(MemoryLabel label, ObjectCreationMode mode);
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    int width = 256;
    int height = 128;
    int antiAliasing = 1;
    RenderSurface color{};
    RenderSurface depth{};
    int releaseCount = 0;
};

// Installs the stand-in behind the camera's render-texture seam, and removes it again.
void InstallRenderTextureStandInSeam();
void RemoveRenderTextureStandInSeam();

// A recording device that also keeps the colour of every clear.
class ClearRecordingDevice : public RecordingGfxDevice
{
public:
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil) override
    {
        clearColors.push_back(color);
        RecordingGfxDevice::Clear(clearFlags, color, depth, stencil);
    }
    std::vector<ColorRGBAf> clearColors;
};

// The screen the cameras draw to when they have no target (ScreenManagerIPhone's size).
void SetTestScreenSize(int width, int height);

// A camera on an active game object with a transform; Reset has run and it is registered
// with the render manager (which the tests' class set-up created).
Camera* NewCamera(const char* name, float depth = 0.0f);
RenderTextureStandIn* NewRenderTexture();
// Deletes every object the helpers made, cameras (with their game objects) first.
void DestroyTestObjects();
Transform& CameraTransformOf(Camera& camera);
