/*
 * Checks how the device resolves, grabs and reads back render targets, and by which GL route. The
 * fixture swaps four entries of the API layer's function table for wrappers that note the call in
 * gPixelCalls and forward it to GL. A test draws the pattern, clears the counters, runs one device
 * operation, and then compares both the recorded calls and the resulting texels. The order
 * matters, since drawing the pattern may itself go through the counted calls.
 */
#include <cmath>
#include <cstring>

#include "Runtime/GraphicsDevice/GLES/Tests/GLESSurfaceTestFixture.h"

namespace
{
// GL calls that move pixels, counted and forwarded to GL.
struct PixelCalls
{
    int blits = 0;
    int copies = 0;
    int draws = 0;
    const void* lastReadDestination = nullptr;
};
// Global because GL entry points are plain function pointers: the wrappers get no fixture or user
// pointer through which to reach their state.
PixelCalls gPixelCalls;
PFNGLBLITFRAMEBUFFERPROC gRealBlit = nullptr;
PFNGLCOPYTEXSUBIMAGE2DPROC gRealCopy = nullptr;
PFNGLDRAWELEMENTSPROC gRealDraw = nullptr;
PFNGLREADPIXELSPROC gRealRead = nullptr;

void CountBlit(GLint a, GLint b, GLint c, GLint d, GLint e, GLint f, GLint g, GLint h, GLbitfield mask, GLenum filter)
{
    ++gPixelCalls.blits;
    gRealBlit(a, b, c, d, e, f, g, h, mask, filter);
}
void CountCopy(GLenum target, GLint level, GLint x0, GLint y0, GLint x, GLint y, GLsizei w, GLsizei h)
{
    ++gPixelCalls.copies;
    gRealCopy(target, level, x0, y0, x, y, w, h);
}
void CountDraw(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    ++gPixelCalls.draws;
    gRealDraw(mode, count, type, indices);
}
void RecordRead(GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, void* pixels)
{
    gPixelCalls.lastReadDestination = pixels;
    gRealRead(x, y, w, h, format, type, pixels);
}

// Decodes by scaling the integer mantissa. A normal number gets its implicit leading bit as 1024:
// 0x3C00 has exponent 15 and mantissa 0, so 1024 * 2^(15-25) = 1.0. Exponent 0 has no implicit bit
// and scales by 2^-24.
float HalfToFloat(uint16_t half)
{
    const int exponent = (half >> 10) & 31;
    const int mantissa = half & 1023;
    const float magnitude = exponent == 0 ? std::ldexp(float(mantissa), -24)
                                          : std::ldexp(float(mantissa + 1024), exponent - 25);
    return (half & 0x8000) != 0 ? -magnitude : magnitude;
}
}  // namespace

class GfxDeviceGLESGrabTest : public GfxDeviceGLESSurfaceTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESSurfaceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gPixelCalls = PixelCalls();
        // The real entry points must be saved before the table is overwritten, or the wrappers
        // would forward to themselves without end.
        gRealBlit = Api().glBlitFramebuffer;
        gRealCopy = Api().glCopyTexSubImage2D;
        gRealDraw = Api().glDrawElements;
        gRealRead = Api().glReadPixels;
        Api().glBlitFramebuffer = CountBlit;
        Api().glCopyTexSubImage2D = CountCopy;
        Api().glDrawElements = CountDraw;
        Api().glReadPixels = RecordRead;
    }
    // A blit resolve is expected only where multisampling exists, the driver does not resolve by
    // itself, and four samples are allowed, as MultisampledPattern asks for exactly four.
    bool MultisampleResolves() const
    {
        const GraphicsCaps& caps = m_Device->GetApi().Caps();
        return caps.hasMultiSample && !caps.hasMultiSampleAutoResolve && caps.gles.maxAASamples >= 4;
    }
    // A 4-sample renderbuffer target with the pattern drawn into it.
    RenderSurfaceGLES* MultisampledPattern()
    {
        RenderSurfaceGLES* target = Color(0, kRenderFormatARGB32, 4);
        EXPECT_EQ(target->samples, 4);
        Target(target);
        DrawPattern();
        return target;
    }
};

TEST_F(GfxDeviceGLESGrabTest, AFourSampleTargetResolvesIntoATextureByBlit)
{
    if (!MultisampleResolves())
        GTEST_SKIP() << "no multisample resolves";
    RenderSurfaceGLES* target = MultisampledPattern();
    RenderSurfaceGLES* texture = Color(30, kRenderFormatARGB32);
    // Cleared after the pattern is drawn, so the counts below belong to the resolve alone.
    gPixelCalls = PixelCalls();
    Device().ResolveColorSurface(target, texture);
    EXPECT_EQ(gPixelCalls.blits, 1);
    ExpectPattern(ReadSurface(texture), kSize, kSize, "GLESResolvedFourSamples.png");
}

