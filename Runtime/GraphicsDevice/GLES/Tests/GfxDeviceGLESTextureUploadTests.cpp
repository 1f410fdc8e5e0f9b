/*
 * Uploads small textures in many formats and compares what GL then holds with four known colours.
 * FormatCases gives those colours in each format's layout, and Sampled works out what a shader
 * should see of them. 2D textures are checked by drawing them into a render texture, cube faces
 * and volume slices by attaching them to a framebuffer. Other tests call UploadTexture directly
 * with hard sizes and formats, or follow a texture ID through binding, registration and deletion.
 * Tests that touch GL bindings behind the device end with ResetState.
 */
#include <cstring>

#include "Runtime/GraphicsDevice/GLES/Tests/GLESSurfaceTestFixture.h"
#include "Runtime/GraphicsDevice/GLES/TextureUploadGLES.h"

namespace
{
// Four texels: red, green, blue, and white with alpha 0.
constexpr uint8_t kColors[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 0}};

// The channels a format stores, which decide the values Sampled fills in for the rest.
enum Channels
{
    kA,
    kR,
    kRG,
    kRGB,
    kRGBA
};

// What GL samples from a texel of the given channels: missing colour 0, missing alpha 1, an
// alpha-only texture black.
uint32_t Sampled(const uint8_t color[4], Channels channels)
{
    // The result has red in the top byte and alpha in the lowest, the order Texel results are
    // compared in. Blue in a red-green format gives 0x000000FF, and white with alpha 0 in an RGB
    // format gives 0xFFFFFFFF, as its alpha is not stored.
    const uint32_t r = color[0], g = color[1], b = color[2], a = color[3];
    switch (channels)
    {
    case kA: return a;
    case kR: return (r << 24) | 0xFF;
    case kRG: return (r << 24) | (g << 16) | 0xFF;
    case kRGB: return (r << 24) | (g << 16) | (b << 8) | 0xFF;
    case kRGBA: return (r << 24) | (g << 16) | (b << 8) | a;
    }
    // Reached just for a value outside the enum; each enumerator returns above.
    return 0;
}

// Copies the values as they lie in memory, so 16-bit texels come out in the machine's byte order:
// on a little-endian one 0xF800 becomes 00 F8.
template <typename T>
std::vector<uint8_t> Bytes(std::initializer_list<T> values)
{
    std::vector<uint8_t> bytes(values.size() * sizeof(T));
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

struct FormatCase
{
    // The number the device knows the format by; it is also the index into supportsTextureFormat.
    int32_t format;
    Channels channels;
    std::vector<uint8_t> texels;  // kColors in the format's layout
};

// The row for format 4 must stay first, because later tests take FormatCases()[0] and upload it as
// format 4. Each row holds exactly four texels, from which the cube and volume test works out the
// texel size.
std::vector<FormatCase> FormatCases()
{
    // 1.0 as a 16-bit half float.
    const uint16_t one = 0x3C00;
    // The rows differ in channel order and packing. Red is 255, 0, 0, 255 in format 4, has its
    // alpha moved to the front in format 5 (255, 255, 0, 0), and is 0xF00F in format 13 but 0xFF00
    // in format 2. Formats with fewer channels keep the matching part of each colour, so the red
    // channel alone reads 1, 0, 0, 1.
    return {
        {4, kRGBA, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0}},
        {5, kRGBA, {255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 255, 255, 255}},
        {14, kRGBA, {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 0}},
        {3, kRGB, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}},
        {8, kRGB, {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}},
        {7, kRGB, Bytes<uint16_t>({0xF800, 0x07E0, 0x001F, 0xFFFF})},
        {13, kRGBA, Bytes<uint16_t>({0xF00F, 0x0F0F, 0x00FF, 0xFFF0})},
        {2, kRGBA, Bytes<uint16_t>({0xFF00, 0xF0F0, 0xF00F, 0x0FFF})},
        {1, kA, {255, 255, 255, 0}},
        // A 16-bit single channel the device swizzles into alpha, as the 8-bit alpha format.
        {9, kA, Bytes<uint16_t>({0xFFFF, 0xFFFF, 0xFFFF, 0})},
        {15, kR, Bytes<uint16_t>({one, 0, 0, one})},
        {16, kRG, Bytes<uint16_t>({one, 0, 0, one, 0, 0, one, one})},
        {17, kRGBA, Bytes<uint16_t>({one, 0, 0, one, 0, one, 0, one, 0, 0, one, one, one, one, one, 0})},
        {18, kR, Bytes<float>({1, 0, 0, 1})},
        {19, kRG, Bytes<float>({1, 0, 0, 1, 0, 0, 1, 1})},
        {20, kRGBA, Bytes<float>({1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0})},
        {6, kRGBA, Bytes<float>({1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 1, 1})},
    };
}

