/*
 * Checks the table that gives each texture format row its GL internal format, external format,
 * type and flags, and the lookups that lead to a row. The first two tests build the table from
 * hand-made capabilities and change a few fields between builds, so a difference in a row comes
 * from those fields or the level. The other two check the mapping from engine format codes and
 * from GL internal formats to row numbers. No GL context is needed, because the tables come from
 * the capabilities and level alone.
 */
#include <gtest/gtest.h>

#include "Runtime/GraphicsDevice/GLES/GLIncludes.h"
#include "Runtime/GraphicsDevice/GLES/TextureFormatsGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
TextureFormatTableGLES Build(const GraphicsCaps& caps, GLESLevel level)
{
    TextureFormatTableGLES table{};
    BuildTextureFormatTableGLES(table, caps, level);
    return table;
}
}

TEST(TextureFormatsGLES, StorageAndSRGBSupportShapeTheRows)
{
    GraphicsCaps caps;
    caps.gles.hasTextureStorage = true;
    caps.gles.hasSRGBTextures = true;
    caps.hasStencil = true;
    caps.gles.hasPackedDepthStencil = true;
    const TextureFormatTableGLES es3 = Build(caps, kGLESLevelES3);
    EXPECT_EQ(es3[4].internalFormat, static_cast<uint32_t>(GL_SRGB8_ALPHA8));
    EXPECT_TRUE(es3[3].AllowsStorage());
    EXPECT_EQ(es3[51].flags, 4u | 3u);  // ETC2: compressed 4x4 blocks with storage
    EXPECT_EQ(es3[33].flags, 5u);
    EXPECT_EQ(es3[21].type, static_cast<uint32_t>(GL_HALF_FLOAT));
    EXPECT_TRUE(es3[30].IsDepthStencil());
    EXPECT_EQ(es3[30].internalFormat, static_cast<uint32_t>(GL_DEPTH24_STENCIL8));
    EXPECT_EQ(es3[49].internalFormat, static_cast<uint32_t>(GL_COMPRESSED_RGB8_ETC2));

    // ES 2.0 without storage: the EXT sRGB names, no storage flags, OES half floats, ETC1.
    caps.gles.hasTextureStorage = false;
    // hasSRGBTextures and hasStencil stay true from the first build. That is why row 30 below
    // still counts as depth-stencil while its format drops to 16-bit depth.
    caps.gles.hasPackedDepthStencil = false;
    caps.gles.hasDepth24 = false;
    const TextureFormatTableGLES es2 = Build(caps, kGLESLevelES2);
    EXPECT_EQ(es2[4].internalFormat, 0x8C42u);
    // ES 2.0 wants the same value as internal and external format in glTexImage2D, so both columns
    // change together.
    EXPECT_EQ(es2[4].externalFormat, 0x8C42u);
    EXPECT_EQ(es2[10].internalFormat, 0x8C42u);
    EXPECT_FALSE(es2[3].AllowsStorage());
    EXPECT_EQ(es2[21].type, 0x8D61u);
    EXPECT_EQ(es2[49].internalFormat, 0x8D64u);
    EXPECT_EQ(es2[30].internalFormat, static_cast<uint32_t>(GL_DEPTH_COMPONENT16));
    EXPECT_TRUE(es2[30].IsDepthStencil());  // the stencil flag follows the stencil support
    EXPECT_EQ(es2[13].internalFormat, static_cast<uint32_t>(GL_ALPHA));
}

TEST(TextureFormatsGLES, SwizzleSupportPicksBGRAAndRedForAlpha)
{
    GraphicsCaps caps;
    caps.gles.hasTextureStorage = true;
    caps.gles.textureSwizzleMode = 1;
    EXPECT_EQ(Build(caps, kGLESLevelES3)[7].internalFormat, 0x93A1u);
    EXPECT_EQ(Build(caps, kGLESLevelES3)[7].externalFormat, 0x80E1u);
    // With the same swizzle mode, desktop GL takes plain RGBA8 in row 7 instead of the BGRA
    // format.
    caps.gles.isDesktopGL = true;
    EXPECT_EQ(Build(caps, kGLESLevelGL45)[7].internalFormat, static_cast<uint32_t>(GL_RGBA8));
    // Put back so that the next build differs from the first one in the swizzle mode only.
    caps.gles.isDesktopGL = false;
    caps.gles.textureSwizzleMode = 2;
    const TextureFormatTableGLES table = Build(caps, kGLESLevelES3);
    EXPECT_EQ(table[7].externalFormat, static_cast<uint32_t>(GL_RGBA));
    // A red texture can stand in for an alpha one only where a swizzle can route red to alpha when
    // sampling.
    EXPECT_EQ(table[13].internalFormat, static_cast<uint32_t>(GL_R8));
    EXPECT_EQ(table[13].flags, 4u);
}

TEST(TextureFormatsGLES, FormatCodesMapToRowsAndTheirSRGBTwins)
{
    const TextureFormatTableGLES table = Build(GraphicsCaps{}, kGLESLevelES3);
    struct Case
    {
        int32_t format;
        bool sRGB;
        int32_t row;
    };
    const Case textures[] = {{4, false, 3}, {4, true, 4}, {10, true, 34}, {34, true, 50}, {48, true, 62},
                             {59, false, 71}, {17, true, 21}, {24, false, 0}};
    for (const Case& c : textures)
        EXPECT_EQ(table.RowForTextureFormat(c.format, c.sRGB), c.row) << c.format;
    EXPECT_EQ(table.RowForRenderTextureFormat(0, true), 4);
    EXPECT_EQ(table.RowForRenderTextureFormat(20, false), 7);
    // -1 is no row, so a caller has to test for it before indexing the table.
    EXPECT_EQ(table.RowForRenderTextureFormat(21, true), -1);
    EXPECT_EQ(table.RowForDepthFormat(2), 30);
}

TEST(TextureFormatsGLES, GLInternalFormatsMapToRowsAndUnknownOnesToRGBA8)
{
    const struct
    {
        // Row 3 is both the true answer for GL_RGBA8 and the fallback, so a result of 3 does not
        // tell whether the format was known: 0x1234 gives it too.
        uint32_t format;
        int32_t row;
    } cases[] = {{GL_RGBA8, 3}, {GL_DEPTH24_STENCIL8, 30}, {GL_R16F, 19}, {0x8C4D, 3} /* sRGB-alpha DXT1 */,
                 {GL_COMPRESSED_SRGB8_ETC2, 3}, {0x93B0, 61}, {0x93DD, 72}, {0x8A57, 46}, {0x1234, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(RowForGLInternalFormat(c.format), c.row) << std::hex << c.format;
}