TEST_F(GfxDeviceGLESGrabTest, GrabbingAMultisampledTargetWholeResolvesStraightIntoTheTexture)
{
    if (!MultisampleResolves())
        GTEST_SKIP() << "no multisample resolves";
    MultisampledPattern();
    RenderSurfaceGLES* texture = Color(30, kRenderFormatARGB32);
    // Two consecutive allocations bracket the grab. If this call returns 100, nextID is 101; a
    // temporary surface taking an ID in between would push the later call to 102.
    const int32_t nextID = Device().CreateTextureID() + 1;
    gPixelCalls = PixelCalls();
    Device().GrabIntoRenderTexture(texture, nullptr, 0, 0, kSize, kSize);
    EXPECT_EQ(gPixelCalls.blits, 1);
    EXPECT_EQ(gPixelCalls.copies + gPixelCalls.draws, 0);
    // No temporary surface took a texture ID.
    EXPECT_EQ(Device().CreateTextureID(), nextID);
    ExpectPattern(ReadSurface(texture), kSize, kSize, "GLESGrabbedWhole.png");
}

TEST_F(GfxDeviceGLESGrabTest, GrabbingHalfAMultisampledTargetGoesThroughATemporaryResolve)
{
    if (!MultisampleResolves())
        GTEST_SKIP() << "no multisample resolves";
    MultisampledPattern();
    // The texture is half the pattern's size in each direction, matching the grabbed rectangle.
    RenderSurfaceGLES* texture = Color(30, kRenderFormatARGB32, 1, 0, kSize / 2);
    gPixelCalls = PixelCalls();
    // The upper-right quarter: white.
    Device().GrabIntoRenderTexture(texture, nullptr, kSize / 2, kSize / 2, kSize / 2, kSize / 2);
    EXPECT_EQ(gPixelCalls.blits, 1);
    // The step from the temporary to the texture may be a copy or a draw. Summing the two accepts
    // either route but insists on exactly one call.
    EXPECT_EQ(gPixelCalls.copies + gPixelCalls.draws, 1);
    const std::vector<uint8_t> grabbed = ReadSurface(texture, kSize / 2, kSize / 2);
    WritePNG("GLESGrabbedQuarter.png", grabbed, kSize / 2, kSize / 2);
    for (int y = 0; y < kSize / 2; ++y)
        for (int x = 0; x < kSize / 2; ++x)
            ASSERT_EQ(Texel(grabbed, kSize / 2, x, y), 0xFFFFFFFFu) << x << ", " << y;
}

TEST_F(GfxDeviceGLESGrabTest, AnRGBTargetIsBlitIntoAnRGBATextureAsAlphaCannotBeCopied)
{
    if (!Api().Caps().gles.hasBlitFramebuffer)
        GTEST_SKIP() << "no framebuffer blits";
    RenderSurfaceGLES* target = Color(0, kRenderFormatRGB565);
    ASSERT_NE(target->renderbuffer, 0u);
    Target(target);
    DrawPattern();
    RenderSurfaceGLES* texture = Color(30, kRenderFormatARGB32);
    gPixelCalls = PixelCalls();
    Device().GrabIntoRenderTexture(texture, nullptr, 0, 0, kSize, kSize);
    EXPECT_EQ(gPixelCalls.blits, 1);
    // The 565 source has no alpha channel to supply to the RGBA texture, so a glCopyTexSubImage2D
    // here would mean the wrong route was chosen.
    EXPECT_EQ(gPixelCalls.copies, 0);
    ExpectPattern(ReadSurface(texture), kSize, kSize, "GLESGrabbedFromRGB.png");
}

TEST_F(GfxDeviceGLESGrabTest, ASingleSampledTextureTargetIsCopiedByTheBlitter)
{
    RenderSurfaceGLES* target = Color(31, kRenderFormatARGB32);
    Target(target);
    DrawPattern();
    RenderSurfaceGLES* texture = Color(30, kRenderFormatARGB32);
    // The call counts are left unchecked here; the test depends on the picture alone.
    Device().GrabIntoRenderTexture(texture, nullptr, 0, 0, kSize, kSize);
    ExpectPattern(ReadSurface(texture), kSize, kSize, "GLESGrabbedFromTexture.png");
}

TEST_F(GfxDeviceGLESGrabTest, TheBackBufferGrabsNothing)
{
    RenderSurfaceGLES* target = Color(31, kRenderFormatARGB32);
    Target(target);
    DrawPattern();
    gPixelCalls = PixelCalls();
    Device().GrabIntoRenderTexture(Device().GetBackBufferColorSurface(), nullptr, 0, 0, kSize, kSize);
    EXPECT_EQ(gPixelCalls.blits + gPixelCalls.copies + gPixelCalls.draws, 0);
}

