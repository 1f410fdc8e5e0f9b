/*
 * Draws one strip of three points on a GLES device and checks the captured pixels. A fixed
 * polyline acts as the strip source: PrepareLineStrips asks it for its points and parameters and
 * stores the built vertices in a dynamic buffer chunk, and DrawLineStrip draws from that chunk.
 * The dynamic buffer frame and the device frame are both begun before the strip is prepared, and
 * the pixels are read before the device frame ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/MeshesRenderers/LineStrip.h"
#include "Runtime/MeshesRenderers/Tests/VertexColorGLESFixture.h"

namespace
{
struct Pixel
{
    uint8_t r, g, b, a;
};
// Expects tightly packed rows of four bytes per pixel, with x and y inside the image; nothing here
// checks the range.
Pixel PixelBytesAt(const std::vector<uint8_t>& rgba, int width, int x, int y)
{
    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return Pixel{p[0], p[1], p[2], p[3]};
}

// A fixed polyline standing in for a line renderer.
class PolylineSource : public LineStripSource
{
public:
    uint32_t GetStripPointCount() override { return uint32_t(points.size()); }
    void FillStripJob(LineStripJob& job, Vector3f* out) override
    {
        // The destination must have room for as many points as GetStripPointCount reported.
        std::copy(points.begin(), points.end(), out);
        job.parameters = parameters;
    }
    ShaderPropertySheet* GetStripProperties() override { return nullptr; }
    std::vector<Vector3f> points;
    LineParameters parameters;
};

using LineStripGLES = VertexColorGLESTest;
}  // namespace

TEST_F(LineStripGLES, AStripFacingTheCameraDrawsItsVertexColoursWhereItLies)
{
    // The camera sits 5 units up the z axis looking down -z; clip space is world space here, so a
    // strip of width 0.5 along x covers y in [-0.25, 0.25], red at its start, green at its end.
    PolylineSource strip;
    strip.points = {Vector3f(-0.8f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.8f, 0.0f, 0.0f)};
    strip.parameters.startWidth = strip.parameters.endWidth = 0.5f;
    strip.parameters.startColor = ColorRGBA32(255, 0, 0, 255);
    strip.parameters.endColor = ColorRGBA32(0, 255, 0, 255);
    LineStripView view;
    // The two matrices must be inverses of each other: the strip is widened in camera space and
    // then brought back to world space.
    view.worldToCamera.SetTranslate(Vector3f(0, 0, -5));
    view.cameraToWorld.SetTranslate(Vector3f(0, 0, 5));

    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    GfxDevice& device = Device();
    DynamicVBO::BeginMainThreadFrame();
    device.BeginFrame();
    device.SetViewport({0, 0, width, height});
    device.SetViewMatrix(Matrix4x4f());
    device.SetProjectionMatrix(Matrix4x4f());
    device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    LineStripSource* sources[] = {&strip};
    PrepareLineStrips(device, sources, 1, view);
    // A chunk id of -1 would mean that the strip got no vertex memory, leaving nothing to draw.
    ASSERT_NE(strip.GetStripCache().chunk.chunkID, -1);
    device.SetWorldMatrix(Matrix4x4f());
    BindTestProgram(Device(), m_Program, m_Outputs, m_Stream);
    DrawLineStrip(device, strip, *m_Outputs.inputBindings);

    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    ASSERT_TRUE(device.CaptureScreenshot(0, 0, width, height, pixels.data()));
    WritePNG("LineStripGLES.png", pixels, width, height);
    device.EndFrame();

    // The strip's half height of 0.25 in clip space is an eighth of the image height, so the
    // middle row is inside it and rows a quarter of the height away are outside.
    const int middle = height / 2;
    // With a width of 64 this is column 10, at about x = -0.67. The strip starts at -0.8, so t is
    // about 0.08 and red about 235.
    const Pixel left = PixelBytesAt(pixels, width, width / 8 + 2, middle);
    const Pixel centre = PixelBytesAt(pixels, width, width / 2, middle);
    const Pixel right = PixelBytesAt(pixels, width, width - width / 8 - 3, middle);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.g, 60);
    EXPECT_EQ(left.b, 0);
    // Halfway along, both colours are near 127.5. The tolerance allows for the pixel centre lying
    // slightly off the middle.
    EXPECT_NEAR(centre.r, 128, 8);
    EXPECT_NEAR(centre.g, 128, 8);
    EXPECT_GT(right.g, 200);
    EXPECT_LT(right.r, 60);
    // Above and below the strip, and past its ends: the clear colour.
    for (const Pixel p : {PixelBytesAt(pixels, width, width / 2, middle + height / 4),
                          PixelBytesAt(pixels, width, width / 2, middle - height / 4), PixelBytesAt(pixels, width, 1, middle),
                          PixelBytesAt(pixels, width, width - 2, middle)})
    {
        EXPECT_EQ(p.r, 0);
        EXPECT_EQ(p.g, 0);
        EXPECT_EQ(p.b, 255);
    }
    EXPECT_EQ(device.GetFrameStats().Backend().drawCalls, 1);
}
