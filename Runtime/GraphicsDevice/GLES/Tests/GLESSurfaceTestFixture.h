/*
 * Extends the device fixture with helpers that create render surfaces, draw a known pattern into
 * them and read the pixels back for comparison. Texels are handled as 32-bit numbers with red in
 * the highest byte, and rows run from the bottom up, as GL reads them. A typical test creates a
 * surface, makes it the target, draws the pattern and passes the result of a read to the pattern
 * check. Surfaces made through the helpers belong to the fixture and are destroyed in TearDown.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/GraphicsDevice/GLES/FramebufferManagerGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Tests/Support/LogCapture.h"

// A device with a texture-ID map, render surfaces made through the device, and a 16 x 16
// pattern texture (quadrants red, green, blue and white, bottom row first) to draw with.
class GfxDeviceGLESSurfaceTest : public GfxDeviceGLESTest
{
protected:
    // The pattern, the default surface size and the default read size all share this value, so a
    // full blit maps one texel to one pixel.
    static constexpr int kSize = 16;
    static constexpr int32_t kPatternID = 900;
    static constexpr int32_t kRenderFormatARGB32 = 0;
    static constexpr int32_t kRenderFormatHalf = 2;
    static constexpr int32_t kRenderFormatRGB565 = 4;
    static constexpr int32_t kTextureFormatRGBA32 = 4;

    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // check the code below would go on to use a null device.
        if (IsSkipped() || HasFatalFailure())
            return;
        CreateTextureIDMap();
        const std::vector<uint8_t> pattern = Pattern(kSize, kSize);
        Device().UploadTexture2D(kPatternID, 2, pattern.data(), pattern.size(), kSize, kSize, kTextureFormatRGBA32, 1,
                                 0, 0, 0);
        // Drops what device creation and the upload logged, so that a test sees only its own
        // messages.
        m_Log.Clear();
    }
    void TearDown() override
    {
        // The device is null after a skipped or failed SetUp, and then neither the map nor the
        // pattern exists. Otherwise the order matters: surfaces go while the device is alive,
        // texture records before the ID map, and the device last, in the base TearDown.
        if (m_Device != nullptr)
        {
            for (RenderSurface*& surface : m_Surfaces)
                Device().DestroyRenderSurface(surface);
            ForgetAllTextureRecordsGLES();
            DestroyTextureIDMap();
        }
        GfxDeviceGLESTest::TearDown();
    }

    // At 16 x 16, texel (8, 3) lies right of the middle and in the lower half, so it is green,
    // 0x00FF00FF. The lowest byte is alpha, which is opaque in each quadrant.
    static uint32_t PatternTexel(int x, int y, int width, int height)
    {
        const bool right = x >= width / 2;
        const bool top = y >= height / 2;
        if (!top)
            return right ? 0x00FF00FFu : 0xFF0000FFu;
        return right ? 0xFFFFFFFFu : 0x0000FFFFu;
    }
    static std::vector<uint8_t> Pattern(int width, int height)
    {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const uint32_t texel = PatternTexel(x, y, width, height);
                // Shifting from the top byte down writes red, green, blue and alpha in that order,
                // whatever the byte order of the machine.
                for (int shift = 24; shift >= 0; shift -= 8)
                    rgba.push_back(static_cast<uint8_t>(texel >> shift));
            }
        return rgba;
    }
    // The inverse of the packing in Pattern. With a width of 16, texel (3, 2) starts at byte (2 *
    // 16 + 3) * 4 = 140. The coordinates are not checked against the size of the data.
    static uint32_t Texel(const std::vector<uint8_t>& rgba, int width, int x, int y)
    {
        const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    }

    RenderSurfaceGLES* Color(int32_t textureID, int32_t renderFormat, int32_t samples = 1, uint32_t flags = 0,
                             int size = kSize)
    {
        RenderSurface* surface =
            Device().CreateRenderColorSurface(textureID, size, size, samples, 1, 2, renderFormat, flags);
        // The list owns the surface from here on, so a test that destroys one itself must also
        // take it out of the list.
        m_Surfaces.push_back(surface);
        return static_cast<RenderSurfaceGLES*>(surface);
    }
    // The optional arguments come in a different order than in Color: flags first, then samples.
    RenderSurfaceGLES* Depth(int32_t textureID, int32_t depthFormat, uint32_t flags = 0, int32_t samples = 1)
    {
        RenderSurface* surface = Device().CreateRenderDepthSurface(textureID, kSize, kSize, samples, 2, depthFormat, flags);
        m_Surfaces.push_back(surface);
        return static_cast<RenderSurfaceGLES*>(surface);
    }
    void Target(RenderSurface* color, RenderSurface* depth = nullptr, uint32_t flags = 0)
    {
        RenderTargetSetup setup;
        setup.color[0] = color;
        setup.colorCount = 1;
        setup.depth = depth;
        setup.flags = flags;
        Device().SetRenderTargets(setup);
    }
    void DrawPattern()
    {
        const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        Device().BlitTexture(kPatternID, whole);
    }
    // The current target's lower-left size x size pixels through ReadbackImage.
    std::vector<uint8_t> Read(int width, int height)
    {
        // The filler 0x5A matches none of the four pattern colours, so pixels that the readback
        // leaves unwritten show up as wrong.
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0x5A);
        ImageReference image{kTextureFormatRGBA32, width, height, width * 4, pixels.data()};
        EXPECT_TRUE(Device().ReadbackImage(image, 0, 0, width, height, 0, 0));
        return pixels;
    }
    // Reads a render texture by making it the target.
    std::vector<uint8_t> ReadSurface(RenderSurface* surface, int width = kSize, int height = kSize)
    {
        // The surface stays the current target afterwards, without a depth surface; a test that
        // goes on drawing elsewhere has to set its target again.
        Target(surface);
        return Read(width, height);
    }
    void ExpectPattern(const std::vector<uint8_t>& rgba, int width, int height, const std::string& png)
    {
        // The image is written before the comparison, so it is there to look at when the check
        // fails. Mismatches are summed into one count, which gives a single failure instead of up
        // to 256.
        WritePNG(png, rgba, width, height);
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                wrong += Texel(rgba, width, x, y) != PatternTexel(x, y, width, height) ? 1 : 0;
        EXPECT_EQ(wrong, 0) << png;
    }

    LogCapture m_Log;
    std::vector<RenderSurface*> m_Surfaces;
};
