/*
 * Puts one device, made fresh for the running test, through the public GfxDevice interface and
 * reads the effect back. Shader-visible state is checked through the built-in parameter values,
 * which are addressed by a row looked up by name. Resources are checked through the returned
 * objects, and the rest through plain getters. Because googletest builds a new fixture for each
 * test, a test may count on an untouched device: empty buffer lists, no overrides and no grown
 * vertex streams.
 */
#pragma once

// What every device must do the same, whatever hardware it drives. A device's test executable
// includes this header once and instantiates the suite with a factory of its device:
//   INSTANTIATE_TEST_SUITE_P(MyDevice, GfxDeviceConformance, testing::Values(&MakeMyDevice));

#include <cmath>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

using GfxDeviceFactoryForTests = GfxDevice* (*)();

class GfxDeviceConformance : public testing::TestWithParam<GfxDeviceFactoryForTests>
{
protected:
    // GetParam() yields the factory and the second pair of parentheses calls it. The fixture takes
    // ownership, so a factory must return a new heap object that nothing else deletes.
    void SetUp() override { m_Device.reset(GetParam()()); }

    GfxDevice& Device() { return *m_Device; }
    // The lookup reports the row through its second argument. The row stays -1 if the lookup
    // writes nothing, and the tests pass it on unchecked, so a name used here has to be a known
    // built-in.
    static int VectorRow(const char* name)
    {
        int row = -1;
        IsBuiltinVectorParam(name, &row);
        return row;
    }
    static int MatrixRow(const char* name)
    {
        int row = -1;
        IsBuiltinMatrixParam(name, &row);
        return row;
    }

private:
    // Deletes through the base type, so GfxDevice needs a virtual destructor for derived devices
    // to be destroyed properly.
    std::unique_ptr<GfxDevice> m_Device;
};

TEST_P(GfxDeviceConformance, LODFadeKeepsTheFadeAndQuantisesItInSixteenths)
{
    struct Case
    {
        float fade;
        float quantised;
    };
    // The second number is the fade rounded down to sixteenths and capped at 15/16. 0.99 x 16 =
    // 15.84 gives 15/16 = 0.9375, and 0.1 x 16 = 1.6 gives 1/16 = 0.0625. 1.0 and 2.0 both hit the
    // cap, while x must still carry them unclamped.
    const Case cases[] = {{0.5f, 0.5f}, {1.0f, 0.9375f}, {0.99f, 0.9375f}, {0.0f, 0.0f}, {0.1f, 0.0625f}, {2.0f, 0.9375f}};
    const int row = VectorRow("orvex_LODFade");
    for (const Case& c : cases)
    {
        Device().SetLODFade(c.fade);
        const Vector4f value = Device().GetBuiltinParamValues().GetVector(row);
        EXPECT_FLOAT_EQ(value.x, c.fade) << c.fade;
        EXPECT_FLOAT_EQ(value.y, c.quantised) << c.fade;
        EXPECT_EQ(value.z, 0.0f);
        EXPECT_EQ(value.w, 0.0f);
    }
}

TEST_P(GfxDeviceConformance, InvertingTheProjectionFlipsItsYTermsOnlyOnChange)
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.5f, 0.3f, 100.0f);
    // A symmetric perspective matrix has 0 here, where a change of sign would not show. The offset
    // makes the test notice a device that negates (1, 1) alone.
    projection.Get(1, 3) = 0.25f;
    Device().SetProjectionMatrix(projection);
    const int matrixRow = MatrixRow("glstate_matrix_projection");
    const int paramsRow = VectorRow("_ProjectionParams");

    Device().SetInvertProjectionMatrix(true);
    // The repeat is deliberate: a device that negated the terms on each call, without comparing
    // against the current setting, would be back at the positive values here.
    Device().SetInvertProjectionMatrix(true);
    const Matrix4x4f& inverted = Device().GetBuiltinParamValues().GetMatrix(matrixRow);
    EXPECT_FLOAT_EQ(inverted.Get(1, 1), -projection.Get(1, 1));
    EXPECT_FLOAT_EQ(inverted.Get(1, 3), -0.25f);
    EXPECT_FLOAT_EQ(inverted.Get(0, 0), projection.Get(0, 0));
    EXPECT_FLOAT_EQ(inverted.Get(2, 2), projection.Get(2, 2));
    EXPECT_EQ(Device().GetBuiltinParamValues().GetVector(paramsRow).x, -1.0f);
    EXPECT_TRUE(Device().GetInvertProjectionMatrix());

    // Turning inversion off has to undo the flip without a new SetProjectionMatrix call, so (1, 3)
    // goes from -0.25 back to 0.25.
    Device().SetInvertProjectionMatrix(false);
    const Matrix4x4f& restored = Device().GetBuiltinParamValues().GetMatrix(matrixRow);
    EXPECT_FLOAT_EQ(restored.Get(1, 1), projection.Get(1, 1));
    EXPECT_FLOAT_EQ(restored.Get(1, 3), 0.25f);
    EXPECT_EQ(Device().GetBuiltinParamValues().GetVector(paramsRow).x, 1.0f);
}