// A texture's face or layer read through a framebuffer of its own.
std::vector<uint8_t> ReadAttached(ApiLayerGLES& api, GLuint texture, GLenum target, int level, int layer, int size)
{
    // The layer matters for 3D textures alone, which need the layered attach call; a cube face is
    // picked by the target. The level must be square, as size serves for both sides.
    GLuint framebuffer = 0;
    api.glGenFramebuffers(1, &framebuffer);
    api.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (target == GL_TEXTURE_3D)
        glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texture, level, layer);
    else
        api.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, texture, level);
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    api.glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The read binding is set to 0, not to what it was before, and the device is not told. Callers
    // therefore reset the state when they are done.
    api.glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    api.glDeleteFramebuffers(1, &framebuffer);
    return rgba;
}
}  // namespace

class GfxDeviceGLESTextureUploadTest : public GfxDeviceGLESSurfaceTest
{
protected:
    bool Uploadable(int32_t format) const
    {
        // A format can be tested if GL takes it as it is or if GetUploadFormat names another one
        // to convert to. Getting the same number back for an unsupported format means there is no
        // substitute.
        const GraphicsCaps& caps = m_Device->GetApi().Caps();
        return caps.supportsTextureFormat[format] || GetUploadFormat(caps, format) != format;
    }
    // Draws the texture over a 2 x 2 RGBA8 render texture and reads it back.
    std::vector<uint8_t> DrawTexture(int32_t textureID)
    {
        // Point sampling on a target of the texture's own size makes each pixel show exactly one
        // texel, with no blending between neighbours.
        GfxTextureParams point;
        point.filterMode = 0;
        point.wrapMode = 1;
        Device().SetTextureParams(textureID, 2, point);
        // The offset of 1000 keeps the render texture's ID apart from the IDs of the uploaded
        // textures.
        RenderSurfaceGLES* target = Color(textureID + 1000, kRenderFormatARGB32, 1, 0, 2);
        Target(target);
        // Half grey matches none of the expected colours, whose channels are 0 or 255, so a blit
        // that draws nothing is noticed.
        Device().Clear(kGfxClearColor, ColorRGBAf{0.5f, 0.5f, 0.5f, 0.5f}, 1.0f, 0);
        const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        Device().BlitTexture(textureID, whole);
        return Read(2, 2);
    }
};

TEST_F(GfxDeviceGLESTextureUploadTest, EachUncompressedFormatUploadsAs2DAndSamplesAsWritten)
{
    // Collects 16 bytes per format. A row of two pixels takes 8 bytes, so the size divided by 8 is
    // the height of the picture written at the end.
    std::vector<uint8_t> strip;
    int32_t textureID = 100;
    for (const FormatCase& c : FormatCases())
    {
        // Counted up before the skip, so a format keeps its ID whether or not earlier ones could
        // be uploaded.
        ++textureID;
        if (!Uploadable(c.format))
            continue;
        Device().UploadTexture2D(textureID, 2, c.texels.data(), c.texels.size(), 2, 2, c.format, 1, 0, 0, 0);
        const std::vector<uint8_t> drawn = DrawTexture(textureID);
        strip.insert(strip.end(), drawn.begin(), drawn.end());
        // Texel t lies in column t % 2 and row t / 2, both in the uploaded data and in the pixels
        // read back.
        for (int texel = 0; texel < 4; ++texel)
            EXPECT_EQ(Texel(drawn, 2, texel % 2, texel / 2), Sampled(kColors[texel], c.channels))
                << "format " << c.format << " texel " << texel;
    }
    // One 2 x 2 block per format, stacked upwards in table order.
    WritePNG("GLESUploadedFormats.png", strip, 2, static_cast<int>(strip.size() / 8));
}

