/*
 * Turns one character of a font into an 8-bit bitmap through FreeType. RasterizeGlyph picks a
 * face, sets its transform and size, then loads and renders the glyph; a glyph in another pixel
 * mode is converted into one shared scratch bitmap. The pixels handed back therefore belong to the
 * face's glyph slot or to that scratch bitmap, and must be used before the next glyph is
 * rasterized.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <cmath>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/GlyphScratchBitmap.h"

namespace
{
FT_Bitmap gScratch;
bool gScratchInitialized = false;

// 16.16 fixed point: 0x14000 is 1.25 times the width, and 0x4000 moves a point right by a quarter
// of its height.
constexpr FT_Fixed kOne = 0x10000;
constexpr FT_Fixed kSyntheticBoldWidth = 0x14000;
constexpr FT_Fixed kSyntheticItalicSlant = 0x4000;
}  // namespace

FT_Bitmap_* GetGlyphScratchBitmap()
{
    if (!gScratchInitialized)
    {
        FT_Bitmap_Init(&gScratch);
        gScratchInitialized = true;
    }
    return &gScratch;
}

void ReleaseGlyphScratchBitmap()
{
    if (!gScratchInitialized)
        return;
    // FT_Bitmap_Done needs the library, so the pixels can be freed only while it still exists.
    // Clearing the flag lets a later request initialise the bitmap again.
    if (FT_Library library = GetFreeTypeLibrary())
        FT_Bitmap_Done(library, &gScratch);
    gScratchInitialized = false;
}

int32_t GetFreeTypeLoadFlags(int32_t mode)
{
    switch (mode)
    {
        case 0: return FT_LOAD_NO_HINTING;
        case 1: return FT_LOAD_DEFAULT;
        case 2: return FT_LOAD_TARGET_MONO;
        case 3: return FT_LOAD_NO_HINTING;
        default:
            ErrorString("Unknown font rendering mode.");
            return FT_LOAD_NO_HINTING;
    }
}

namespace TextRenderingPrivate
{
namespace
{
FT_Face FindRenderingFace(Font& font, int32_t style, uint32_t character)
{
    if (FT_Face face = FindFaceForCharacter(*font.m_FontFaces, font.m_FontNames, font.m_FallbackFonts, style,
                                            character))
        return face;
    // The builtin font is the last resort; asking it again gains nothing when it is the font just
    // searched.
    Font* builtin = GetBuiltinFont();
    if (builtin == nullptr || builtin == &font || builtin->m_FontFaces == nullptr)
        return nullptr;
    return FindFaceForCharacter(*builtin->m_FontFaces, builtin->m_FontNames, builtin->m_FallbackFonts, style,
                                character);
}

// Every bitmap leaves here with one byte per pixel and 256 levels.
const FT_Bitmap* EightBitBitmap(FT_GlyphSlot slot)
{
    if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        return &slot->bitmap;
    FT_Library library = GetFreeTypeLibrary();
    FT_Bitmap* scratch = GetGlyphScratchBitmap();
    if (library == nullptr || FT_Bitmap_Convert(library, &slot->bitmap, scratch, 4) != 0)
        return nullptr;
    // Converted mono pixels are 0 or 1 with num_grays 2, so widen is 255 and they become 0 or 255.
    if (scratch->num_grays != 256 && scratch->num_grays > 1)
    {
        const float widen = 1.0f / float(scratch->num_grays - 1) * 255.0f;
        const size_t bytes = size_t(scratch->rows) * size_t(std::abs(scratch->pitch));
        for (size_t i = 0; i < bytes; ++i)
            scratch->buffer[i] = uint8_t(int(widen * float(scratch->buffer[i])));
    }
    return scratch;
}
}  // namespace

const uint8_t* Font::RasterizeGlyph(uint32_t character, int32_t size, float scale, uint32_t style, uint32_t& width,
                                    uint32_t& rows, int32_t& pitch, Rectf& vert, float& advance)
{
    if (size == 0)
        size = m_FontSize;
    FT_Face face = FindRenderingFace(*this, int32_t(style), character);
    if (face == nullptr)
        return nullptr;

    // Bold and italic the face lacks are made by widening and slanting its outlines.
    FT_Matrix matrix;
    const bool syntheticBold = (style & kFontStyleBold) != 0 && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
    const bool syntheticItalic =
        (style & kFontStyleItalic) != 0 && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
    matrix.xx = syntheticBold ? kSyntheticBoldWidth : kOne;
    matrix.xy = syntheticItalic ? kSyntheticItalicSlant : 0;
    matrix.yx = 0;
    matrix.yy = kOne;
    // The transform stays on the face, so the identity is set as well; otherwise a slant from an
    // earlier request would remain. FT_Load_Glyph applies it, hence it is set before the load.
    FT_Set_Transform(face, &matrix, nullptr);
    // At 72 dots per inch one point is one pixel.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(float(size) * scale * 64.0f), 72, 72);

    const FT_UInt glyph = FT_Get_Char_Index(face, character);
    if (glyph == 0)
        return nullptr;
    const int32_t flags = GetFreeTypeLoadFlags(m_FontRenderingMode);
    if (FT_Load_Glyph(face, glyph, flags) != 0)
        return nullptr;
    FT_GlyphSlot slot = face->glyph;
    // Bits 16 to 19 of the load flags hold the hinting target, whose values match the render
    // modes: FT_LOAD_TARGET_MONO gives FT_RENDER_MODE_MONO. A glyph loaded as a bitmap needs no
    // rendering.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, FT_Render_Mode((flags >> 16) & 15)) != 0)
        return nullptr;
    const FT_Bitmap* bitmap = EightBitBitmap(slot);
    if (bitmap == nullptr)
        return nullptr;

    // Measures are divided by the scale again: at scale 2 a bitmap 20 pixels wide gives a vert
    // width of 10. The height is negative because vert runs down from bitmap_top while y points
    // up.
    const float k = 1.0f / scale;
    width = bitmap->width;
    rows = bitmap->rows;
    pitch = bitmap->pitch;
    vert = Rectf(float(slot->bitmap_left) * k, float(slot->bitmap_top) * k, float(width) * k, -(float(rows) * k));
    advance = std::floor(k * (float(slot->metrics.horiAdvance) / 64.0f) + 0.5f);
    // An empty glyph also returns null, but with its measures and advance filled in; the earlier
    // failures leave the outputs untouched.
    return width * rows != 0 ? bitmap->buffer : nullptr;
}
}  // namespace TextRenderingPrivate