TEST_P(GfxDeviceConformance, InvalidateStateDropsTheCullingOverrides)
{
    Device().SetInvertCulling(true);
    // 0 is a forced mode in its own right. No override reads back as -1, so a device must not
    // treat 0 as unset.
    Device().SetForcedCullMode(0);
    Device().InvalidateState();
    EXPECT_FALSE(Device().GetInvertCulling());
    EXPECT_EQ(Device().GetForcedCullMode(), -1);
}

TEST_P(GfxDeviceConformance, EqualStateDescriptionsGiveTheSameObject)
{
    DepthStateDescription depth;
    depth.write = 0;
    depth.compareFunction = 3;
    // Both sides are separate calls, so this compares the results of two creations. A device that
    // built a new object per call would fail, which means states have to be looked up by the
    // contents of their description.
    EXPECT_EQ(Device().CreateDepthState(depth), Device().CreateDepthState(depth));
    // Differs in one field only, so a lookup that left compareFunction out of its key would return
    // the first object and fail.
    DepthStateDescription other = depth;
    other.compareFunction = 4;
    EXPECT_NE(Device().CreateDepthState(depth), Device().CreateDepthState(other));

    RasterStateDescription raster;
    raster.cullMode = 1;
    EXPECT_EQ(Device().CreateRasterState(raster), Device().CreateRasterState(raster));
    BlendStateDescription blend;
    blend.colorWriteMask = 3;
    EXPECT_EQ(Device().CreateBlendState(blend), Device().CreateBlendState(blend));
    StencilStateDescription stencil;
    EXPECT_EQ(Device().CreateStencilState(stencil), Device().CreateStencilState(stencil));
}

TEST_P(GfxDeviceConformance, RenderSurfacesCarryTheirDescriptionAndDestroyClearsThePointer)
{
    RenderSurface* color = Device().CreateRenderColorSurface(21, 64, 32, 2, 3, 2, 0, 0);
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->textureID, 21);
    EXPECT_EQ(color->width, 64);
    EXPECT_EQ(color->height, 32);
    EXPECT_EQ(color->samples, 2);
    EXPECT_EQ(color->depth, 3);
    EXPECT_TRUE(color->colorSurface);
    EXPECT_FALSE(color->backBuffer);
    RenderSurface* depth = Device().CreateRenderDepthSurface(22, 64, 32, 1, 2, 0, 0);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->depth, 1);
    EXPECT_FALSE(depth->colorSurface);

    // The pointer is taken by reference: the call nulls the caller's variable as well as
    // destroying the surface, which is what the two null checks below rely on.
    Device().DestroyRenderSurface(color);
    Device().DestroyRenderSurface(depth);
    EXPECT_EQ(color, nullptr);
    EXPECT_EQ(depth, nullptr);
    // Destroying a null surface must be accepted as doing nothing.
    RenderSurface* none = nullptr;
    Device().DestroyRenderSurface(none);
}

TEST_P(GfxDeviceConformance, DestroyingABackBufferSurfaceLeavesItAndThePointer)
{
    RenderSurface* color = Device().CreateRenderColorSurface(0, 320, 480, 1, 1, 2, 0, 0);
    RenderSurface* depth = Device().CreateRenderDepthSurface(0, 320, 480, 1, 2, 0, 0);
    Device().SetBackBufferColorDepthSurface(color, depth);
    RenderSurface* backBuffer = Device().GetBackBufferColorSurface();
    ASSERT_NE(backBuffer, nullptr);
    EXPECT_TRUE(backBuffer->backBuffer);
    EXPECT_EQ(backBuffer->width, 320);
    EXPECT_TRUE(Device().GetBackBufferDepthSurface()->backBuffer);

    // Destruction may null the variable it is given, so it gets a copy and backBuffer stays
    // available for the comparison.
    RenderSurface* pointer = backBuffer;
    Device().DestroyRenderSurface(pointer);
    EXPECT_EQ(pointer, backBuffer);
    // Reads the record again through the device, to show that it outlived the destroy call and not
    // just that the pointer kept its value.
    EXPECT_EQ(Device().GetBackBufferColorSurface()->height, 480);
    Device().DestroyRenderSurface(color);
    Device().DestroyRenderSurface(depth);
}