// Faces are taken a stride apart (here with 16 bytes of padding between them); each face and
// slice gets its own colour, converted where the format needs it.
TEST_F(GfxDeviceGLESTextureUploadTest, CubeFacesAndVolumeSlicesUploadAStrideApartAndReadBack)
{
    // Each of these needs a row in FormatCases, because the search result below is dereferenced
    // without a check.
    const int32_t formats[] = {4, 5, 3, 7, 13};
    int32_t textureID = 200;
    const std::vector<FormatCase> cases = FormatCases();
    for (int32_t format : formats)
    {
        const FormatCase& c = *std::find_if(cases.begin(), cases.end(), [&](const FormatCase& f) { return f.format == format; });
        // Texel t of face f is colour (t + f) % 4; a 2 x 2 level then a 1 x 1 level.
        const size_t texelBytes = c.texels.size() / 4;
        // Five texels make up the two levels, 4 + 1, and 16 bytes of padding follow: 36 bytes for
        // format 4, 31 for the three-byte format 3. Rows are packed tightly, so in format 3 they
        // are 6 bytes long and not a multiple of 4.
        const size_t stride = texelBytes * 5 + 16;
        // The padding holds 0xEE, so a face read from the wrong offset shows up as a wrong colour.
        std::vector<uint8_t> cube(stride * 6, 0xEE);
        for (int face = 0; face < 6; ++face)
            for (int t = 0; t < 5; ++t)
                std::memcpy(cube.data() + face * stride + t * texelBytes, c.texels.data() + ((t + face) % 4) * texelBytes,
                            texelBytes);
        ++textureID;
        Device().UploadTextureCube(textureID, cube.data(), cube.size(), stride, 2, format, 2, 0, 0);
        const GLuint texture = GLTextureOfID(textureID);
        for (int face = 0; face < 6; ++face)
        {
            // Both levels are read, as the second lies directly behind the first within its face.
            // It is texel 4, whose colour (4 + face) % 4 is the same as face % 4.
            const std::vector<uint8_t> level0 = ReadAttached(Api(), texture, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, 0, 2);
            const std::vector<uint8_t> level1 = ReadAttached(Api(), texture, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 1, 0, 1);
            for (int t = 0; t < 4; ++t)
                EXPECT_EQ(Texel(level0, 2, t % 2, t / 2), Sampled(kColors[(t + face) % 4], c.channels))
                    << "format " << format << " face " << face;
            EXPECT_EQ(Texel(level1, 1, 0, 0), Sampled(kColors[face % 4], c.channels)) << "format " << format;
        }

        // Two 2 x 2 slices: slice s holds colours shifted by s.
        std::vector<uint8_t> volume(texelBytes * 8);
        // t / 4 is the slice and t % 4 the texel in it: t = 5 is texel 1 of slice 1 and gets
        // colour 2, blue. The shift makes swapped or repeated slices visible.
        for (int t = 0; t < 8; ++t)
            std::memcpy(volume.data() + t * texelBytes, c.texels.data() + ((t % 4 + t / 4) % 4) * texelBytes, texelBytes);
        ++textureID;
        Device().UploadTexture3D(textureID, volume.data(), volume.size(), 2, 2, 2, format, 1, 0);
        for (int slice = 0; slice < 2; ++slice)
        {
            const std::vector<uint8_t> read = ReadAttached(Api(), GLTextureOfID(textureID), GL_TEXTURE_3D, 0, slice, 2);
            // One picture is enough, so the slice is written for a single format.
            if (format == 4 && slice == 1)
                WritePNG("GLESUploadedVolumeSlice.png", read, 2, 2);
            for (int t = 0; t < 4; ++t)
                EXPECT_EQ(Texel(read, 2, t % 2, t / 2), Sampled(kColors[(t + slice) % 4], c.channels))
                    << "format " << format << " slice " << slice;
        }
    }
    Api().ResetState(Device().GetContexts());
}

TEST_F(GfxDeviceGLESTextureUploadTest, FormatsGLLacksFallBackToTheirNearestForm)
{
    // A copy, so the flags can be switched below without changing what the device itself believes.
    // The first checks use the driver's real caps.
    GraphicsCaps caps = Api().Caps();
    EXPECT_EQ(GetUploadFormat(caps, 2), 13);
    EXPECT_EQ(GetUploadFormat(caps, 5), 4);
    EXPECT_EQ(GetUploadFormat(caps, 8), 3);
    EXPECT_EQ(GetUploadFormat(caps, 4), 4);
    caps.supportsTextureFormat[30] = false;
    EXPECT_EQ(GetUploadFormat(caps, 30), 4);
    // Format 6 prefers the float format 20, which keeps its range, and drops to the 8-bit format 4
    // just when 20 is missing as well.
    caps.supportsTextureFormat[6] = false;
    caps.supportsTextureFormat[20] = false;
    EXPECT_EQ(GetUploadFormat(caps, 6), 4);
    caps.supportsTextureFormat[20] = true;
    EXPECT_EQ(GetUploadFormat(caps, 6), 20);
    // Without swizzling, the alpha format depends on GL having alpha textures: it becomes format 4
    // if not and stays format 1 if so.
    caps.gles.textureSwizzleMode = 0;
    caps.gles.hasAlphaTextureFormat = false;
    EXPECT_EQ(GetUploadFormat(caps, 1), 4);
    caps.gles.hasAlphaTextureFormat = true;
    EXPECT_EQ(GetUploadFormat(caps, 1), 1);
}

