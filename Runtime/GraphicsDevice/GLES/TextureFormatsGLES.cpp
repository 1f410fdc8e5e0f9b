/*
 * Builds the per-context table of GL texture formats and maps engine format codes to its rows.
 * BuildTextureFormatTableGLES turns the caps into one storage bit, lets a TableBuilder write the
 * rows in three groups, then copies the constant code maps. Lookups go from format code to row
 * and, for sRGB, on to the twin row. Row numbers are plain literals shared by the builder, the
 * maps, the twin switch and the reverse lookup, so moving a row means changing all of them.
 */
#include "Runtime/GraphicsDevice/GLES/TextureFormatsGLES.h"

#include "Runtime/GraphicsDevice/GLES/GLIncludes.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Format enums from extensions whose names vary between header versions.
constexpr uint32_t kGLR16 = 0x822A;
constexpr uint32_t kGLAlpha8 = 0x803C;
constexpr uint32_t kGLAlpha16 = 0x803E;
constexpr uint32_t kGLSRGB = 0x8C40;
constexpr uint32_t kGLSRGBAlpha = 0x8C42;
constexpr uint32_t kGLBGRA = 0x80E1;
constexpr uint32_t kGLBGRA8 = 0x93A1;
constexpr uint32_t kGLHalfFloatOES = 0x8D61;
constexpr uint32_t kGLDepth16Nonlinear = 0x8E2C;
constexpr uint32_t kGLCoverage4 = 0x8ED1;
constexpr uint32_t kGLDXT1 = 0x83F0;
constexpr uint32_t kGLDXT3 = 0x83F2;
constexpr uint32_t kGLDXT5 = 0x83F3;
constexpr uint32_t kGLSRGBDXT1 = 0x8C4C;
constexpr uint32_t kGLSRGBDXT3 = 0x8C4E;
constexpr uint32_t kGLSRGBDXT5 = 0x8C4F;
constexpr uint32_t kGLPVRTCRGB4 = 0x8C00;
constexpr uint32_t kGLPVRTCRGB2 = 0x8C01;
constexpr uint32_t kGLPVRTCRGBA4 = 0x8C02;
constexpr uint32_t kGLPVRTCRGBA2 = 0x8C03;
constexpr uint32_t kGLSRGBPVRTC2 = 0x8A54;
constexpr uint32_t kGLSRGBPVRTC4 = 0x8A55;
constexpr uint32_t kGLSRGBAlphaPVRTC2 = 0x8A56;
constexpr uint32_t kGLSRGBAlphaPVRTC4 = 0x8A57;
constexpr uint32_t kGLATCRGB = 0x8C92;
constexpr uint32_t kGLATCRGBAInterpolated = 0x87EE;
constexpr uint32_t kGLETC1 = 0x8D64;
// Entry i of both arrays is a linear and sRGB pair, the sRGB enum being the linear one plus 0x20.
// The position also fixes the rows, 61 + 2 * i and 62 + 2 * i, so both arrays must keep the same
// order.
constexpr uint32_t kASTC[6] = {0x93B0, 0x93B2, 0x93B4, 0x93B7, 0x93BB, 0x93BD};
constexpr uint32_t kSRGBASTC[6] = {0x93D0, 0x93D2, 0x93D4, 0x93D7, 0x93DB, 0x93DD};

// Indexed by engine texture format; holds the linear row, or 0 where the table has no format.
// Codes can share a row: 6 and 20 both give 25, and the rows of 48 to 53 repeat for 54 to 59.
constexpr int32_t kTextureFormatRows[TextureFormatTableGLES::kTextureFormatCount] = {
    0, 13, 18, 1, 3, 9, 25, 15, 5, 14, 33, 35, 37, 17, 7, 19, 20, 21, 22, 23, 25, 0, 0, 24, 0, 0, 0, 0, 0, 0, 39,
    43, 41, 45, 49, 47, 48, 0, 0, 0, 0, 57, 58, 59, 60, 51, 53, 55, 61, 63, 65, 67, 69, 71, 61, 63, 65, 67, 69, 71, 0, 0};
// Indexed by render texture format. Here 0 still names the empty row, while -1, used only for code
// 21, is no row and must not reach operator[].
constexpr int32_t kRenderTextureFormatRows[TextureFormatTableGLES::kRenderTextureFormatCount] = {
    3, 0, 21, 0, 15, 17, 16, 0, 11, 0, 0, 25, 23, 20, 22, 19, 12, 28, 27, 26, 7, -1};

