/*
 * Checks which way ClearCurrentTarget clears: with the device's own clear when that covers the
 * right area, or by drawing a quad with a clear shader pass when the viewport covers just part of
 * the target. The fixture puts a fake shader in place of the built-in one and works on a recording
 * device, so a test can see the passes applied, the vertices drawn and the matrices in force
 * during the draw. Tests also cover restoring the state that the draw changes, and the cases where
 * nothing may be drawn.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/TexturesImages/RenderTargetClear.h"
#include "Runtime/TexturesImages/Tests/RenderTargetTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Stands in for the built-in clear shader: a pass count of our choosing, and the passes applied.
class FakeClearShader : public ClearShaderSource
{
public:
    explicit FakeClearShader(int32_t passCount) : m_PassCount(passCount) {}
    int32_t GetPassCount() override { return m_PassCount; }
    // Reports success with no vertex bindings, so the caller goes on to draw and only the pass
    // number is recorded.
    bool ApplyPass(int32_t pass, const ShaderPropertySheet* properties, const VertexInputBindings*& channels) override
    {
        (void)properties;
        applied.push_back(pass);
        channels = nullptr;
        return true;
    }
    std::vector<int32_t> applied;

private:
    int32_t m_PassCount;
};

class RenderTargetClear : public RenderTargetTest
{
protected:
    RenderTargetClear()
    {
        // Makes a partial viewport take the quad path; a test that wants the other behaviour turns
        // the flag on itself. The base fixture restores the capabilities.
        Caps().clearRespectsViewport = false;
        SetClearShaderSource(&shader);
    }
    // The global source points at a member, so it is cleared before that member is destroyed.
    ~RenderTargetClear() override { SetClearShaderSource(nullptr); }

    void ClearWithViewport(const GfxRect& viewport, uint32_t flags)
    {
        // The viewport is set before the record is emptied, so the calls a test sees come from the
        // clear alone.
        device.SetViewport(viewport);
        device.ClearCalls();
        ClearCurrentTarget(flags, kColor, 0.5f, 3, nullptr);
    }

    static constexpr ColorRGBAf kColor{0.25f, 0.5f, 0.75f, 1.0f};
    FakeClearShader shader{8};
};

TEST_F(RenderTargetClear, AClearCoveringTheTargetUsesTheDeviceClearEvenWithDepthAndStencil)
{
    ClearWithViewport(GfxRect{0, 0, kBackBufferWidth, kBackBufferHeight}, kGfxClearColor | kGfxClearDepth | kGfxClearStencil);
    // 7 is the colour, depth and stencil flags together, and 3 is the stencil value passed by
    // ClearWithViewport.
    EXPECT_EQ(device.CallsStartingWith("Clear"), std::vector<std::string>{"Clear(7,3)"});
    EXPECT_TRUE(shader.applied.empty());
    EXPECT_TRUE(device.vertices.empty());
}

TEST_F(RenderTargetClear, ADeviceWhoseClearRespectsTheViewportClearsAPartOfItToo)
{
    Caps().clearRespectsViewport = true;
    ClearWithViewport(GfxRect{0, 0, kBackBufferWidth / 2, kBackBufferHeight}, kGfxClearColor);
    EXPECT_EQ(device.CallsStartingWith("Clear"), std::vector<std::string>{"Clear(1,3)"});
    EXPECT_TRUE(shader.applied.empty());
}

TEST_F(RenderTargetClear, APartialViewportDrawsTheShaderPassOfTheFlagsOnTheFarPlane)
{
    struct Case
    {
        uint32_t flags;
        int32_t pass;
    };
    // The pass is the low three bits of the flags: 6 picks pass 6, 8 has none of those bits and
    // picks pass 0, and 15 picks pass 7.
    const Case kCases[] = {{1, 1}, {6, 6}, {7, 7}, {8, 0}, {15, 7}};
    for (const Case& c : kCases)
    {
        // The shader and device are shared by all cases, so what the last case left has to go
        // before the counts are checked.
        shader.applied.clear();
        device.vertices.clear();
        const Matrix4x4f projectionBefore = device.GetProjectionMatrix();
        // Any value but 0 would do: it lets the checks below tell the zeroing during the draw from
        // the restoring after it.
        device.passMode = 5;
        ClearWithViewport(GfxRect{0, 0, kBackBufferWidth / 2, kBackBufferHeight / 2}, c.flags);

        EXPECT_TRUE(device.CallsStartingWith("Clear(").empty()) << c.flags;
        EXPECT_EQ(shader.applied, std::vector<int32_t>{c.pass}) << c.flags;
        ASSERT_EQ(device.vertices.size(), 4u) << c.flags;
        EXPECT_EQ(device.immediateBegins.back(), kPrimitiveQuads);
        const float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i)
        {
            const RenderTargetTestDevice::Vertex& v = device.vertices[size_t(i)];
            EXPECT_EQ(v.position[0], corners[i][0]);
            EXPECT_EQ(v.position[1], corners[i][1]);
            EXPECT_EQ(v.position[2], -100.0f);
            EXPECT_EQ(v.color[0], kColor.r);
            EXPECT_EQ(v.color[2], kColor.b);
        }
        // Drawn with the pass mode zeroed, then everything put back.
        EXPECT_EQ(device.passModeWhileDrawing, 0);
        EXPECT_EQ(device.passMode, 5);
        EXPECT_EQ(std::memcmp(device.GetProjectionMatrix().GetPtr(), projectionBefore.GetPtr(), sizeof(float) * 16), 0);
    }
}

TEST_F(RenderTargetClear, TheQuadIsDrawnOnTheFarPlaneOfAZeroToOneProjectionWithIdentityWorldAndView)
{
    Matrix4x4f placed;
    // Neither identity nor a default, so that both the switch to identity for the draw and the
    // return to these matrices can be seen.
    placed.SetTRS(Vector3f(1.0f, 2.0f, 3.0f), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), Vector3f(2.0f, 2.0f, 2.0f));
    device.SetWorldMatrix(placed);
    device.SetViewMatrix(placed);
    ClearWithViewport(GfxRect{10, 10, 100, 100}, kGfxClearColor | kGfxClearDepth);
    // Worked out by hand for an orthographic 0..1 box with near -1 and far 100: corner (0, 0)
    // lands on clip (-1, -1), corner (1, 1) on (1, 1), and z -100 on the far plane (+1).
    const Matrix4x4f& projection = device.matricesAtEnd.projection;
    // Computes one row of projection * (x, y, z, 1): rows 0 to 2 give clip x, y and z, row 3 gives
    // w. For z the box gives -2/101 * z - 99/101, so z = -100 yields 200/101 - 99/101 = 1. The
    // matrices come from the snapshot taken at ImmediateEnd, as the caller's are back in place by
    // now.
    const auto clip = [&](float x, float y, float z, int row) {
        return projection.Get(row, 0) * x + projection.Get(row, 1) * y + projection.Get(row, 2) * z + projection.Get(row, 3);
    };
    EXPECT_NEAR(clip(0, 0, -100, 0), -1.0f, 1e-6f);
    EXPECT_NEAR(clip(1, 1, -100, 1), 1.0f, 1e-6f);
    EXPECT_NEAR(clip(0, 0, -100, 2), 1.0f, 1e-5f);
    EXPECT_NEAR(clip(0, 0, -100, 3), 1.0f, 1e-6f);
    Matrix4x4f identity;
    EXPECT_EQ(std::memcmp(device.matricesAtEnd.world.GetPtr(), identity.GetPtr(), sizeof(identity.m_Data)), 0);
    EXPECT_EQ(std::memcmp(device.matricesAtEnd.view.GetPtr(), identity.GetPtr(), sizeof(identity.m_Data)), 0);
    // And the caller's matrices are back afterwards.
    EXPECT_EQ(std::memcmp(device.GetWorldMatrix().GetPtr(), placed.GetPtr(), sizeof(placed.m_Data)), 0);
    EXPECT_EQ(std::memcmp(device.GetViewMatrix().GetPtr(), placed.GetPtr(), sizeof(placed.m_Data)), 0);
}

TEST_F(RenderTargetClear, AClearShaderWithoutExactlyEightPassesClearsNothing)
{
    // Takes values on both sides of eight, so a test for "at least eight" or "not zero" would fail
    // here.
    for (int32_t passCount : {0, 1, 7, 9})
    {
        FakeClearShader other(passCount);
        SetClearShaderSource(&other);
        device.vertices.clear();
        ClearWithViewport(GfxRect{0, 0, 10, 10}, kGfxClearColor);
        EXPECT_TRUE(other.applied.empty()) << passCount;
        EXPECT_TRUE(device.vertices.empty()) << passCount;
        // A shader that doesn't fit must not lead to a device clear either, since with this device
        // that would go beyond the viewport.
        EXPECT_TRUE(device.CallsStartingWith("Clear(").empty()) << passCount;
    }
}

TEST_F(RenderTargetClear, WithoutTheBuiltinClearShaderAPartialClearDoesNothing)
{
    // The test binary has no built-in resource file, so the built-in shader is missing.
    SetClearShaderSource(nullptr);
    LogCapture log;
    ClearWithViewport(GfxRect{0, 0, 10, 10}, kGfxClearColor);
    EXPECT_TRUE(device.vertices.empty());
    EXPECT_TRUE(device.CallsStartingWith("Clear(").empty());
}
}  // namespace
