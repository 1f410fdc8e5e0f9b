#pragma once

#include <cstdint>

struct GraphicsCaps;

// One GL texture format: what storage, upload and render-target code needs to know of it.
struct TextureFormatGLES
{
    static constexpr uint32_t kFlagCompressed = 0x1;
    static constexpr uint32_t kFlagBlock4x4 = 0x2;
    static constexpr uint32_t kFlagStorage = 0x4;
    static constexpr uint32_t kFlagDepth = 0x8;
    static constexpr uint32_t kFlagStencil = 0x10;
    static constexpr uint32_t kFlagFloat = 0x20;
    static constexpr uint32_t kFlagHalf = 0x40;
    static constexpr uint32_t kFlagInteger = 0x80;

    uint32_t internalFormat;
    uint32_t externalFormat;
    uint32_t type;
    uint32_t flags;
    uint32_t layout;
    // Per pixel, or per block for compressed formats.
    uint32_t bytes;

    bool IsCompressed() const { return (flags & kFlagCompressed) != 0; }
    bool AllowsStorage() const { return (flags & kFlagStorage) != 0; }
    bool IsDepthStencil() const { return (flags & (kFlagDepth | kFlagStencil)) == (kFlagDepth | kFlagStencil); }
    bool IsDepth() const { return (flags & kFlagDepth) != 0; }
    bool IsFloat() const { return (flags & (kFlagFloat | kFlagHalf)) != 0; }
    bool IsInteger() const { return (flags & kFlagInteger) != 0; }
};

// The texture formats of one context, by row, and the maps from engine format codes to rows.
// Row 0 is "no format". Every row has an sRGB twin (itself when it has no sRGB form).
struct TextureFormatTableGLES
{
    static constexpr int kRowCount = 73;
    static constexpr int kTextureFormatCount = 62;
    static constexpr int kRenderTextureFormatCount = 22;

    // Rows named where code depends on a particular format.
    enum Row : int32_t
    {
        kRowNone = 0,
        kRowRGB8 = 1,
        kRowRGBA8 = 3,
        kRowR8 = 12,
        kRowDepth16 = 29,
        kRowDepth24 = 30,
        kRowPVRTCRGB2 = 39,
        kRowPVRTCRGB4 = 41,
        kRowPVRTCRGBA2 = 43,
        kRowPVRTCRGBA4 = 45,
        kRowETC1 = 49,
    };

    TextureFormatGLES rows[kRowCount];
    int32_t textureFormatRows[kTextureFormatCount];
    int32_t renderTextureFormatRows[kRenderTextureFormatCount];
    int32_t depthFormatRows[3];

    const TextureFormatGLES& operator[](int32_t row) const { return rows[row]; }
    int32_t RowForTextureFormat(int32_t format, bool sRGB) const;
    // -1 for a render-texture format with no GL row at all.
    int32_t RowForRenderTextureFormat(int32_t format, bool sRGB) const;
    int32_t RowForDepthFormat(int32_t depthFormat) const { return depthFormatRows[depthFormat]; }
};

void BuildTextureFormatTableGLES(TextureFormatTableGLES& table, const GraphicsCaps& caps, int32_t level);
int32_t SRGBTwinRowGLES(int32_t row);
// The row of a surface whose GL internal format is given; 3 (RGBA8) for any unknown format.
int32_t RowForGLInternalFormat(uint32_t internalFormat);
// GL swizzle sources for R, G, B and A of a swizzle mode (0 to 8).
const uint32_t* TextureSwizzleGLES(int32_t mode);