struct TableBuilder
{
    TextureFormatTableGLES& table;
    const GraphicsCaps& caps;
    int32_t level;
    // Either 0 or kFlagStorage (4), ORed into row flags so that no row allows immutable storage
    // when the context lacks it.
    uint32_t storage;

    bool ES2Plain() const { return level == kGLESLevelES2 && !caps.gles.hasTextureStorage; }
    void Set(int row, uint32_t internal, uint32_t external, uint32_t type, uint32_t flags, uint32_t layout, uint32_t bytes)
    {
        table.rows[row] = {internal, external, type, flags, layout, bytes};
    }
    void Compressed(int row, uint32_t internal, uint32_t flags, uint32_t layout, uint32_t bytes)
    {
        Set(row, internal, 0, 0, flags, layout, bytes);
    }
    void Uncompressed();
    void DepthAndStencil();
    void CompressedRows();
};

void TableBuilder::Uncompressed()
{
    const GLESCaps& gles = caps.gles;
    const bool plain = ES2Plain();
    const uint32_t S = storage;
    // The ES2 half-float extension has its own type enum, whose value differs from the core
    // GL_HALF_FLOAT, so the two are not interchangeable.
    const uint32_t half = level == kGLESLevelES2 ? kGLHalfFloatOES : GL_HALF_FLOAT;

    // Linear formats are the starting values, so without sRGB textures rows 2 and 4 hold linear
    // formats and sample without sRGB decoding.
    uint32_t srgbRGB = plain ? GL_RGB : GL_RGB8;
    uint32_t srgbRGBFormat = GL_RGB;
    uint32_t srgbRGBA = plain ? GL_RGBA : GL_RGBA8;
    uint32_t srgbRGBAFormat = GL_RGBA;
    if (gles.hasSRGBTextures)
    {
        srgbRGB = plain ? kGLSRGB : GL_SRGB8;
        srgbRGBFormat = plain ? kGLSRGB : GL_RGB;
        srgbRGBA = plain ? kGLSRGBAlpha : GL_SRGB8_ALPHA8;
        srgbRGBAFormat = plain ? kGLSRGBAlpha : GL_RGBA;
    }
    // Unless the swizzle mode is 1, BGRA bytes go up as if they were RGBA. Layout 6 in row 7
    // records the real order, so that a swizzle can swap red and blue back.
    uint32_t bgra = plain ? GL_RGBA : GL_RGBA8;
    uint32_t bgraFormat = GL_RGBA;
    if (gles.textureSwizzleMode == 1)
    {
        // The internal enum depends on the API: desktop GL keeps GL_RGBA8 and reorders on upload,
        // ES with texture storage takes the sized BGRA8, and other ES contexts use BGRA for both
        // enums.
        bgra = gles.isDesktopGL ? GL_RGBA8 : (gles.hasTextureStorage ? kGLBGRA8 : kGLBGRA);
        bgraFormat = kGLBGRA;
    }
    // In mode 2 alpha-only data lives in a red texture. Layout 7 reads it back as (0, 0, 0, red),
    // so a byte of 128 samples as black with alpha of about 0.5.
    const bool redSwizzle = gles.textureSwizzleMode == 2;
    const uint32_t alphaFlags = (level > kGLESLevelES2 && gles.hasTextureStorage && gles.textureSwizzleMode > 0) ? 4 : 0;

    Set(0, 0, 0, 0, 0, 0, 0);
    Set(1, GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, S, 3, 3);
    Set(2, srgbRGB, srgbRGBFormat, GL_UNSIGNED_BYTE, S, 3, 3);
    Set(3, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, S, 4, 4);
    Set(4, srgbRGBA, srgbRGBAFormat, GL_UNSIGNED_BYTE, S, 4, 4);
    Set(5, GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, S, 5, 3);
    Set(6, srgbRGB, srgbRGBFormat, GL_UNSIGNED_BYTE, S, 5, 3);
    Set(7, bgra, bgraFormat, GL_UNSIGNED_BYTE, S, 6, 4);
    Set(8, srgbRGBA, bgraFormat, GL_UNSIGNED_BYTE, S, 6, 4);
    Set(9, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, S, 8, 4);
    Set(10, plain ? kGLSRGBAlpha : GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, S, 8, 4);
    Set(11, GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, S, 4, 4);
    Set(12, GL_R8, GL_RED, GL_UNSIGNED_BYTE, S, 1, 1);
    Set(13, redSwizzle ? GL_R8 : GL_ALPHA, redSwizzle ? GL_RED : GL_ALPHA, GL_UNSIGNED_BYTE, alphaFlags, 7, 1);
    Set(14, kGLR16, GL_RED, GL_UNSIGNED_SHORT, S, 7, 2);
    Set(15, GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, S, 3, 2);
    Set(16, GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, S, 4, 2);
    Set(17, GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, S, 4, 2);
    Set(18, GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, S, 6, 2);
    Set(19, GL_R16F, GL_RED, half, S | 0x40, 1, 2);
    Set(20, GL_RG16F, GL_RG, half, S | 0x40, 2, 4);
    Set(21, GL_RGBA16F, GL_RGBA, half, S | 0x40, 4, 8);
    Set(22, GL_R32F, GL_RED, GL_FLOAT, S | 0x20, 1, 4);
    Set(23, GL_RG32F, GL_RG, GL_FLOAT, S | 0x20, 2, 8);
    Set(24, GL_RGB32F, GL_RGB, GL_FLOAT, S | 0x20, 3, 12);
    Set(25, GL_RGBA32F, GL_RGBA, GL_FLOAT, S | 0x20, 4, 16);
    Set(26, GL_R32I, GL_RED_INTEGER, GL_INT, S | 0x80, 1, 4);
    Set(27, GL_RG32I, GL_RG_INTEGER, GL_INT, S | 0x80, 2, 8);
    Set(28, GL_RGBA32I, GL_RGBA_INTEGER, GL_INT, S | 0x80, 4, 16);
}