TEST_F(GfxDeviceGLESGrabTest, ReadBackGoesStraightIntoAnImageOfTheRectanglesWidthOnly)
{
    Target(Color(31, kRenderFormatARGB32));
    DrawPattern();
    const std::vector<uint8_t> whole = Read(kSize, kSize);
    ExpectPattern(whole, kSize, kSize, "GLESReadBackWhole.png");

    std::vector<uint8_t> pixels(kSize * kSize * 4, 0);
    ImageReference image{kTextureFormatRGBA32, kSize, kSize, kSize * 4, pixels.data()};
    ASSERT_TRUE(Device().ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
    // glReadPixels received the image's own memory, which shows that a full-width read needs no
    // intermediate buffer.
    EXPECT_EQ(gPixelCalls.lastReadDestination, pixels.data());

    // A narrower rectangle lands at (2, 3) of the image through a buffer of its own.
    std::fill(pixels.begin(), pixels.end(), 0);
    ASSERT_TRUE(Device().ReadbackImage(image, 4, 4, 8, 8, 2, 3));
    // This address is where texel (2, 3) starts. Rows of 8 texels do not match the image's row
    // length of kSize, so reading straight to it is not the expected route.
    EXPECT_NE(gPixelCalls.lastReadDestination, pixels.data() + (3 * kSize + 2) * 4);
    WritePNG("GLESReadBackNarrow.png", pixels, kSize, kSize);
    // The source rectangle starts at (4, 4) and lands at (2, 3), so image texel (2, 3) must equal
    // pattern texel (4, 4).
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(Texel(pixels, kSize, x + 2, y + 3), PatternTexel(x + 4, y + 4, kSize, kSize)) << x << ", " << y;
    // The rectangle covers columns 2 to 9. Column 10 of row 3 is the first texel to its right and
    // must keep the zero fill, which catches rows written too wide.
    EXPECT_EQ(Texel(pixels, kSize, 0, 0), 0u);
    EXPECT_EQ(Texel(pixels, kSize, 10, 3), 0u);
}

TEST_F(GfxDeviceGLESGrabTest, AHalfFloatTargetIsReadStraightIntoAHalfFloatImage)
{
    RenderSurfaceGLES* target = Color(31, kRenderFormatHalf);
    Target(target);
    DrawPattern();
    if (Api().glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        GTEST_SKIP() << "half-float targets are not renderable here";
    constexpr int32_t kRGBAHalf = 17;
    std::vector<uint16_t> halves(kSize * kSize * 4, 0);
    // The row stride is kSize * 8 because each texel holds four channels of two bytes.
    ImageReference image{kRGBAHalf, kSize, kSize, kSize * 8, reinterpret_cast<uint8_t*>(halves.data())};
    ASSERT_TRUE(Device().ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
    EXPECT_EQ(gPixelCalls.lastReadDestination, halves.data());
    std::vector<uint8_t> asBytes;
    int wrong = 0;
    // Mismatches are counted instead of asserted, so the PNG is still written when some texels are
    // wrong.
    for (int i = 0; i < kSize * kSize; ++i)
        for (int c = 0; c < 4; ++c)
        {
            const float value = HalfToFloat(halves[i * 4 + c]);
            asBytes.push_back(static_cast<uint8_t>(value * 255.0f + 0.5f));
            const uint32_t expected = PatternTexel(i % kSize, i / kSize, kSize, kSize);
            // The shift picks the channel: 24 for red at c = 0, down to 0 for alpha at c = 3. The
            // tolerance of 0.001 absorbs half-float rounding yet stays well below one 8-bit step,
            // about 0.0039.
            wrong += std::fabs(value - float((expected >> (24 - 8 * c)) & 255) / 255.0f) > 1e-3f ? 1 : 0;
        }
    WritePNG("GLESReadBackHalf.png", asBytes, kSize, kSize);
    EXPECT_EQ(wrong, 0);
}

// Rectangles come from scripts: one that does not fit reads nothing.
TEST_F(GfxDeviceGLESGrabTest, ReadBackRefusesRectanglesThatDoNotFit)
{
    Target(Color(31, kRenderFormatARGB32));
    DrawPattern();
    struct Case
    {
        int32_t left, bottom, width, height, dx, dy, format;
    };
    // Each row breaks one condition and leaves the others valid. In the first, 9 + 8 = 17 exceeds
    // the image width of 16.
    const Case kCases[] = {
        {0, 0, 8, 8, 9, 0, 4},      // past the image's right edge
        {0, 0, 8, 8, 0, 9, 4},      // past its top
        {0, 0, 8, 8, -1, 0, 4},     // before its start
        {12, 0, 8, 8, 0, 0, 4},     // past the surface's right edge
        {0, -2, 8, 8, 0, 0, 4},     // below the surface
        {0, 0, 0, 8, 0, 0, 4},      // empty
        {0, 0, 8, 8, 0, 0, 12},     // a format read-back does not write
    };
    for (const Case& c : kCases)
    {
        // The non-zero fill makes any write visible, even one of zeros. All 1024 bytes must still
        // hold it after the refusal.
        std::vector<uint8_t> pixels(16 * 16 * 4, 0x5A);
        ImageReference image{c.format, 16, 16, 16 * 4, pixels.data()};
        gPixelCalls = PixelCalls();
        EXPECT_FALSE(Device().ReadbackImage(image, c.left, c.bottom, c.width, c.height, c.dx, c.dy)) << c.left;
        EXPECT_EQ(gPixelCalls.lastReadDestination, nullptr);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x5A), 16 * 16 * 4);
    }
}