// Mesa has no PVRTC and this build no decoder for it: the texture becomes RGBA32 of a
// placeholder colour, with the format family's warning and one error however many levels.
TEST_F(GfxDeviceGLESTextureUploadTest, PVRTCIsDecompressedWithAWarningAndUploadedAsRGBA32)
{
    // Decompression happens just where the driver lacks the format, so with support for it the
    // rest would test nothing.
    ASSERT_FALSE(Api().Caps().supportsTextureFormat[30]);
    constexpr int32_t kPVRTC2 = 30;
    // 8 x 8 and 4 x 4 levels, each stored at PVRTC's smallest size (16 x 8 at 2 bits).
    std::vector<uint8_t> data(32 + 32, 0x11);
    TextureUploadGLES upload;
    upload.texture = Api().GenTexture();
    upload.format = kPVRTC2;
    upload.data = data.data();
    upload.dataSize = data.size();
    upload.width = 8;
    upload.height = 8;
    upload.mipCount = 2;
    // The texture is bound before UploadTexture is called, here and in the next test.
    Api().ActiveTextureAndBind(0, upload.texture, 2);
    // The result counts the bytes of the converted levels, 256 + 64 = 320, not the 64 bytes of
    // compressed input.
    EXPECT_EQ(UploadTexture(Api(), upload), size_t(8 * 8 * 4 + 4 * 4 * 4));
    EXPECT_NE(m_Log.ConsoleText().find("WARNING: PVRTC texture format is not supported, decompressing texture\n"),
              std::string::npos);
    // Two levels fail to decode, yet the error is logged once.
    EXPECT_EQ(m_Log.CountOf("Texture format 30 could not be decompressed; uploading a placeholder colour"), 1u);
    const std::vector<uint8_t> read = ReadAttached(Api(), upload.texture, GL_TEXTURE_2D, 0, 0, 8);
    // Opaque magenta, with red in the top byte.
    EXPECT_EQ(Texel(read, 8, 3, 5), 0xFF00FFFFu);
    Api().DeleteTexture(upload.texture);
    Api().ResetState(Device().GetContexts());
}

// Sizes, mip counts and strides come from asset files: the walk stops where the data ends.
TEST_F(GfxDeviceGLESTextureUploadTest, UploadsNeverReadPastTheirDataAndRefuseUnknownFormats)
{
    struct Case
    {
        int32_t dimension, format, width, height, mipCount;
        // expected is the number of bytes UploadTexture reports as uploaded; 0 means that nothing
        // was.
        size_t dataSize, faceStride, expected;
        bool logged;
        const char* why;
    };
    // An 8 x 8 RGBA level takes 256 bytes and the next ones 64, 16 and 4. With 320 bytes the walk
    // stops after two levels, and with 255 before the first. Asking for 40 levels ends quietly at
    // the 1 x 1 level, 340 bytes in all. A 4 x 4 cube face takes 64 bytes, so 192 bytes give three
    // faces; a zero stride gives one.
    const Case kCases[] = {
        {2, 4, 8, 8, 4, 8 * 8 * 4 + 4 * 4 * 4, 0, 8 * 8 * 4 + 4 * 4 * 4, true, "two of four levels"},
        {2, 4, 8, 8, 1, 8 * 8 * 4 - 1, 0, 0, true, "not even the first level"},
        {2, 4, 8, 8, 40, 8 * 8 * 4 * 2, 0, 8 * 8 * 4 + 4 * 4 * 4 + 2 * 2 * 4 + 4, false, "mip count past the chain"},
        {4, 4, 4, 4, 1, 64 * 3, 64, 64 * 3, true, "faces past the data"},
        {4, 4, 4, 4, 1, 64 * 6, 0, 64, true, "a zero stride"},
        {2, 99, 4, 4, 1, 4096, 0, 0, true, "a format outside the tables"},
        {2, 21, 4, 4, 1, 4096, 0, 0, true, "a format without a GL form"},
        {2, 4, -4, 4, 1, 4096, 0, 0, true, "a negative width"},
    };
    // Larger than each dataSize in the table, so it is the declared size that has to stop the
    // upload, not the end of the buffer.
    std::vector<uint8_t> data(8192, 0x7F);
    for (const Case& c : kCases)
    {
        // Cleared for each row, since Count below must cover this upload alone: one message even
        // when several levels or faces are missing.
        m_Log.Clear();
        TextureUploadGLES upload;
        upload.texture = Api().GenTexture();
        upload.dimension = c.dimension;
        upload.format = c.format;
        upload.data = data.data();
        upload.dataSize = c.dataSize;
        upload.faceStride = c.faceStride;
        upload.width = c.width;
        upload.height = c.height;
        upload.mipCount = c.mipCount;
        Api().ActiveTextureAndBind(0, upload.texture, c.dimension);
        EXPECT_EQ(UploadTexture(Api(), upload), c.expected) << c.why;
        EXPECT_EQ(m_Log.Count(), c.logged ? 1u : 0u) << c.why;
        Api().DeleteTexture(upload.texture);
    }
    Api().ResetState(Device().GetContexts());
}