void TableBuilder::DepthAndStencil()
{
    const GLESCaps& gles = caps.gles;
    const uint32_t S = storage;
    // The stencil bit follows the caps and not the format chosen for row 30, so IsDepthStencil
    // does not prove that the GL format itself holds stencil. With storage and stencil, row 30 has
    // flags 4 | 8 | 0x10 = 0x1C.
    const uint32_t stencil = caps.hasStencil ? 0x10 : 0;
    const uint32_t depth16 = gles.hasDepthNonlinear ? kGLDepth16Nonlinear : GL_DEPTH_COMPONENT16;
    Set(29, depth16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, S | 8, 4, 2);
    if (gles.hasPackedDepthStencil)
        Set(30, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, S | 8 | stencil, 4, 3);
    else if (gles.hasDepth24)
        Set(30, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, S | 8 | stencil, 4, 3);
    else
        Set(30, depth16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, S | 8 | stencil, 4, 3);
    Set(31, GL_STENCIL_INDEX8, 0, 0, S | stencil, 4, 1);
    Set(32, kGLCoverage4, 0, 0, S, 4, 0);
}

void TableBuilder::CompressedRows()
{
    const GLESCaps& gles = caps.gles;
    // C is compressed plus storage. D drops storage from the DXT rows under the format workaround.
    // E adds the 4x4 block flag for the ETC and EAC rows and drops storage when textureFormatFlag
    // is set. With storage and neither exception they are 5, 5 and 7.
    const uint32_t C = 1 | storage;
    const uint32_t D = gles.vivanteFormatWorkaround ? 1 : C;
    const uint32_t E = gles.textureFormatFlag ? 3 : (storage | 3);
    const bool srgbS3TC = gles.hasSRGBCompressedFormats;
    const bool srgbPVRTC = gles.hasPVRTCSRGB;

    Compressed(33, kGLDXT1, D, 3, 8);
    Compressed(34, srgbS3TC ? kGLSRGBDXT1 : kGLDXT1, D, 3, 8);
    Compressed(35, kGLDXT3, D, 4, 16);
    Compressed(36, srgbS3TC ? kGLSRGBDXT3 : kGLDXT3, D, 4, 16);
    Compressed(37, kGLDXT5, D, 4, 16);
    Compressed(38, srgbS3TC ? kGLSRGBDXT5 : kGLDXT5, D, 4, 16);
    Compressed(39, kGLPVRTCRGB2, C, 3, 32);
    Compressed(40, srgbPVRTC ? kGLSRGBPVRTC2 : kGLPVRTCRGB2, C, 3, 32);
    Compressed(41, kGLPVRTCRGB4, C, 3, 32);
    Compressed(42, srgbPVRTC ? kGLSRGBPVRTC4 : kGLPVRTCRGB4, C, 3, 32);
    Compressed(43, kGLPVRTCRGBA2, C, 4, 32);
    Compressed(44, srgbPVRTC ? kGLSRGBAlphaPVRTC2 : kGLPVRTCRGBA2, C, 4, 32);
    Compressed(45, kGLPVRTCRGBA4, C, 4, 32);
    Compressed(46, srgbPVRTC ? kGLSRGBAlphaPVRTC4 : kGLPVRTCRGBA4, C, 4, 32);
    Compressed(47, kGLATCRGB, C, 3, 8);
    Compressed(48, kGLATCRGBAInterpolated, C, 4, 16);
    const bool es2 = level == kGLESLevelES2;
    // ES2 has no core ETC2 enums; higher levels can use them here because ETC2 decoders also read
    // ETC1 data. On ES2 both rows hold ETC1, so the sRGB twin is linear there.
    Compressed(49, es2 ? kGLETC1 : GL_COMPRESSED_RGB8_ETC2, E, 3, 16);
    Compressed(50, es2 ? kGLETC1 : GL_COMPRESSED_SRGB8_ETC2, E, 3, 16);
    Compressed(51, GL_COMPRESSED_RGB8_ETC2, E, 3, 8);
    Compressed(52, GL_COMPRESSED_SRGB8_ETC2, E, 3, 8);
    Compressed(53, GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, E, 4, 8);
    Compressed(54, GL_COMPRESSED_SRGB8_PUNCHTHROUGH_ALPHA1_ETC2, E, 4, 8);
    Compressed(55, GL_COMPRESSED_RGBA8_ETC2_EAC, E, 4, 16);
    Compressed(56, GL_COMPRESSED_SRGB8_ALPHA8_ETC2_EAC, E, 4, 16);
    Compressed(57, GL_COMPRESSED_R11_EAC, E, 1, 8);
    Compressed(58, GL_COMPRESSED_SIGNED_R11_EAC, E, 1, 8);
    Compressed(59, GL_COMPRESSED_RG11_EAC, E, 2, 16);
    Compressed(60, GL_COMPRESSED_SIGNED_RG11_EAC, E, 2, 16);
    for (int i = 0; i < 6; ++i)
    {
        Compressed(61 + 2 * i, kASTC[i], C, 4, 16);
        Compressed(62 + 2 * i, kSRGBASTC[i], C, 4, 16);
    }
}
}

