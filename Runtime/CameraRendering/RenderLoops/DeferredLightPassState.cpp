/*
 * Derives from a light's type, its clip plane crossings and its lightmap mode the shape that
 * covers it and the device states that draw it. The functions here only compute values and never
 * touch the device. A caller picks the shape, asks whether marking applies, and passes the result
 * as `marked`, because the lighting state must test the scratch bit exactly when a marking pass
 * has written it.
 */
#include "Runtime/CameraRendering/RenderLoops/DeferredLightPassState.h"

#include "Runtime/CameraRendering/RenderLoops/DeferredGBuffer.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/SharedLightData.h"

namespace
{
constexpr uint8_t kCompareLessEqual = 4;
constexpr uint8_t kCompareGreater = 5;
constexpr uint8_t kCompareEqual = 3;
constexpr uint8_t kCompareNotEqual = 6;
constexpr uint8_t kCompareAlways = 8;
constexpr uint8_t kOperationKeep = 0;
constexpr uint8_t kOperationZero = 1;
constexpr uint8_t kOperationInvert = 5;
constexpr int32_t kCullFront = 1;
constexpr int32_t kCullBack = 2;
constexpr float kBlendZero = 0.0f;
constexpr float kBlendOne = 1.0f;
constexpr float kBlendDestinationColor = 2.0f;
constexpr uint32_t kMarkingBase = kGBufferStencilDrawn | kGBufferStencilNoLightmapNoProbes;
constexpr float kCoarseSphereLimit = 0.25f;

bool IsLocalVolume(const ActiveLight& light)
{
    return light.lightType == kLightPoint || light.lightType == kLightSpot;
}

void SetBothFaces(StencilStateDescription& stencil, uint8_t compare, uint8_t pass, uint8_t fail, uint8_t depthFail)
{
    stencil.frontCompare = stencil.backCompare = compare;
    stencil.frontPass = stencil.backPass = pass;
    stencil.frontFail = stencil.backFail = fail;
    stencil.frontDepthFail = stencil.backDepthFail = depthFail;
}
}  // namespace

bool DrawsLightAsQuad(const ActiveLight& light)
{
    return (light.intersectsNear && light.intersectsFar) || light.lightType == kLightDirectional;
}

LightVolumeShape ChooseLightVolumeShape(const ActiveLight& light)
{
    if (DrawsLightAsQuad(light) || !IsLocalVolume(light))
        return LightVolumeShape::kScreenRectangle;
    if (light.lightType == kLightSpot)
        return LightVolumeShape::kPyramid;
    // The height is a fraction of the viewport: 0.2 or exactly 0.25 gives the coarse sphere, 0.3
    // the fine one.
    return light.screenRect.height > kCoarseSphereLimit ? LightVolumeShape::kFineSphere : LightVolumeShape::kCoarseSphere;
}

bool UsesStencilMarking(const ActiveLight& light)
{
    return light.lightmapMode == 0 && !light.intersectsNear && !light.intersectsFar && IsLocalVolume(light);
}

StencilStateDescription StencilMarkingState(uint32_t layerBits)
{
    StencilStateDescription stencil;
    stencil.enabled = 1;
    stencil.readMask = 0xFF;
    stencil.writeMask = kGBufferStencilScratch;
    // Both faces of a closed convex volume are drawn. A surface inside it hides only the back
    // face, so the bit is inverted once and ends up set; a surface in front hides both faces, and
    // two inversions cancel out; a surface behind hides neither. With layer bits, pixels whose
    // stencil equals the reference are left out.
    SetBothFaces(stencil, layerBits != 0 ? kCompareNotEqual : kCompareAlways, kOperationKeep, kOperationKeep,
                 kOperationInvert);
    return stencil;
}

int32_t StencilMarkingReference(uint32_t layerBits)
{
    return int32_t(layerBits | kMarkingBase);
}

DeferredLightPassState MakeDeferredLightPassState(const ActiveLight& light, uint32_t layerBits, bool marked, bool hdr)
{
    DeferredLightPassState state;
    state.sourceBlend = hdr ? kBlendOne : kBlendDestinationColor;
    state.destinationBlend = hdr ? kBlendOne : kBlendZero;

    const bool baked = light.lightmapMode == 1;
    const uint32_t base = baked ? kGBufferStencilNoLightmapNoProbes : 0;
    const uint32_t readBase = baked ? kMarkingBase : kGBufferStencilDrawn;
    StencilStateDescription& stencil = state.stencil;
    stencil.enabled = 1;
    stencil.readMask = uint8_t(readBase | layerBits);
    stencil.writeMask = 0xFF;
    SetBothFaces(stencil, kCompareEqual, kOperationKeep, kOperationKeep, kOperationKeep);
    // The layer bits are in the read mask but not in the reference, so a pixel that carries one of
    // them fails the equal test and stays unlit by this light. A baked light also demands the
    // no-lightmap-no-probes bit.
    uint32_t reference = base + kGBufferStencilDrawn;
    if (marked)
    {
        // The marking is cleared as the light draws.
        stencil.readMask |= kGBufferStencilScratch;
        stencil.writeMask = kGBufferStencilScratch;
        reference |= kGBufferStencilScratch;
        // Zero is used for every outcome, and the write mask limits it to the scratch bit, so
        // pixels the volume touches are ready for the next light while their other stencil bits
        // survive.
        SetBothFaces(stencil, kCompareEqual, kOperationZero, kOperationZero, kOperationZero);
    }
    state.stencilReference = int32_t(reference);

    // Where the near plane cuts the volume its front faces are missing: draw the back faces
    // that lie behind the surface.
    const bool cutByNear = light.intersectsNear && !light.intersectsFar && IsLocalVolume(light);
    state.raster.cullMode = cutByNear ? kCullFront : kCullBack;
    state.depth.write = 0;
    state.depth.compareFunction = int8_t(cutByNear ? kCompareGreater : kCompareLessEqual);
    return state;
}