TEST_P(GfxDeviceConformance, DefaultVertexStreamsGrowByPowersOfTwo)
{
    uint32_t stride = 0;
    // The second argument is a vertex count, rounded up to a power of two and multiplied by the
    // stride of 8. A count of 0 still gives room for one vertex, hence 8 bytes.
    VertexBuffer* other = Device().GetDefaultVertexStream(0, 0, stride);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(stride, 8u);
    EXPECT_EQ(other->GetSize(), 8u);
    // 5 vertices round up to 8, so 64 bytes. The buffer grows in place as the same object, so a
    // pointer obtained earlier keeps its meaning.
    EXPECT_EQ(Device().GetDefaultVertexStream(0, 5, stride), other);
    EXPECT_EQ(other->GetSize(), 64u);
    // 8 is already a power of two and must not be pushed up to 16. One more vertex, 9, does go to
    // 16 x 8 = 128 bytes.
    Device().GetDefaultVertexStream(0, 8, stride);
    EXPECT_EQ(other->GetSize(), 64u);
    Device().GetDefaultVertexStream(0, 9, stride);
    EXPECT_EQ(other->GetSize(), 128u);

    VertexBuffer* normals = Device().GetDefaultVertexStream(1, 3, stride);
    ASSERT_NE(normals, nullptr);
    EXPECT_NE(normals, other);
    EXPECT_EQ(normals->GetSize(), 32u);
}

TEST_P(GfxDeviceConformance, CreatedBuffersJoinTheListOfTheirKind)
{
    VertexBuffer* vertices = Device().CreateVertexBuffer();
    IndexBuffer* indices = Device().CreateIndexBuffer();
    ASSERT_NE(vertices, nullptr);
    ASSERT_NE(indices, nullptr);
    // The device is new, so the created buffer directly follows the list head.
    EXPECT_EQ(Device().GetBufferList(kGfxBufferVertex).next, vertices);
    EXPECT_EQ(Device().GetBufferList(kGfxBufferIndex).next, indices);
    Device().DeleteBuffer(vertices);
    Device().DeleteBuffer(indices);
    // The lists are circular: an empty one has a head that points at itself. Deleting a buffer
    // therefore has to unlink it, or the head would keep a dangling pointer.
    EXPECT_EQ(Device().GetBufferList(kGfxBufferVertex).next, &Device().GetBufferList(kGfxBufferVertex));
    EXPECT_EQ(Device().GetBufferList(kGfxBufferIndex).next, &Device().GetBufferList(kGfxBufferIndex));
}

TEST_P(GfxDeviceConformance, FramesAndViewStateRoundTrip)
{
    Device().BeginFrame();
    EXPECT_TRUE(Device().IsInsideFrame());
    Device().EndFrame();
    EXPECT_FALSE(Device().IsInsideFrame());

    // Four different values, so that swapped fields cannot cancel out in the byte comparison.
    const GfxRect viewport = {1, 2, 30, 40};
    Device().SetViewport(viewport);
    const GfxRect readBack = Device().GetViewport();
    EXPECT_EQ(std::memcmp(&readBack, &viewport, sizeof(viewport)), 0);
    // Setting a rectangle also turns scissoring on; no separate enable call is made.
    Device().SetScissorRect({5, 6, 7, 8});
    EXPECT_TRUE(Device().IsScissorEnabled());
    EXPECT_EQ(Device().GetScissorRect().width, 7);
    Device().DisableScissor();
    EXPECT_FALSE(Device().IsScissorEnabled());

    Matrix4x4f projection;
    projection.SetOrtho(-1, 1, -1, 1, 0.1f, 10.0f);
    Device().SetProjectionMatrix(projection);
    const Matrix4x4f projectionBack = Device().GetProjectionMatrix();
    // With inversion off, the getter returns the matrix bit for bit as it was set, so a conversion
    // for the device's own clip space must not show here.
    EXPECT_EQ(std::memcmp(projectionBack.m_Data, projection.m_Data, sizeof(projection.m_Data)), 0);
}

TEST_P(GfxDeviceConformance, RenderTargetsUpToTheCapsLimitAreSupported)
{
    const int32_t limit = GetGraphicsCaps().maxRenderTextureSize;
    // The limit itself is included. The two refusals below exceed it in one dimension with the
    // other at 1, so a check of the area instead of each side would fail.
    EXPECT_TRUE(Device().IsRenderTargetConfigSupported(limit, limit, 0, 0));
    EXPECT_FALSE(Device().IsRenderTargetConfigSupported(limit + 1, 1, 0, 0));
    EXPECT_FALSE(Device().IsRenderTargetConfigSupported(1, limit + 1, 0, 0));
}