void BuildTextureFormatTableGLES(TextureFormatTableGLES& table, const GraphicsCaps& caps, int32_t level)
{
    TableBuilder builder{table, caps, level, caps.gles.hasTextureStorage ? 4u : 0u};
    // The three calls write rows 0 to 28, 29 to 32 and 33 to 72. Together they set all 73 rows,
    // and their order does not matter.
    builder.Uncompressed();
    builder.DepthAndStencil();
    builder.CompressedRows();
    for (int i = 0; i < TextureFormatTableGLES::kTextureFormatCount; ++i)
        table.textureFormatRows[i] = kTextureFormatRows[i];
    for (int i = 0; i < TextureFormatTableGLES::kRenderTextureFormatCount; ++i)
        table.renderTextureFormatRows[i] = kRenderTextureFormatRows[i];
    table.depthFormatRows[0] = 0;
    table.depthFormatRows[1] = 29;
    table.depthFormatRows[2] = 30;
}

// Works because each listed linear row has its sRGB form right after it. Rows 47 and 57 stay out,
// since 48 and 58 are different formats. An sRGB row maps to itself: 3 gives 4, and 4 gives 4.
int32_t SRGBTwinRowGLES(int32_t row)
{
    switch (row)
    {
    case 1: case 3: case 5: case 7: case 9: case 33: case 35: case 37: case 39: case 41: case 43: case 45: case 49:
    case 51: case 53: case 55: case 61: case 63: case 65: case 67: case 69: case 71:
        return row + 1;
    default:
        return row;
    }
}

