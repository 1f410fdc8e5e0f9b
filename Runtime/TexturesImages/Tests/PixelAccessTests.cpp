/*
 * Exercises pixel access on Texture2D from the CPU side: writing a whole image, reading blocks and
 * bilinear samples, and reading pixels back through a graphics device that records its requests.
 * The tests build a texture through the fixture, make a call, then compare the return value, the
 * stored bytes, the captured log or the recorded readbacks. The device is shared state: most
 * ReadPixels tests put it inside a frame first and then inspect its readbacks list. The last test
 * needs neither texture nor device and checks the rectangle clipping as plain arithmetic.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/TexturesImages/PixelAccess.h"
#include "Runtime/TexturesImages/Tests/Texture2DTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class PixelAccessTest : public Texture2DTest
{
protected:
    // Some tests below count messages that are logged once, so remembered entries are dropped
    // first; otherwise an earlier test could already have used up a message.
    PixelAccessTest() { ClearLogOnceEntries(); }

    Texture2D* Texture4x4(TextureFormat format = kTexFormatARGB32)
    {
        Texture2D* texture = NewTexture();
        texture->SetName("Pixels");
        // EXPECT rather than ASSERT, because a fatal gtest assertion can't be used in a function
        // that returns a value.
        EXPECT_TRUE(texture->Initialize(4, 4, format, 0, 1, -1, 0));
        return texture;
    }
};

TEST_F(PixelAccessTest, SetPixels32NeedsExactlyOneColourPerPixel)
{
    Texture2D* texture = Texture4x4(kTexFormatRGBA32);
    // 4 x 4 needs 16 colours, so 15 is one short. The call must fail before writing anything,
    // which is why all 16 * 4 = 64 bytes are still zero.
    std::vector<ColorRGBA32> colors(15, ColorRGBA32(1, 2, 3, 4));
    EXPECT_FALSE(texture->SetPixels32(0, colors.data(), 15));
    const uint8_t* bytes = texture->GetSharedData()->GetData();
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 64), std::vector<uint8_t>(64, 0));
    colors.resize(16, ColorRGBA32(1, 2, 3, 4));
    EXPECT_TRUE(texture->SetPixels32(0, colors.data(), 16));
    // The pointer is fetched again because a successful write may replace the shared data, as the
    // next test shows.
    bytes = texture->GetSharedData()->GetData();
    // The last pixel starts at byte 15 * 4 = 60, so bytes 60 and 63 are its red 1 and alpha 4.
    EXPECT_EQ(bytes[60], 1);
    EXPECT_EQ(bytes[63], 4);
    EXPECT_FALSE(texture->SetPixels32(1, colors.data(), 16));  // no image 1
}

TEST_F(PixelAccessTest, SetPixels32LeavesAnUploadInFlightItsPixels)
{
    Texture2D* texture = Texture4x4(kTexFormatRGBA32);
    SharedTextureData* inFlight = texture->GetSharedData();
    // The extra reference plays the part of an upload still using the data. With a second holder,
    // SetPixels32 has to write into a new block and leave this one at zero.
    inFlight->AddRef();
    const std::vector<ColorRGBA32> colors(16, ColorRGBA32(9, 9, 9, 9));
    ASSERT_TRUE(texture->SetPixels32(0, colors.data(), 16));
    EXPECT_NE(texture->GetSharedData(), inFlight);
    EXPECT_EQ(inFlight->GetData()[0], 0);
    // Gives back the reference taken above; the texture has already moved on to its new block.
    ReleaseTextureData(inFlight);
}

TEST_F(PixelAccessTest, GetPixelsChecksReadabilityMipAndImage)
{
    Texture2D* texture = Texture4x4();
    std::vector<ColorRGBA> out(16);
    {
        LogCapture log;
        // The mip index comes before the buffer and the image index after it. The texture has one
        // mip and one image, so index 1 is out of range for both.
        EXPECT_FALSE(texture->GetPixels(0, 0, 2, 2, 1, out.data(), 0));
        EXPECT_TRUE(log.Contains("Invalid mip level", kLogTypeError));
        EXPECT_FALSE(texture->GetPixels(0, 0, 2, 2, 0, out.data(), 1));
        EXPECT_TRUE(log.Contains("GetPixels called on an undefined image (valid values are 0 - 0", kLogTypeError));
    }
    ASSERT_TRUE(texture->GetPixels(1, 1, 2, 2, 0, out.data(), 0));
    EXPECT_EQ(out[0].a, 0.0f);

    // Must follow the successful read above, since every non-empty read after it is refused.
    texture->Apply(false, true);  // no longer readable
    LogCapture log;
    EXPECT_TRUE(texture->GetPixels(0, 0, 0, 4, 0, out.data(), 0));  // empty block: true before any check
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_FALSE(texture->GetPixels(0, 0, 1, 1, 0, out.data(), 0));
    EXPECT_FALSE(texture->GetPixels(0, 0, 1, 1, 0, out.data(), 0));
    // Two refused reads leave one message, because this text is logged once for a texture.
    EXPECT_EQ(log.CountOf("Texture 'Pixels' is not readable, the texture memory can not be accessed from scripts. "
                          "You can make the texture readable in the Texture Import Settings."),
              1u);
}

TEST_F(PixelAccessTest, ReadabilityTextsAreLoggedOncePerTextureAndText)
{
    Texture2D* empty = NewTexture();
    empty->SetName("Empty");
    Texture2D* degenerate = NewTexture();
    degenerate->SetName("Flat");
    // Initialize accepts a width of 0; it is the readability check that turns the texture down.
    ASSERT_TRUE(degenerate->Initialize(0, 4, kTexFormatARGB32, 0, 1, -1, 0));
    // Same name as the first texture, hence the same text. Two messages are still expected, so the
    // text alone can't decide whether something was already logged.
    Texture2D* other = NewTexture();
    other->SetName("Empty");
    LogCapture log;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(empty->CheckReadableForScripts());
        EXPECT_FALSE(degenerate->CheckReadableForScripts());
        EXPECT_FALSE(other->CheckReadableForScripts());
    }
    EXPECT_EQ(log.CountOf("Texture 'Empty' has no data"), 2u);  // one per texture
    EXPECT_EQ(log.CountOf("Texture 'Flat' is degenerate (dimensions 0x4)"), 1u);
    // Nine refused checks, three textures in three rounds, come down to three messages.
    EXPECT_EQ(log.Count(), 3u);
}

TEST_F(PixelAccessTest, GetPixelBilinearAnswersWhiteOnErrors)
{
    Texture2D* texture = Texture4x4(kTexFormatRGBA32);
    LogCapture log;
    const ColorRGBA white = texture->GetPixelBilinear(1, 0.5f, 0.5f);
    EXPECT_TRUE(log.Contains("GetPixelBilinear called on an undefined image (valid values are 0 - 0", kLogTypeError));
    EXPECT_EQ(white.r, 1.0f);
    EXPECT_EQ(white.a, 1.0f);
    // A valid image gives the untouched texture's alpha of 0, so the opaque white above comes from
    // the error path and not from the pixels.
    EXPECT_EQ(texture->GetPixelBilinear(0, 0.5f, 0.5f).a, 0.0f);
}

TEST_F(PixelAccessTest, ReadPixelsRefusesBadArgumentsWithTheirTexts)
{
    Texture2D* texture = Texture4x4();
    // Keeps the message about reading outside a frame out of the log, so that each case can expect
    // exactly one entry.
    device.SetInsideFrame(true);
    struct Case
    {
        int32_t image, sourceX, width, destinationX;
        const char* message;
    };
    // The destination columns are 0 to 3, so 4 is just past the end and -1 just before the start.
    // The other two cases fail on a negative width and on an image that does not exist.
    const Case kCases[] = {
        {0, 0, 4, 4, "Trying to read pixels out of bounds"},
        {0, 0, 4, -1, "Trying to read pixels out of bounds"},
        {0, 0, -1, 0, "Negative read pixels rectangle width|height"},
        {3, 0, 4, 0, "ReadPixels called on undefined image 3 (valid values are 0 - 0"},
    };
    for (const Case& c : kCases)
    {
        LogCapture log;
        texture->ReadPixels(c.image, c.sourceX, 0, c.width, 4, c.destinationX, 0, false, false);
        EXPECT_TRUE(log.Contains(c.message, kLogTypeError)) << c.message;
        EXPECT_EQ(log.Count(), 1u) << c.message;
    }
    EXPECT_TRUE(device.readbacks.empty());

    // RGBA32 has four bytes per pixel like ARGB32 but is not among the accepted formats, so
    // nothing is read.
    Texture2D* rgba = Texture4x4(kTexFormatRGBA32);
    LogCapture log;
    rgba->ReadPixels(0, 0, 0, 4, 4, 0, 0, false, false);
    EXPECT_TRUE(log.Contains("Unsupported texture format for ReadPixels - needs to be ARGB32, RGB24, RGBAFloat or RGBAHalf",
                             kLogTypeError));
    EXPECT_TRUE(device.readbacks.empty());
}

TEST_F(PixelAccessTest, ReadPixelsOutsideAFrameFromTheBackBufferWarnsAndReads)
{
    Texture2D* texture = Texture4x4();
    LogCapture log;
    // The device was not put inside a frame. The message has error type, yet the read goes ahead
    // and one readback is recorded.
    texture->ReadPixels(0, 0, 0, 4, 4, 0, 0, false, false);
    EXPECT_TRUE(log.Contains("ReadPixels was called to read pixels from system frame buffer, while not inside drawing frame.",
                             kLogTypeError));
    EXPECT_EQ(device.readbacks.size(), 1u);
}

TEST_F(PixelAccessTest, ReadPixelsClipsTheSourceAndTheDestination)
{
    device.SetInsideFrame(true);
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->Initialize(64, 8, kTexFormatARGB32, 0, 1, -1, 0));
    texture->ReadPixels(0, -10, 0, 50, 8, 0, 0, false, false);
    ASSERT_EQ(device.readbacks.size(), 1u);
    // Ten of the 50 columns lie left of the source's edge, so the read starts at 0 with 50 - 10 =
    // 40 columns.
    EXPECT_EQ(device.readbacks[0].left, 0);
    EXPECT_EQ(device.readbacks[0].width, 40);
    // From destination x 30 only 34 columns remain in the texture.
    texture->ReadPixels(0, 5, 2, 50, 20, 30, 1, false, false);
    ASSERT_EQ(device.readbacks.size(), 2u);
    EXPECT_EQ(device.readbacks[1].width, 34);
    // Writing starts at row 1 of 8, so the 20 requested rows shrink to 7.
    EXPECT_EQ(device.readbacks[1].height, 7);
    EXPECT_EQ(device.readbacks[1].destinationX, 30);
}

TEST_F(PixelAccessTest, ReadPixelsFlipsTheWrittenRectangle)
{
    device.SetInsideFrame(true);
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->Initialize(4, 4, kTexFormatARGB32, 0, 1, -1, 0));
    texture->ReadPixels(0, 10, 20, 2, 3, 1, 1, true, false);
    // The device's RGBA32 pattern (x, y, 7, 255) of target pixel (x, y) lands in ARGB32 bytes as
    // (255, x, y, 7); the three written rows 1-3 are then flipped.
    const uint8_t* bytes = texture->GetSharedData()->GetData();
    auto at = [&](int x, int y) { return std::vector<uint8_t>(bytes + (y * 4 + x) * 4, bytes + (y * 4 + x) * 4 + 4); };
    // Row 1 receives what was read into row 3, which is source row 20 + 2 = 22; the column is
    // unchanged, so x stays 10.
    EXPECT_EQ(at(1, 1), (std::vector<uint8_t>{255, 10, 22, 7}));
    EXPECT_EQ(at(2, 3), (std::vector<uint8_t>{255, 11, 20, 7}));
    // Column 0 is outside the written rectangle, and neither the read nor the flip may touch it.
    EXPECT_EQ(at(0, 1), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(PixelAccessTest, Alpha8IsReadOnlyOnMobileRenderers)
{
    struct Case
    {
        int32_t renderer;
        bool reads;
    };
    const Case kCases[] = {{kGfxRendererOpenGLES20, true}, {kGfxRendererOpenGLES3x, true}, {kGfxRendererMetal, true},
                           {kGfxRendererOpenGLCore, false}};
    for (const Case& c : kCases)
    {
        TextureUploadDevice rendererDevice(c.renderer);
        rendererDevice.SetInsideFrame(true);
        SetGfxDevice(&rendererDevice);
        Texture2D* texture = NewTexture();
        ASSERT_TRUE(texture->Initialize(4, 4, kTexFormatAlpha8, 0, 1, -1, 0));
        LogCapture log;
        texture->ReadPixels(0, 0, 0, 4, 4, 0, 0, false, false);
        EXPECT_EQ(rendererDevice.readbacks.size(), c.reads ? 1u : 0u) << c.renderer;
        EXPECT_EQ(log.Count(), c.reads ? 0u : 1u) << c.renderer;
        // The texture is deleted while its own device is still installed, and its entry is taken
        // off the list so that no dangling pointer stays there. The fixture's device is put back
        // before rendererDevice goes out of scope.
        DeleteObject(texture);
        textures.pop_back();
        SetGfxDevice(&device);
    }
}

TEST(PixelRectangles, GrabsAreCutToWhatRemainsPastTheirStart)
{
    struct Case
    {
        int32_t x, y, width, height;
        int32_t ex, ey, ew, eh;
        bool any;
    };
    // A width of 100 from -10 ends at 90 and is cut to 64. Starting at 70, past the edge, the
    // width becomes 0 rather than negative and x stays as given. INT_MIN has no positive
    // counterpart in an int, yet must still give x 0 and width 0.
    const Case kCases[] = {
        {-10, 0, 100, 50, 0, 0, 64, 50, true},
        // Starting inside, the grab must stop at the texture's edge, not 64 pixels later.
        {10, 5, 64, 64, 10, 5, 54, 59, true},
        {70, 0, 10, 10, 70, 0, 0, 10, false},
        {INT_MIN, 0, 10, 10, 0, 0, 0, 10, false},
    };
    for (const Case& c : kCases)
    {
        // Copies, because the call rewrites all four values in place and returns whether any area
        // is left.
        int32_t x = c.x, y = c.y, w = c.width, h = c.height;
        EXPECT_EQ(ClipGrabRectangle(x, y, w, h, 64, 64), c.any) << c.x << "," << c.y;
        EXPECT_EQ(x, c.ex);
        EXPECT_EQ(y, c.ey);
        EXPECT_EQ(w, c.ew);
        EXPECT_EQ(h, c.eh);
    }
}
}  // namespace