TEST_F(GfxDeviceGLESTextureUploadTest, AnUnknownIDBindsNoTextureAs2D)
{
    // Copied because the table is a temporary that is gone after this statement.
    const std::vector<uint8_t> texels = FormatCases()[0].texels;
    Device().UploadTexture2D(300, 2, texels.data(), texels.size(), 2, 2, 4, 1, 0, 0, 0);
    // A real texture is bound first, so the 0 read at the end proves that the unknown ID replaced
    // it and did not just leave an empty unit alone.
    const GfxTextureBinding known{2, 0, 300};
    Device().SetTextures(0, 1, &known);
    GLint bound = 0;
    Api().glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), GLTextureOfID(300));
    const GfxTextureBinding unknown{2, 0, 12345};
    Device().SetTextures(0, 1, &unknown);
    Api().glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(GfxDeviceGLESTextureUploadTest, ParametersOfANewIDCreateItsTextureAndTrilinearWithoutMipsIsBilinear)
{
    GfxTextureParams trilinear;
    trilinear.filterMode = 2;
    trilinear.hasMipMaps = false;
    // The ID has no texture yet, so setting its parameters has to create and register one.
    Device().SetTextureParams(301, 2, trilinear);
    const GLuint texture = GLTextureOfID(301);
    ASSERT_NE(texture, 0u);
    GLint minFilter = 0, magFilter = 0;
    Api().glBindTexture(GL_TEXTURE_2D, texture);
    Api().glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    Api().glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    // A mipmap filter would leave a texture that has no mip chain incomplete, so the minifying
    // filter drops to plain linear.
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
    Api().ResetState(Device().GetContexts());
}

TEST_F(GfxDeviceGLESTextureUploadTest, UnregisteringANativeTextureKeepsItsGLTexture)
{
    // The test makes this texture and still owns it after unregistering, so it deletes it itself
    // at the end.
    GLuint texture = Api().GenTexture();
    Device().RegisterNativeTexture(302, texture, 2);
    // The native pointer is the GL texture name widened to a pointer, not an address to read from;
    // an ID that is not registered gives null.
    EXPECT_EQ(Device().GetNativeTexturePointer(302), reinterpret_cast<void*>(static_cast<uintptr_t>(texture)));
    Device().UnregisterNativeTexture(302);
    EXPECT_EQ(Device().GetNativeTexturePointer(302), nullptr);
    Api().glBindTexture(GL_TEXTURE_2D, texture);
    EXPECT_TRUE(glIsTexture(texture));
    Api().DeleteTexture(texture);
    Api().ResetState(Device().GetContexts());
}

TEST_F(GfxDeviceGLESTextureUploadTest, DeletingATextureBoundOnTwoUnitsForgetsItOnBoth)
{
    const std::vector<uint8_t> texels = FormatCases()[0].texels;
    Device().UploadTexture2D(303, 2, texels.data(), texels.size(), 2, 2, 4, 1, 0, 0, 0);
    const GLuint texture = GLTextureOfID(303);
    // The same texture goes on units 0 and 3, so clearing just the first match would leave an
    // entry behind.
    const GfxTextureBinding bindings[2] = {{0, 0, 303}, {3, 0, 303}};
    Device().SetTextures(0, 2, bindings);
    EXPECT_EQ(Device().GetState().textureUnits[3].texture, static_cast<int32_t>(texture));
    Device().DeleteTexture(303);
    // -1 marks a unit whose texture is not known. GL may hand out a deleted name again, and an
    // entry left behind would make the new texture look as if it were already bound.
    EXPECT_EQ(Device().GetState().textureUnits[0].texture, -1);
    EXPECT_EQ(Device().GetState().textureUnits[3].texture, -1);
    EXPECT_EQ(Device().GetNativeTexturePointer(303), nullptr);
}
