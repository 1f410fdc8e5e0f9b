/*
 * Checks the engine's glyph rasterizer against FreeType used directly on the same font file.
 * Rasterize() asks the engine for one glyph and copies its bitmap row by row, and ReferenceFace
 * renders into an equally tight buffer, so the two can be compared byte for byte. Placement and
 * advance are compared with the reference face's glyph slot, which holds the last glyph rendered,
 * so Render() has to run before the slot's fields are read. The other tests look at the engine's
 * result alone or compare two engine renderings.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "Runtime/TextCanvasGUI/Tests/TextTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// One glyph as the engine renders it.
struct Glyph
{
    // Null when the glyph has no bitmap, as for a space; bitmap contents are compared through the
    // copy in bytes.
    const uint8_t* pixels = nullptr;
    uint32_t width = 0, rows = 0;
    int32_t pitch = 0;
    Rectf vert;
    float advance = 0.0f;
    std::vector<uint8_t> bytes;  // tight copy, rows top first
};

Glyph Rasterize(TextRenderingPrivate::Font& font, uint32_t c, int32_t size, float scale, uint32_t style)
{
    Glyph g;
    g.pixels = font.RasterizeGlyph(c, size, scale, style, g.width, g.rows, g.pitch, g.vert, g.advance);
    // Rows lie pitch bytes apart but only width bytes of each are copied, so row padding does not
    // enter the comparison. Without pixels the copy stays empty, while the advance is still filled
    // in.
    if (g.pixels != nullptr)
        for (uint32_t y = 0; y < g.rows; ++y)
            g.bytes.insert(g.bytes.end(), g.pixels + size_t(y) * g.pitch, g.pixels + size_t(y) * g.pitch + g.width);
    return g;
}

// FreeType on its own, as the outside reference.
class ReferenceFace
{
public:
    explicit ReferenceFace(const char* fileName)
    {
        FT_Init_FreeType(&m_Library);
        FT_New_Face(m_Library, DejaVuPath(fileName).c_str(), 0, &face);
    }
    ~ReferenceFace()
    {
        // FT_Done_FreeType() also discards the faces opened from its library, so the face has to
        // be released first.
        FT_Done_Face(face);
        FT_Done_FreeType(m_Library);
    }
    // Renders at a pixel height, unhinted as mode 0 asks.
    std::vector<uint8_t> Render(uint32_t c, int32_t pixels, FT_Int32 flags = FT_LOAD_NO_HINTING)
    {
        // The height is in 26.6 fixed point, and at 72 dpi a point equals a pixel, so 16 pixels
        // are passed as 1024. A width of 0 means the same as the height.
        FT_Set_Char_Size(face, 0, pixels * 64, 72, 72);
        // Renders into the face's single glyph slot, replacing the bitmap and metrics of the
        // previous call.
        FT_Load_Char(face, c, FT_LOAD_RENDER | flags);
        const FT_Bitmap& b = face->glyph->bitmap;
        std::vector<uint8_t> bytes;
        for (uint32_t y = 0; y < b.rows; ++y)
            bytes.insert(bytes.end(), b.buffer + size_t(y) * b.pitch, b.buffer + size_t(y) * b.pitch + b.width);
        return bytes;
    }
    // Tests read the slot's bitmap_left, bitmap_top and advance through this after Render().
    FT_Face face = nullptr;

private:
    FT_Library m_Library = nullptr;
};
}  // namespace

TEST_F(FontTest, AGlyphEqualsFreeTypesOwnBitmapWithItsPlacementAndRoundedAdvance)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    const Glyph glyph = Rasterize(*font, 'A', 16, 1.0f, 0);
    ReferenceFace reference("DejaVuSans.ttf");
    const std::vector<uint8_t> expected = reference.Render('A', 16);
    const FT_GlyphSlot slot = reference.face->glyph;
    ASSERT_NE(glyph.pixels, nullptr);
    EXPECT_EQ(glyph.width, slot->bitmap.width);
    EXPECT_EQ(glyph.rows, slot->bitmap.rows);
    EXPECT_EQ(glyph.bytes, expected);
    EXPECT_FLOAT_EQ(glyph.vert.x, float(slot->bitmap_left));
    EXPECT_FLOAT_EQ(glyph.vert.y, float(slot->bitmap_top));
    EXPECT_FLOAT_EQ(glyph.vert.width, float(slot->bitmap.width));
    // The rectangle starts at the glyph's top edge and its height is negative: with y growing
    // upwards, y + height is the bottom edge.
    EXPECT_FLOAT_EQ(glyph.vert.height, -float(slot->bitmap.rows));
    // The slot's advance is in 26.6 and is rounded to the nearest whole pixel: 650 units are 10.16
    // pixels and become 10.
    EXPECT_FLOAT_EQ(glyph.advance, std::floor(float(slot->advance.x) / 64.0f + 0.5f));
    WriteGreyPNG("GlyphA16.png", glyph.bytes.data(), int32_t(glyph.width), int32_t(glyph.rows));
}

TEST_F(FontTest, APixelScaleRendersAtTheScaledSizeAndReportsInUnscaledPixels)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    const Glyph glyph = Rasterize(*font, 'g', 12, 2.0f, 0);
    ReferenceFace reference("DejaVuSans.ttf");
    // 12 x 2 pixels: a height of 1536 in 26.6.
    const std::vector<uint8_t> expected = reference.Render('g', 24);
    const FT_GlyphSlot slot = reference.face->glyph;
    EXPECT_EQ(glyph.bytes, expected);
    // Placement is divided by the scale but not rounded, so an odd bitmap_left gives a half pixel.
    EXPECT_FLOAT_EQ(glyph.vert.x, float(slot->bitmap_left) / 2.0f);
    EXPECT_FLOAT_EQ(glyph.vert.y, float(slot->bitmap_top) / 2.0f);
    EXPECT_FLOAT_EQ(glyph.vert.height, -float(slot->bitmap.rows) / 2.0f);
    // The advance is scaled back before it is rounded. At scale 2, 950 units give 7.42 and then 7,
    // whereas rounding first would give 15 / 2 = 7.5.
    EXPECT_FLOAT_EQ(glyph.advance, std::floor(0.5f * float(slot->advance.x) / 64.0f + 0.5f));
}

TEST_F(FontTest, ASpaceHasNoPixelsButAnAdvance)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    const Glyph glyph = Rasterize(*font, ' ', 16, 1.0f, 0);
    EXPECT_EQ(glyph.pixels, nullptr);
    EXPECT_GT(glyph.advance, 0.0f);
}

TEST_F(FontTest, MonochromeModeGivesOnlyFullAndEmptyBytes)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    font->m_FontRenderingMode = 2;
    const Glyph glyph = Rasterize(*font, 'R', 16, 1.0f, 0);
    ASSERT_FALSE(glyph.bytes.empty());
    // A bitmap of nothing but zeros would pass the loop, so at least one full byte is required as
    // well.
    bool sawFull = false;
    for (uint8_t b : glyph.bytes)
    {
        EXPECT_TRUE(b == 0 || b == 255) << int(b);
        sawFull = sawFull || b == 255;
    }
    EXPECT_TRUE(sawFull);
}

TEST_F(FontTest, AnUnknownRenderingModeIsReportedAndRendersUnhinted)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    // The baseline is taken before the mode changes, in the mode that the first test matches with
    // FT_LOAD_NO_HINTING.
    const Glyph unhinted = Rasterize(*font, 'e', 16, 1.0f, 0);
    font->m_FontRenderingMode = 7;
    LogCapture log;
    const Glyph unknown = Rasterize(*font, 'e', 16, 1.0f, 0);
    EXPECT_TRUE(log.Contains("Unknown font rendering mode.", kLogTypeError));
    EXPECT_EQ(unknown.bytes, unhinted.bytes);
}

TEST_F(FontTest, SyntheticStylesApplyOnlyWhereTheFaceLacksThem)
{
    struct Case
    {
        const char* file;
        uint32_t style;
        bool synthesised;
    };
    const Case cases[] = {
        {"DejaVuSans-Bold.ttf", 1, false},     // a bold face stays as drawn (xx 1.0)
        {"DejaVuSans-Oblique.ttf", 2, false},  // an italic face is not slanted again (xy 0)
        {"DejaVuSans.ttf", 1, true},           // a regular face is widened
        {"DejaVuSans.ttf", 2, true},           // and slanted
    };
    for (const Case& c : cases)
    {
        Font* font = NewDynamicFont(DejaVuPath(c.file), 16);
        const Glyph plain = Rasterize(*font, 'H', 16, 1.0f, 0);
        const Glyph styled = Rasterize(*font, 'H', 16, 1.0f, c.style);
        if (c.synthesised)
        {
            // Widening stretches the bitmap, and slanting shifts the upper rows of the upright 'H'
            // against the lower ones, so either style shows as a greater width.
            EXPECT_GT(styled.width, plain.width) << c.file << " style " << c.style;
        }
        else
        {
            EXPECT_EQ(styled.bytes, plain.bytes) << c.file;
            EXPECT_EQ(styled.width, plain.width) << c.file;
        }
    }
}
