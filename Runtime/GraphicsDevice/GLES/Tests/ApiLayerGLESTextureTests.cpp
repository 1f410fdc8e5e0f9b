/*
 * Creates, fills, samples and deletes textures through the GLES layer on a live context, and
 * checks the result in pixels or in GL's own state. The format test is driven by a table: each
 * case names a format row, the bytes of one pixel or block and the colour expected after drawing.
 * Other tests cover storage trimming, sparse refusal, samplers and the texture bindings the layer
 * caches per unit. Tests that provoke GL errors on purpose drain them before they check for errors
 * or finish. The last test repeats the basic path at the ES 2.0 level, with the blitter and its
 * texture ID map.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESTextureFixture.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// One format to upload and the colour a draw should give back.
struct UploadCase
{
    const char* name;
    // Index into the layer's texture-format table.
    int32_t row;
    const char* extension;  // needed by Mesa for the format; null when core
    std::vector<uint8_t> unit;  // one pixel, or one 4x4 block of a compressed format
    RGBA8 expected;
    // Largest difference allowed in a channel, for formats whose conversion or compression is not
    // exact.
    int tolerance;
};

// Lets byte values be written as plain ints, which a vector of uint8_t built from a braced list of
// int variables would reject as narrowing.
std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> bytes;
    for (int value : values)
        bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

// Copies the values in the machine's own byte order, which is how GL reads 16-bit, 32-bit and
// packed pixels from client memory.
template <typename T>
std::vector<uint8_t> Pixel(std::initializer_list<T> values)
{
    std::vector<uint8_t> bytes(values.size() * sizeof(T));
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

// One block of red in the block formats; ETC and EAC add their smallest modifier.
const std::vector<uint8_t> kRedDXT1 = Bytes({0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0});
const std::vector<uint8_t> kOpaqueAlpha8 = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
const std::vector<uint8_t> kOpaqueDXT5Alpha = Bytes({0xFF, 0xFF, 0, 0, 0, 0, 0, 0});
const std::vector<uint8_t> kRedETC2 = Bytes({0xFF, 0x00, 0x00, 0x00, 0, 0, 0, 0});
const std::vector<uint8_t> kRedPunchThrough = Bytes({0xF8, 0x00, 0x00, 0x02, 0, 0, 0, 0});
const std::vector<uint8_t> kFullEAC = Bytes({0xFF, 0x00, 0, 0, 0, 0, 0, 0});
const std::vector<uint8_t> kFullSignedEAC = Bytes({0x7F, 0x00, 0, 0, 0, 0, 0, 0});
const std::vector<uint8_t> kRedASTCVoidExtent =
    Bytes({0xFC, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF});

// The order matters: in the formats that use this for alpha and colour, the alpha block comes
// before the colour block.
std::vector<uint8_t> Join(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    std::vector<uint8_t> joined = a;
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}

// A channel the format lacks reads as 0, or as 255 for alpha, so a single-channel 200 is expected
// as (200, 0, 0, 255). Formats that are not core carry the extension they need.
std::vector<UploadCase> UploadCases()
{
    const uint16_t half = 0x3800;  // 0.5
    const uint16_t one = 0x3C00;
    // Expected values are the stored ones scaled to 8 bits. In the RGB10 A2 case red 1023 gives
    // 255, blue 512 of 1023 gives about 128 and alpha 3 of 3 gives 255. A float of 0.25 gives
    // 63.75, read as 64. The sRGB case is converted to linear when sampled, so 128 comes back as
    // about 55.
    return {
        {"RGB8", 1, nullptr, Bytes({255, 128, 0}), {255, 128, 0, 255}, 0},
        {"RGBA8", 3, nullptr, Bytes({10, 20, 30, 128}), {10, 20, 30, 128}, 0},
        {"sRGB RGBA8", 4, nullptr, Bytes({128, 128, 128, 255}), {55, 55, 55, 255}, 2},
        {"RGB8 second layout", 5, nullptr, Bytes({0, 64, 255}), {0, 64, 255, 255}, 0},
        {"RGBA8 second layout", 9, nullptr, Bytes({1, 2, 3, 4}), {1, 2, 3, 4}, 0},
        {"RGB10 A2", 11, nullptr, Pixel<uint32_t>({1023u | (512u << 20) | (3u << 30)}), {255, 0, 128, 255}, 1},
        {"R8", 12, nullptr, Bytes({200}), {200, 0, 0, 255}, 0},
        {"R16", 14, "GL_EXT_texture_norm16", Pixel<uint16_t>({0xFFFF}), {255, 0, 0, 255}, 0},
        {"RGB565", 15, nullptr, Pixel<uint16_t>({0xF800}), {255, 0, 0, 255}, 0},
        {"RGB5 A1", 16, nullptr, Pixel<uint16_t>({0xF801}), {255, 0, 0, 255}, 0},
        {"RGBA4", 17, nullptr, Pixel<uint16_t>({0xF00F}), {255, 0, 0, 255}, 0},
        {"R16F", 19, nullptr, Pixel<uint16_t>({half}), {128, 0, 0, 255}, 1},
        {"RG16F", 20, nullptr, Pixel<uint16_t>({half, one}), {128, 255, 0, 255}, 1},
        {"RGBA16F", 21, nullptr, Pixel<uint16_t>({one, half, 0, one}), {255, 128, 0, 255}, 1},
        {"R32F", 22, nullptr, Pixel<float>({0.25f}), {64, 0, 0, 255}, 1},
        {"RG32F", 23, nullptr, Pixel<float>({0.25f, 1.0f}), {64, 255, 0, 255}, 1},
        {"RGB32F", 24, nullptr, Pixel<float>({1.0f, 0.5f, 0.25f}), {255, 128, 64, 255}, 1},
        {"RGBA32F", 25, nullptr, Pixel<float>({0.0f, 1.0f, 0.0f, 0.5f}), {0, 255, 0, 128}, 1},
        {"DXT1", 33, "GL_EXT_texture_compression_s3tc", kRedDXT1, {255, 0, 0, 255}, 0},
        {"DXT3", 35, "GL_EXT_texture_compression_s3tc", Join(kOpaqueAlpha8, kRedDXT1), {255, 0, 0, 255}, 0},
        {"DXT5", 37, "GL_EXT_texture_compression_s3tc", Join(kOpaqueDXT5Alpha, kRedDXT1), {255, 0, 0, 255}, 0},
        {"ETC2 RGB8", 51, nullptr, kRedETC2, {255, 2, 2, 255}, 1},
        {"ETC2 punch-through", 53, nullptr, kRedPunchThrough, {255, 2, 2, 255}, 1},
        {"ETC2 RGBA8 EAC", 55, nullptr, Join(kFullEAC, kRedETC2), {255, 2, 2, 255}, 1},
        {"EAC R11", 57, nullptr, kFullEAC, {254, 0, 0, 255}, 2},
        {"EAC signed R11", 58, nullptr, kFullSignedEAC, {252, 0, 0, 255}, 4},
        {"EAC RG11", 59, nullptr, Join(kFullEAC, kFullEAC), {254, 254, 0, 255}, 2},
        {"ASTC 4x4", 61, "GL_KHR_texture_compression_astc_ldr", kRedASTCVoidExtent, {255, 0, 0, 255}, 0},
    };
}

std::vector<uint8_t> FillLevel(const UploadCase& format, bool compressed, int size)
{
    // One 4x4 block already covers the whole level at the size used here.
    if (compressed)
        return format.unit;
    std::vector<uint8_t> level;
    // Plain formats repeat the pixel: 16 times for a 4x4 level, so 4-byte pixels make 64 bytes.
    for (int i = 0; i < size * size; ++i)
        level.insert(level.end(), format.unit.begin(), format.unit.end());
    return level;
}
}

class ApiLayerGLESTextures : public GLESTextureFixture
{
};

TEST_F(ApiLayerGLESTextures, EachFormatMesaSupportsUploadsAndReadsBackEqual)
{
    for (const UploadCase& format : UploadCases())
    {
        SCOPED_TRACE(format.name);
        // A context without the extension passes over this format rather than failing the test.
        if (format.extension != nullptr && !m_Api.QueryExtension(format.extension))
            continue;
        const TextureFormatGLES& row = Row(format.row);
        const std::vector<uint8_t> level = FillLevel(format, row.IsCompressed(), kTargetSize);
        GLuint texture = m_Api.CreateTexture(2, format.row, 1, kTargetSize, kTargetSize, 1);
        m_Api.UploadTextureLevel(texture, 2, -1, format.row, 0, kTargetSize, kTargetSize, 1,
                                 static_cast<GLsizei>(level.size()), level.data());
        // Checked before drawing, so a refused upload is told apart from a wrong colour.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_TRUE(NearRGBA(DrawAndRead(texture), format.expected, format.tolerance));
        m_Api.DeleteTexture(texture);
    }
}

TEST_F(ApiLayerGLESTextures, AlphaRowFollowsTheSwizzleSupport)
{
    const TextureFormatGLES& row = Row(13);
    // One byte per pixel, 16 in all for the 4x4 level.
    const std::vector<uint8_t> level(kTargetSize * kTargetSize, 200);
    GLuint texture = m_Api.CreateTexture(2, 13, 1, kTargetSize, kTargetSize, 1);
    m_Api.UploadTextureLevel(texture, 2, -1, 13, 0, kTargetSize, kTargetSize, 1, 16, level.data());
    // Depending on the row's internal format, the byte is sampled as alpha with black colour, or
    // as red with full alpha.
    const RGBA8 expected = row.internalFormat == GL_ALPHA ? RGBA8{0, 0, 0, 200} : RGBA8{200, 0, 0, 255};
    EXPECT_TRUE(NearRGBA(DrawAndRead(texture), expected, 0));
    m_Api.DeleteTexture(texture);
}

// Integer textures cannot be read through an ordinary float sampler, so the texture is attached to
// a framebuffer and its pixels are read directly.
TEST_F(ApiLayerGLESTextures, IntegerFormatsReadBackThroughAFramebuffer)
{
    for (int32_t rowIndex : {26, 27, 28})
    {
        SCOPED_TRACE(rowIndex);
        const TextureFormatGLES& row = Row(rowIndex);
        // Each channel is 4 bytes, so a row of 8 bytes per pixel has two.
        const int channels = static_cast<int>(row.bytes / 4);
        std::vector<int32_t> level;
        // Each pixel holds -7, 93, 193 and 293, cut to the channel count. The negative value shows
        // that the sign survives, and the distinct ones that channels are not swapped.
        for (int i = 0; i < kTargetSize * kTargetSize; ++i)
            for (int c = 0; c < channels; ++c)
                level.push_back(-7 + 100 * c);
        GLuint texture = m_Api.CreateTexture(2, rowIndex, 1, kTargetSize, kTargetSize, 1);
        m_Api.UploadTextureLevel(texture, 2, -1, rowIndex, 0, kTargetSize, kTargetSize, 1,
                                 static_cast<GLsizei>(level.size() * 4), level.data());
        GLuint framebuffer = m_Api.GenFramebuffer();
        // Both targets are needed: attaching through GL_FRAMEBUFFER changes the draw binding,
        // while glReadPixels reads from the read binding.
        m_Api.BindFramebuffer(0, framebuffer);
        m_Api.BindFramebuffer(1, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        int32_t pixel[4] = {};
        glReadPixels(1, 1, 1, 1, GL_RGBA_INTEGER, GL_INT, pixel);
        // Stops at the format's own channels; what GL fills in for the others is not checked.
        for (int c = 0; c < channels; ++c)
            EXPECT_EQ(pixel[c], -7 + 100 * c);
        m_Api.DeleteFramebuffer(framebuffer, 0);
        m_Api.DeleteTexture(texture);
    }
}

TEST_F(ApiLayerGLESTextures, SubLevelUploadAndMipGenerationKeepTheUnitsTexture)
{
    const std::vector<uint8_t> black(kTargetSize * kTargetSize * 4, 0);
    // Three levels make the full chain for 4x4: 4, 2 and 1.
    GLuint texture = m_Api.CreateTexture(2, 3, 3, kTargetSize, kTargetSize, 1);
    m_Api.UploadTextureLevel(texture, 2, -1, 3, 0, kTargetSize, kTargetSize, 1, 64, black.data());
    GLuint other = m_Api.CreateTexture(2, 3, 1, 2, 2, 1);
    // Leaves unit 3 active with another texture on it, which the upload and the mip generation
    // must not disturb.
    m_Api.ActiveTextureAndBind(3, other, 2);
    const uint8_t white[4] = {255, 255, 255, 255};
    // Writes a single white pixel at (1,1) of level 0; its 4 bytes are the whole upload.
    m_Api.UploadTextureSubLevel(texture, 2, 3, 0, 1, 1, 0, 1, 1, 1, 4, white);
    m_Api.GenerateMipmaps(texture, 2);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // GL and the cache must both still name the other texture. If they disagreed, a later bind
    // could be skipped while GL held the wrong one.
    EXPECT_EQ(static_cast<GLuint>(bound), other);
    EXPECT_EQ(m_Api.UnitTexture(3), other);
    GLint immutableLevels = 0;
    // glGetTexParameteriv reads the texture bound to the active unit, so this one has to be bound
    // first.
    m_Api.BindTexture(texture, 2);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS, &immutableLevels);
    EXPECT_EQ(immutableLevels, 3);
    // The written pixel is white and its neighbour at (2,2) still black, so the offset was
    // respected and the rest of the level kept.
    EXPECT_TRUE(NearRGBA(DrawAndRead(texture, 1, 1), {255, 255, 255, 255}, 0));
    EXPECT_TRUE(NearRGBA(DrawAndRead(texture, 2, 2), {0, 0, 0, 0}, 0));
    m_Api.DeleteTexture(texture);
    m_Api.DeleteTexture(other);
}

TEST_F(ApiLayerGLESTextures, BlockFormatsDropLevelsBelowTheirSmallestUsefulSize)
{
    struct Case
    {
        int32_t row;
        int32_t dimension;
        int32_t mips;
        int32_t expected;
    };
    // 4-bit PVRTC on 2D: levels below 8 x 8 go (9 + 1 - 4); 2-bit PVRTC below 16 x 16;
    // ETC2 below 4 x 4; a plain format keeps every level; too few levels to trim leaves one.
    const Case cases[] = {{41, 2, 9, 6}, {45, 4, 9, 5}, {39, 2, 9, 5}, {51, 2, 9, 7}, {3, 2, 9, 9}, {41, 2, 3, 1}};
    for (const Case& trim : cases)
    {
        SCOPED_TRACE(trim.row);
        GLuint texture = m_Api.GenTexture();
        // A 256x256 texture has nine levels, 256 down to 1. ETC2 loses 2 and 1, which leaves 7.
        // With three levels asked of the first format, 3 + 1 - 4 gives 0, which is raised to 1.
        EXPECT_EQ(m_Api.AllocateTextureStorage(texture, trim.dimension, trim.row, trim.mips, 256, 256, 1), trim.expected);
        m_Api.DeleteTexture(texture);
    }
    // The formats Mesa lacks left errors; Mesa's ETC2 storage really has the trimmed chain.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    // Asks for all nine levels, so the 7 read back from GL below shows that the trimmed count is
    // what was allocated.
    GLuint etc = m_Api.CreateTexture(2, 51, 9, 256, 256, 1);
    m_Api.BindTexture(etc, 2);
    GLint levels = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
    EXPECT_EQ(levels, 7);
    // An already immutable texture is not specified again.
    EXPECT_EQ(m_Api.AllocateTextureStorage(etc, 2, 51, 9, 256, 256, 1), 7);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    m_Api.DeleteTexture(etc);
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

TEST_F(ApiLayerGLESTextures, DeleteUnbindsEveryUnitAndKeepsTheActiveUnit)
{
    GLuint texture = m_Api.CreateTexture(2, 3, 1, 2, 2, 1);
    m_Api.ActiveTextureAndBind(2, texture, 2);
    m_Api.ActiveTextureAndBind(5, texture, 2);
    // Neither of the units holding the texture is active, so the deletion has to visit them and
    // then return here.
    m_Api.ActiveTexture(4);
    // The deletion overwrites the handle it is given; texture keeps the name for the check with
    // glIsTexture.
    GLuint deleted = texture;
    m_Api.DeleteTexture(deleted);
    EXPECT_EQ(deleted, ApiLayerGLES::kUnset);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE4);
    for (int unit : {2, 5})
    {
        // Binding queries answer for the active unit only. This goes straight to GL, past the
        // layer's cache.
        glActiveTexture(GL_TEXTURE0 + unit);
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0);
        // A name left in the cache would make a later texture that gets the same name look already
        // bound.
        EXPECT_EQ(m_Api.UnitTexture(unit), 0u);
    }
    // Puts GL back on the unit the layer believes is active.
    glActiveTexture(GL_TEXTURE4);
    EXPECT_FALSE(glIsTexture(texture));
    GLuint none = 0;
    m_Api.DeleteTexture(none);  // nothing for 0
    EXPECT_EQ(none, 0u);
}

TEST_F(ApiLayerGLESTextures, SparseTextureOfAFormatWithoutTilesIsRefused)
{
    // Mesa's software rasteriser has no sparse pages: the tile size reads 0 x 0, which must
    // refuse the texture rather than divide by it.
    GLuint texture = m_Api.GenTexture();
    // CreateSparseTexture takes no texture name and works on the one bound for its dimension.
    m_Api.BindTexture(texture, 2);
    int32_t tileWidth = -1, tileHeight = -1, tail = -1;
    EXPECT_FALSE(m_Api.CreateSparseTexture(2, 3, 1, 1000, 512, tileWidth, tileHeight, tail));
    EXPECT_TRUE(m_Log.Contains("Sparse textures on OpenGL must be multiple of tile size. Tile size for this format is "
                               "0x0; trying to create texture of size 1000x512",
                               kLogTypeError));
    // Starts at 1 so that the 0 read below shows that no storage was allocated.
    GLint immutable = 1;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
    EXPECT_EQ(immutable, 0);
    m_Api.DeleteTexture(texture);
    // Clears errors left by the refused attempt so that they do not reach later checks.
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

TEST_F(ApiLayerGLESTextures, SamplerStateAndSwizzleReachTheBoundTexture)
{
    GLuint texture = m_Api.CreateTexture(2, 3, 4, 8, 8, 1);
    m_Api.BindTexture(texture, 2);
    // Reads the texture bound to the active unit, so texture must stay bound for the rest of the
    // test.
    auto parameter = [](GLenum name) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    };
    // Filter 2 with mip maps is trilinear, and wrap mode 1 clamps to the edge. The fifth argument
    // says whether the texture has mip maps.
    m_Api.SetTextureSamplerState(2, 2, 1, 1, true, 5, 5, 0.0f);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    // Trilinear without mip maps has no GL filter of its own: it filters bilinearly.
    m_Api.SetTextureSamplerState(2, 2, 0, 1, false, 5, 5, 0.0f);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    // Filter 0 picks the nearest texel and, with mip maps, the nearest level too.
    m_Api.SetTextureSamplerState(2, 0, 0, 1, true, 5, 5, 0.0f);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_NEAREST);
    // Swizzle 8 moves the channels round by one: red reads alpha, green reads red, blue reads
    // green and alpha reads blue.
    m_Api.SetTextureSwizzle(2, 8);
    EXPECT_EQ(parameter(GL_TEXTURE_SWIZZLE_R), GL_ALPHA);
    EXPECT_EQ(parameter(GL_TEXTURE_SWIZZLE_G), GL_RED);
    EXPECT_EQ(parameter(GL_TEXTURE_SWIZZLE_B), GL_GREEN);
    EXPECT_EQ(parameter(GL_TEXTURE_SWIZZLE_A), GL_BLUE);
    m_Api.DeleteTexture(texture);
}

TEST_F(ApiLayerGLESTextures, SamplersAreCreatedBoundAndDeleted)
{
    // The arguments give bilinear filtering without mip maps and repeat wrapping, as the two
    // queries confirm.
    GLuint sampler = m_Api.CreateSampler(1, 0, 0);
    GLint value = 0;
    glGetSamplerParameteriv(sampler, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetSamplerParameteriv(sampler, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_REPEAT);
    m_Api.BindSampler(3, sampler);
    GLint binding = 0;
    // The sampler binding is queried for the active unit, so unit 3 is selected directly in GL and
    // unit 0 put back afterwards.
    glActiveTexture(GL_TEXTURE3);
    glGetIntegerv(GL_SAMPLER_BINDING, &binding);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(static_cast<GLuint>(binding), sampler);
    m_Api.DeleteSampler(sampler);
    EXPECT_EQ(sampler, ApiLayerGLES::kUnset);
    // binding still holds the old name; sampler was overwritten with kUnset by the deletion.
    EXPECT_FALSE(glIsSampler(binding));
    GLuint none = 0;
    m_Api.DeleteSampler(none);
    EXPECT_EQ(none, 0u);
}

using MesaES2Textures = MesaApiLayerTest<2, 0, kGLESLevelES2>;

TEST_F(MesaES2Textures, TexturesAndTheBlitterWorkAtTheES2Level)
{
    // Has to exist before a texture is registered under an ID, and is destroyed only after the
    // records are forgotten.
    CreateTextureIDMap();
    const TextureFormatGLES& rgba = m_Api.Tables().textureFormats[3];
    // Without texture storage the format row must not offer it, so that textures are specified
    // level by level.
    if (!m_Caps.gles.hasTextureStorage)
        EXPECT_FALSE(rgba.AllowsStorage());
    GLuint target = m_Api.CreateTexture(2, 3, 1, 4, 4, 1);
    GLuint framebuffer = m_Api.GenFramebuffer();
    // The blit draws into whatever framebuffer is bound, here the 4x4 target, and glReadPixels
    // reads from the same one.
    m_Api.BindFramebuffer(0, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, 4, 4);

    // 4 x 4 pixels of 4 bytes, each byte 90, so colour and alpha can be checked against one value.
    const std::vector<uint8_t> pixels(64, 90);
    GLuint texture = m_Api.CreateTexture(2, 3, 1, 4, 4, 1);
    m_Api.UploadTextureLevel(texture, 2, -1, 3, 0, 4, 4, 1, 64, pixels.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The blitter is given the ID 1, not the GL name, and finds the texture through this
    // registration.
    RegisterGLTextureGLES(1, texture, 2);
    TextureBlitterGLES blitter;
    ASSERT_TRUE(blitter.Prepare(m_Api, TextureBlitterGLES::kOutputKeepAlpha, false));
    EXPECT_GE(blitter.TextureLocation(), 0);  // the ES 2.0 sources compiled and linked
    blitter.BlitFull(m_Api, 1);
    uint8_t pixel[4] = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 90);
    // Alpha arrives as 90 because the blitter was prepared to keep it.
    EXPECT_EQ(pixel[3], 90);
    EXPECT_EQ(m_Log.Count(), 0u);

    // The blitter's GL objects are released while the layer and its context still exist.
    blitter.Release(m_Api);
    m_Api.DeleteTexture(texture);
    m_Api.DeleteTexture(target);
    m_Api.DeleteFramebuffer(framebuffer, 0);
    ForgetAllTextureRecordsGLES();
    DestroyTextureIDMap();
}
