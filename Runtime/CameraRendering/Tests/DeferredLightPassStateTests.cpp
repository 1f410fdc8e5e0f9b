/*
 * Checks the state the deferred light pass picks for a light: the shape of the volume it draws,
 * whether it gets a stencil marking pass, and the blend, stencil, raster and depth values of the
 * lighting draw. The tests build lights with PassStateLight, hand them to the free functions and
 * compare the plain values that come back, without setting up a device or a scene. They share no
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "Runtime/CameraRendering/RenderLoops/DeferredLightPassState.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/SharedLightData.h"

namespace
{
// Sets only the fields the tests vary; the others keep what ActiveLight starts with. Despite its
// name, screenHeight is used for both sides of the rectangle, so 0.25 gives a square a quarter of
// the screen wide and high.
ActiveLight PassStateLight(int32_t type, bool near, bool far, float screenHeight = 0.1f, int32_t lightmapMode = 0)
{
    ActiveLight light;
    light.lightType = type;
    light.intersectsNear = near;
    light.intersectsFar = far;
    light.screenRect = Rectf(0.4f, 0.4f, screenHeight, screenHeight);
    light.lightmapMode = lightmapMode;
    return light;
}
}  // namespace

TEST(DeferredLightPassState, TheVolumeShapeFollowsTheLightTypeClipPlanesAndScreenSize)
{
    // The 0.25 and 0.26 rows pin the switch between the two spheres: a size of exactly 0.25 still
    // takes the coarse one. Crossing one plane keeps a point light a sphere, crossing both turns
    // it into a rectangle.
    const struct
    {
        const char* what;
        ActiveLight light;
        LightVolumeShape shape;
    } kCases[] = {
        {"directional", PassStateLight(kLightDirectional, false, false), LightVolumeShape::kScreenRectangle},
        {"area", PassStateLight(kLightArea, false, false), LightVolumeShape::kScreenRectangle},
        {"point across both planes", PassStateLight(kLightPoint, true, true), LightVolumeShape::kScreenRectangle},
        {"small point", PassStateLight(kLightPoint, false, false, 0.25f), LightVolumeShape::kCoarseSphere},
        {"large point", PassStateLight(kLightPoint, false, false, 0.26f), LightVolumeShape::kFineSphere},
        {"point cut by the near plane", PassStateLight(kLightPoint, true, false, 0.9f), LightVolumeShape::kFineSphere},
        {"spot", PassStateLight(kLightSpot, false, true), LightVolumeShape::kPyramid},
    };
    for (const auto& c : kCases)
    {
        EXPECT_EQ(ChooseLightVolumeShape(c.light), c.shape) << c.what;
        // An area light has the rectangle shape and yet must not report itself as a quad, so shape
        // alone does not decide.
        EXPECT_EQ(DrawsLightAsQuad(c.light), c.shape == LightVolumeShape::kScreenRectangle && c.light.lightType != kLightArea)
            << c.what;
    }
}

TEST(DeferredLightPassState, OnlyRealtimePointAndSpotLightsBetweenTheClipPlanesAreMarked)
{
    EXPECT_TRUE(UsesStencilMarking(PassStateLight(kLightPoint, false, false)));
    EXPECT_TRUE(UsesStencilMarking(PassStateLight(kLightSpot, false, false)));
    EXPECT_FALSE(UsesStencilMarking(PassStateLight(kLightPoint, true, false)));
    EXPECT_FALSE(UsesStencilMarking(PassStateLight(kLightPoint, false, true)));
    // Differs from the first light above in its lightmap mode alone, so that mode by itself turns
    // marking off.
    EXPECT_FALSE(UsesStencilMarking(PassStateLight(kLightPoint, false, false, 0.1f, 1)));
    EXPECT_FALSE(UsesStencilMarking(PassStateLight(kLightDirectional, false, false)));

    // With no layer to exclude, the compare is 8; a layer bit switches both faces to 6. The write
    // mask of 0x10 keeps marking from changing the other stencil bits.
    const StencilStateDescription any = StencilMarkingState(0);
    EXPECT_EQ(any.frontCompare, 8);
    EXPECT_EQ(any.writeMask, 0x10);
    EXPECT_EQ(any.frontDepthFail, 5);
    EXPECT_EQ(any.backDepthFail, 5);
    EXPECT_EQ(any.frontPass, 0);
    const StencilStateDescription excluding = StencilMarkingState(1u << 2);
    EXPECT_EQ(excluding.frontCompare, 6);
    EXPECT_EQ(excluding.backCompare, 6);
    // The layer bit goes into the reference unchanged: 0xC0 | 0x04 = 0xC4.
    EXPECT_EQ(StencilMarkingReference(1u << 2), 0xC4);
}

// LDR multiplies the light target (2, 0), HDR adds (1, 1). A baked light reads the 0x40 bit
// too; a marked light also tests and clears the scratch bit; a volume cut by the near plane
// draws its back faces behind the surface.
TEST(DeferredLightPassState, TheLightPassBlendsStencilsAndCullsByMode)
{
    // The read mask is 0x80 plus what the light adds: layer bit 3 gives 0x88, a baked light 0xC0,
    // and a marked light excluding layer bit 1 gives 0x80 | 0x02 | 0x10 = 0x92. The reference
    // takes the same bits except the layer's, here 0x90, so a surface carrying an excluded layer's
    // bit does not equal the reference.
    const struct
    {
        const char* what;
        ActiveLight light;
        uint32_t layerBits;
        bool marked;
        bool hdr;
        float source, destination;
        uint8_t readMask, writeMask;
        int32_t reference;
        uint8_t passOperation;
        int32_t cull;
        int8_t depthCompare;
    } kCases[] = {
        {"ldr point", PassStateLight(kLightPoint, false, false), 0, false, false, 2, 0, 0x80, 0xFF, 0x80, 0, 2, 4},
        {"hdr point", PassStateLight(kLightPoint, false, false), 0, false, true, 1, 1, 0x80, 0xFF, 0x80, 0, 2, 4},
        {"excluding a layer", PassStateLight(kLightSpot, false, false), 1u << 3, false, false, 2, 0, 0x88, 0xFF, 0x80, 0, 2, 4},
        {"baked", PassStateLight(kLightPoint, false, false, 0.1f, 1), 0, false, false, 2, 0, 0xC0, 0xFF, 0xC0, 0, 2, 4},
        {"marked", PassStateLight(kLightPoint, false, false), 1u << 1, true, false, 2, 0, 0x92, 0x10, 0x90, 1, 2, 4},
        {"near cut", PassStateLight(kLightPoint, true, false), 0, false, false, 2, 0, 0x80, 0xFF, 0x80, 0, 1, 5},
        {"both planes", PassStateLight(kLightPoint, true, true), 0, false, false, 2, 0, 0x80, 0xFF, 0x80, 0, 2, 4},
        {"directional near", PassStateLight(kLightDirectional, true, false), 0, false, false, 2, 0, 0x80, 0xFF, 0x80, 0, 2, 4},
    };
    for (const auto& c : kCases)
    {
        const DeferredLightPassState state = MakeDeferredLightPassState(c.light, c.layerBits, c.marked, c.hdr);
        EXPECT_EQ(state.sourceBlend, c.source) << c.what;
        EXPECT_EQ(state.destinationBlend, c.destination) << c.what;
        EXPECT_EQ(state.stencil.enabled, 1) << c.what;
        EXPECT_EQ(state.stencil.frontCompare, 3) << c.what;
        EXPECT_EQ(state.stencil.backCompare, 3) << c.what;
        EXPECT_EQ(state.stencil.readMask, c.readMask) << c.what;
        EXPECT_EQ(state.stencil.writeMask, c.writeMask) << c.what;
        EXPECT_EQ(state.stencilReference, c.reference) << c.what;
        EXPECT_EQ(state.stencil.frontPass, c.passOperation) << c.what;
        // The back face's depth-fail operation must match the front face's pass operation.
        EXPECT_EQ(state.stencil.backDepthFail, c.passOperation) << c.what;
        // Only the row cut by the near plane alone expects 1 and 5 here. With both planes crossed,
        // or for a directional light, the shape is a rectangle and the usual 2 and 4 return.
        EXPECT_EQ(state.raster.cullMode, c.cull) << c.what;
        EXPECT_EQ(state.depth.write, 0) << c.what;
        EXPECT_EQ(state.depth.compareFunction, c.depthCompare) << c.what;
    }
}