// The format must be 0 to 61, as nothing is checked here. Row 0 has no twin, so a missing format
// stays 0 even for sRGB.
int32_t TextureFormatTableGLES::RowForTextureFormat(int32_t format, bool sRGB) const
{
    const int32_t row = textureFormatRows[format];
    return sRGB ? SRGBTwinRowGLES(row) : row;
}

int32_t TextureFormatTableGLES::RowForRenderTextureFormat(int32_t format, bool sRGB) const
{
    const int32_t row = renderTextureFormatRows[format];
    return (sRGB && row >= 0) ? SRGBTwinRowGLES(row) : row;
}

// Not an exact inverse of the table, because rows can share an internal format: GL_RGB8 stands in
// rows 1 and 5 and gives 1, GL_RGBA4 stands in 17 and 18 and gives 17.
int32_t RowForGLInternalFormat(uint32_t internalFormat)
{
    switch (internalFormat)
    {
    case GL_RGB8: return 1;
    case GL_RGBA8: return 3;
    case GL_RGBA4: return 17;
    case GL_RGB5_A1: return 16;
    case GL_RGB10_A2: return 11;
    case GL_DEPTH_COMPONENT16: case kGLDepth16Nonlinear: return 29;
    case GL_DEPTH_COMPONENT24: case GL_DEPTH24_STENCIL8: return 30;
    case kGLAlpha8: case GL_ALPHA: return 13;
    case kGLAlpha16: return 14;
    case kGLR16: case GL_R16F: return 19;
    case GL_RG16F: return 20;
    case GL_RGBA16F: return 21;
    case GL_R32F: return 22;
    case GL_RG32F: return 23;
    case GL_RGB32F: return 24;
    case GL_RGBA32F: return 25;
    case GL_RGB565: return 15;
    case GL_SRGB8: return 2;
    case kGLSRGBAlpha: case GL_SRGB8_ALPHA8: return 4;
    case kGLBGRA8: return 7;
    case kGLDXT1: return 33;
    case kGLDXT3: return 35;
    case kGLDXT5: return 37;
    case kGLSRGBDXT1: return 34;
    case kGLSRGBDXT3: return 36;
    case kGLSRGBDXT5: return 38;
    case kGLPVRTCRGB2: return 39;
    case kGLSRGBPVRTC2: return 40;
    case kGLPVRTCRGB4: return 41;
    case kGLSRGBPVRTC4: return 42;
    case kGLPVRTCRGBA2: return 43;
    case kGLSRGBAlphaPVRTC2: return 44;
    case kGLPVRTCRGBA4: return 45;
    case kGLSRGBAlphaPVRTC4: return 46;
    case kGLATCRGB: return 47;
    case kGLATCRGBAInterpolated: return 48;
    case kGLETC1: return 49;
    case GL_COMPRESSED_RGB8_ETC2: return 51;
    case GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2: return 53;
    case GL_COMPRESSED_RGBA8_ETC2_EAC: return 55;
    case GL_COMPRESSED_R11_EAC: return 57;
    case GL_COMPRESSED_SIGNED_R11_EAC: return 58;
    case GL_COMPRESSED_RG11_EAC: return 59;
    case GL_COMPRESSED_SIGNED_RG11_EAC: return 60;
    default: break;
    }
    for (int i = 0; i < 6; ++i)
    {
        if (internalFormat == kASTC[i])
            return 61 + 2 * i;
        if (internalFormat == kSRGBASTC[i])
            return 62 + 2 * i;
    }
    return 3;
}

// Returns a pointer into a static table, so it stays valid and must not be freed. The mode is not
// range-checked. Mode 6 reads texels stored as (B, G, R, A) back as R, G, B, A.
const uint32_t* TextureSwizzleGLES(int32_t mode)
{
    static const uint32_t kSwizzles[9][4] = {
        {GL_ZERO, GL_ZERO, GL_ZERO, GL_ONE}, {GL_RED, GL_ZERO, GL_ZERO, GL_ONE},
        {GL_RED, GL_GREEN, GL_ZERO, GL_ONE}, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE},
        {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}, {GL_BLUE, GL_GREEN, GL_RED, GL_ONE},
        {GL_BLUE, GL_GREEN, GL_RED, GL_ALPHA}, {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED},
        {GL_ALPHA, GL_RED, GL_GREEN, GL_BLUE}};
    return kSwizzles[mode];
}
