/*
 * Checks the drawing helpers that sit between textures and the device, using a test device that
 * records what it is given. One test reads back the vertices of a blit quad; others follow a
 * surface's pending load and store actions into a render target setup and look up which texture
 * owns a surface. The last one stages shader values from a property sheet into one shared byte
 * buffer and follows the pointers it gets for two program stages.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/GraphicsDevice/GpuProgramParameterSet.h"
#include "Runtime/GraphicsDevice/TessarineSubProgram.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

#include "Runtime/TexturesImages/DeviceDrawing.h"
#include "Runtime/TexturesImages/RenderTextureSurfaces.h"
#include "Runtime/TexturesImages/Tests/RenderTargetTestSupport.h"

namespace
{
using DeviceDrawing = RenderTargetTest;

TEST_F(DeviceDrawing, ABlitQuadCoversTheViewportAndFlipsVWhenAsked)
{
    // vFlipped is vMax - v, not 1 - v: the edge at y 0 goes from 0 to 0.5 and the one at y 1 from
    // 0.5 to 0. With 1 - v the first would sample at 1, in the padding.
    struct Corner
    {
        float x, y;
        float u, v, vFlipped;
    };
    // uMax 0.75 and vMax 0.5: the used part of a padded texture.
    const Corner kCorners[] = {{0, 0, 0, 0, 0.5f}, {0, 1, 0, 0.5f, 0}, {1, 1, 0.75f, 0.5f, 0}, {1, 0, 0.75f, 0, 0.5f}};
    for (bool flip : {false, true})
    {
        // Vertices are cleared for each pass but immediateBegins keeps growing, hence back()
        // below.
        device.vertices.clear();
        DrawBlitQuad(device, nullptr, flip, 0.75f, 0.5f);
        ASSERT_EQ(device.vertices.size(), 4u);
        EXPECT_EQ(device.immediateBegins.back(), kPrimitiveQuads);
        for (size_t i = 0; i < 4; ++i)
        {
            const RenderTargetTestDevice::Vertex& v = device.vertices[i];
            EXPECT_EQ(v.position[0], kCorners[i].x) << i;
            EXPECT_EQ(v.position[1], kCorners[i].y) << i;
            EXPECT_FLOAT_EQ(v.position[2], 0.1f);
            EXPECT_EQ(v.texCoord[0], kCorners[i].u) << i;
            EXPECT_EQ(v.texCoord[1], flip ? kCorners[i].vFlipped : kCorners[i].v) << i << " flip " << flip;
            EXPECT_EQ(v.color[0], 1.0f);
            EXPECT_EQ(v.color[3], 1.0f);
        }
    }
}

TEST_F(DeviceDrawing, BindingSurfacesTakesTheirPendingActionsIntoTheSetupAndResetsThem)
{
    RenderSurface* color0 = device.CreateRenderColorSurface(0, 8, 8, 1, 1, 2, 0, 0);
    RenderSurface* color1 = device.CreateRenderColorSurface(0, 8, 8, 1, 1, 2, 0, 0);
    RenderSurface* depth = device.CreateRenderDepthSurface(0, 8, 8, 1, 2, 2, 0);
    // Each surface gets a different pair of actions, and the untouched ones stay 0, so a value
    // taken from the wrong surface or swapped between load and store would show.
    color0->loadAction = 2;
    color1->storeAction = 1;
    depth->loadAction = 2;
    depth->storeAction = 1;
    RenderSurface* colors[] = {color0, color1};
    SetRenderTargetsFromSurfaces(device, 2, colors, depth, 3, 5, 0x10);

    ASSERT_EQ(device.setups.size(), 1u);
    const RenderTargetSetup& setup = device.setups.back();
    EXPECT_EQ(setup.colorCount, 2);
    EXPECT_EQ(setup.color[0], color0);
    EXPECT_EQ(setup.color[1], color1);
    EXPECT_EQ(setup.depth, depth);
    EXPECT_EQ(setup.colorLoadAction[0], 2);
    EXPECT_EQ(setup.colorStoreAction[0], 0);
    EXPECT_EQ(setup.colorLoadAction[1], 0);
    EXPECT_EQ(setup.colorStoreAction[1], 1);
    EXPECT_EQ(setup.depthLoadAction, 2);
    EXPECT_EQ(setup.depthStoreAction, 1);
    EXPECT_EQ(setup.mipLevel, 3);
    EXPECT_EQ(setup.cubeFace, 5);
    EXPECT_EQ(setup.flags, 0x10u);
    // Actions apply to one bind: left in place, they would be picked up again by the next setup.
    for (const RenderSurface* surface : {color0, color1, depth})
    {
        EXPECT_EQ(surface->loadAction, 0);
        EXPECT_EQ(surface->storeAction, 0);
    }
    for (RenderSurface* surface : {color0, color1, depth})
        device.DestroyRenderSurface(surface);
}

TEST_F(DeviceDrawing, TheSurfaceRegistryFindsTheOwnerOfBothSurfacesUntilTheTextureIsReleased)
{
    RenderTexture* texture = NewRenderTexture(64, 64);
    ASSERT_TRUE(texture->Create());
    // Taken before Release because the registry is asked about the same addresses afterwards; the
    // test uses them as keys only.
    RenderSurface* color = texture->GetColorSurface();
    RenderSurface* depth = texture->GetDepthSurface();
    EXPECT_EQ(FindRenderTextureForSurface(color), texture);
    EXPECT_EQ(FindRenderTextureForSurface(depth), texture);
    texture->Release();
    EXPECT_EQ(FindRenderTextureForSurface(color), nullptr);
    EXPECT_EQ(FindRenderTextureForSurface(depth), nullptr);
    // Null and absent surfaces are harmless.
    RegisterRenderTextureSurface(nullptr, texture);
    UnregisterRenderTextureSurface(depth);
    EXPECT_EQ(FindRenderTextureForSurface(nullptr), nullptr);
}
// Appending a stage can move the buffer, so a pointer taken after the first stage would dangle
// once the second is added. The pointers are therefore good only if worked out after the last
// append.
TEST_F(DeviceDrawing, StagedParameterValuesPointIntoTheBufferOnceEveryStageIsAppended)
{
    Tessarine::SubProgram vertex(0, nullptr, 0, nullptr);
    Tessarine::SubProgram fragment(0, nullptr, 0, nullptr);
    vertex.GetParameters().AddVectorParam(0, kGpuValueFloat, 4, "_StagedColor", -1, nullptr);
    fragment.GetParameters().AddVectorParam(0, kGpuValueFloat, 4, "_StagedColor", -1, nullptr);
    fragment.GetParameters().AddVectorParam(1, kGpuValueFloat, 4, "_StagedOther", -1, nullptr);
    ShaderPropertySheet sheet(kMemShader);
    sheet.SetVector(FastPropertyName("_StagedColor"), Vector4f(1.0f, 2.0f, 3.0f, 4.0f), false);
    Tessarine::SubProgram* programs[6] = {nullptr, &vertex, &fragment, nullptr, nullptr, nullptr};
    // These arrays start uninitialised, so the null checks below pass only if the call writes the
    // slots of absent stages too.
    GpuProgram* outPrograms[6];
    GpuProgramParameterSet* sets[6];
    const uint8_t* values[6];
    // A small buffer, so that the second stage's values move it.
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    PrepareGpuProgramParameters(buffer, outPrograms, sets, values, programs, &sheet, nullptr);

    for (int stage : {0, 3, 4, 5})
    {
        EXPECT_EQ(sets[stage], nullptr) << stage;
        EXPECT_EQ(values[stage], nullptr) << stage;
        EXPECT_EQ(outPrograms[stage], nullptr) << stage;
    }
    ASSERT_EQ(sets[1], &vertex.GetParameters());
    ASSERT_EQ(sets[2], &fragment.GetParameters());
    EXPECT_EQ(sets[1]->GetState(), GpuProgramParameterSet::kStateIndexed);
    EXPECT_EQ(values[1], buffer.data());
    ASSERT_GT(values[2], values[1]);
    ASSERT_LT(values[2], buffer.data() + buffer.size());
    // Each stage's stream opens with the global group: a position word, then the value.
    for (int stage : {1, 2})
    {
        float value[4];
        // Skips the 4-byte position word and copies the 16 bytes of the vector; memcpy is used as
        // a byte stream promises no float alignment.
        std::memcpy(value, values[stage] + 4, sizeof(value));
        EXPECT_EQ(value[0], 1.0f) << stage;
        EXPECT_EQ(value[3], 4.0f) << stage;
    }
}
}  // namespace
