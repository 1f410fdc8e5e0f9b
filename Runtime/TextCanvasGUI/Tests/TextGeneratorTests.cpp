/*
 * Checks text layout at two levels. Layout drives TextLayoutState directly, mostly over a
 * hand-made font whose round metrics let positions be worked out by hand, while
 * NativeTextGenerator::Populate() runs the whole path, mostly with a real font, and leaves
 * vertices, lines and characters to inspect. In both, a character owns four vertices, so character
 * i starts at vertex 4 * i, and one without ink keeps a collapsed quad so that this numbering
 * holds. The last test draws the quads from the uploaded atlas into an image, which ties the
 * layout to the rasterized glyphs.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cfloat>
#include <cmath>
#include <string>

#include "Runtime/TextCanvasGUI/Tests/TextTestSupport.h"
#include "Runtime/TextCanvasGUI/Text/NativeTextGenerator.h"
#include "Runtime/TextCanvasGUI/Text/TextLayoutState.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Widens each byte to one 16-bit unit without decoding. That is right for ASCII, where byte, unit
// and character index are the same.
std::vector<uint16_t> Units(const std::string& text)
{
    return std::vector<uint16_t>(text.begin(), text.end());
}

// True when the quad's four corners share one x and one y. The comparison is exact, so a quad that
// is merely very small does not count.
bool Collapsed(const dynamic_array<UIVertex>& vertices, size_t character)
{
    const Vector3f& p = vertices[4 * character].position;
    for (size_t k = 1; k < 4; ++k)
        if (vertices[4 * character + k].position.x != p.x || vertices[4 * character + k].position.y != p.y)
            return false;
    return true;
}

// One layout over a fixed font, run to the end.
struct Layout
{
    Layout(TextRenderingPrivate::Font& font, const std::string& text, TextLayoutSettings settings)
        : units(Units(text))
    {
        // Four vertices for each character and four more for the end quad. The state is given this
        // array and a pointer into units, so both have their full size before it is made and are
        // not resized afterwards.
        vertices.resize(units.size() * 4 + 4);
        state.emplace(vertices, units.data(), int32_t(units.size()), font, settings);
        prepared = state->Prepare();
        // The result tells whether the text fits the extents; a word broken inside gives false.
        fits = state->Run();
    }
    std::vector<uint16_t> units;
    dynamic_array<UIVertex> vertices;
    // Optional, because it can only be built once the buffers above are filled. Declared after
    // them, it is destroyed before them.
    std::optional<TextLayoutState> state;
    bool prepared = false;
    bool fits = false;
    // The cursor's x before the character is laid out. An index equal to the text's length gives
    // the position after the last character.
    float X(int32_t character) const { return state->GetPositions()[size_t(character)].x; }
};

TextLayoutSettings Unbounded()
{
    TextLayoutSettings settings;
    // A width of 0 turns wrapping off, and no text reaches the height.
    settings.extents = Vector2f(0.0f, FLT_MAX);
    return settings;
}

// Populates with the upper-left anchor and pivot (0, 1), no wrapping and no truncation.
TextGenerationSettings Plain(int32_t fontSize)
{
    TextGenerationSettings settings;
    settings.fontSize = fontSize;
    settings.extents = Vector2f(500.0f, 500.0f);
    settings.pivot = Vector2f(0.0f, 1.0f);
    settings.richText = true;
    return settings;
}

class TextGeneratorTest : public FontTest
{
protected:
    // A fixed font with a few characters: a space of 5, "a" and "b" of 3 wide quads advancing 5.
    Font* NewFixedFont()
    {
        Font* font = NewFont();
        font->m_FontSize = 16;
        font->m_LineSpacing = 16.0f;
        font->m_Ascent = 12.0f;
        auto add = [&](uint32_t c, Rectf vert, float advance) {
            CharacterInfo entry;
            entry.index = int32_t(c);
            entry.vert = vert;
            entry.uv = Rectf(0.25f, 0.5f, 0.125f, 0.25f);
            entry.advance = advance;
            font->m_CharacterRects.push_back(entry);
        };
        // The space has an empty rectangle, so only its advance has an effect.
        add(' ', Rectf(0.0f, 0.0f, 0.0f, 0.0f), 5.0f);
        // The rectangle is x, top, width and negative height: the quad covers x 1 to 4 and y 0 to
        // 10, which leaves one pixel of the advance of 5 on either side.
        add('a', Rectf(1.0f, 10.0f, 3.0f, -10.0f), 5.0f);
        add('b', Rectf(1.0f, 10.0f, 3.0f, -10.0f), 5.0f);
        // Needed after the last add(), so that the lookup tables include the entries pushed above.
        font->RebuildCharacterTables();
        return font;
    }
};
}  // namespace

TEST_F(TextGeneratorTest, AnEmptyTextIsOneEndQuadOneLineAndOneCharacter)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    NativeTextGenerator generator;
    ASSERT_TRUE(generator.Populate("", font, Plain(16)));
    EXPECT_EQ(generator.vertexCount, 4);
    ASSERT_EQ(generator.lines.size(), 1u);
    EXPECT_EQ(generator.lines[0].startCharIdx, 0);
    EXPECT_EQ(generator.lines[0].height, int32_t(TextLayoutState::LineHeightOf(*font, 16)));
    EXPECT_FLOAT_EQ(generator.lines[0].topY, 0.0f);
    // There is one entry more than the text has characters; it holds the cursor position at the
    // end of the text.
    ASSERT_EQ(generator.characters.size(), 1u);
    EXPECT_FLOAT_EQ(generator.characters[0].cursorPos.x, 0.0f);
    EXPECT_FLOAT_EQ(generator.characters[0].cursorPos.y, 0.0f);
    EXPECT_FLOAT_EQ(generator.characters[0].charWidth, 0.0f);
}

TEST_F(TextGeneratorTest, ALineFeedEndsALineAndOwnsACollapsedQuad)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    NativeTextGenerator generator;
    ASSERT_TRUE(generator.Populate("ab\ncd", font, Plain(16)));
    EXPECT_EQ(generator.lines.size(), 2u);
    // Five characters and the end. The line feed is character 2 and still belongs to the first
    // line, so the second line starts at 3.
    EXPECT_EQ(generator.characters.size(), 6u);
    EXPECT_EQ(generator.lines[1].startCharIdx, 3);
    EXPECT_TRUE(Collapsed(generator.vertices, 2));
    EXPECT_LT(generator.lines[1].topY, generator.lines[0].topY);  // y grows upwards after placement
}

TEST_F(TextGeneratorTest, MarkupThatDoesNotBalanceIsLaidOutAsText)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    NativeTextGenerator generator;
    ASSERT_TRUE(generator.Populate("<b>x</i>", font, Plain(16)));
    // The eight characters of the text and the end. Recognised tags would collapse, so open quads
    // for all eight show that they were laid out as plain text.
    EXPECT_EQ(generator.characters.size(), 9u);
    for (size_t c = 0; c < 8; ++c)
        EXPECT_FALSE(Collapsed(generator.vertices, c)) << c;
}

TEST_F(TextGeneratorTest, AColourTagColoursItsTextAndItsOwnCharactersCollapse)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    NativeTextGenerator generator;
    const std::string text = "<color=red>a</color>b";
    ASSERT_TRUE(generator.Populate(text, font, Plain(16)));
    // The opening tag is characters 0 to 10, 'a' is 11, the closing tag is 12 to 19 and 'b' is 20.
    for (size_t c = 0; c < 11; ++c)
        EXPECT_TRUE(Collapsed(generator.vertices, c)) << c;
    for (size_t c = 12; c < 20; ++c)
        EXPECT_TRUE(Collapsed(generator.vertices, c)) << c;
    EXPECT_EQ(generator.vertices[4 * 11].color.Packed(), ColorRGBA32(255, 0, 0, 255).Packed());
    EXPECT_EQ(generator.vertices[4 * 20].color.Packed(), ColorRGBA32(255, 255, 255, 255).Packed());
    EXPECT_FLOAT_EQ(generator.characters[12].charWidth, 0.0f);
}

TEST_F(TextGeneratorTest, AQuadTagIsSizedByItsHeightAndUvRectangle)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    TextLayoutSettings settings = Unbounded();
    settings.richText = true;
    Layout layout(*font, "<quad size=20 width=0.5 height=0.25>x", settings);
    const dynamic_array<UIVertex>& v = layout.vertices;
    // The tag's size is its height, and the width follows from the proportions of the uv
    // rectangle: 20 * 0.5 / 0.25 = 40.
    EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, 40.0f);
    // In the layout state y still grows downwards, so corner 3, the bottom left, has the larger y.
    EXPECT_FLOAT_EQ(v[3].position.y - v[0].position.y, 20.0f);
    // Corner 3 takes the low end of the uv rectangle and corner 1, the top right, the high end, so
    // v grows upwards on the quad.
    EXPECT_FLOAT_EQ(v[3].uv0.x, 0.0f);
    EXPECT_FLOAT_EQ(v[3].uv0.y, 0.0f);
    EXPECT_FLOAT_EQ(v[1].uv0.x, 0.5f);
    EXPECT_FLOAT_EQ(v[1].uv0.y, 0.25f);
    // The tag is 36 characters long. Its first character carries the quad, the other 35 collapse,
    // and 'x' is character 36.
    for (int32_t c = 1; c < 36; ++c)
        EXPECT_TRUE(Collapsed(v, size_t(c))) << c;
    EXPECT_FLOAT_EQ(layout.X(36), 40.0f);  // the text goes on after the quad
    // Two open quads, the tag's and that of 'x', with two triangles each: 2 * 6 indices.
    EXPECT_EQ(layout.state->GetIndices(0).size(), 12u);
}

TEST_F(TextGeneratorTest, MaterialIndicesAreCheckedAndCounted)
{
    Font* font = NewFixedFont();
    TextLayoutSettings settings = Unbounded();
    settings.richText = true;
    {
        // Has to exist before the layout is made, because Layout's constructor already runs the
        // layout.
        LogCapture log;
        Layout layout(*font, "<material=9>a</material>", settings);
        EXPECT_TRUE(log.Contains("Only 8 materials are allowed per TextMesh.", kLogTypeWarning));
        EXPECT_EQ(layout.state->GetMaterialCount(), 1);
        // With the index refused, the 'a' is still drawn, with material 0.
        EXPECT_EQ(layout.state->GetIndices(0).size(), 6u);
    }
    Layout layout(*font, "<material=3>a</material>b", settings);
    // The count is the highest index used plus one, so index 3 gives 4 although materials 1 and 2
    // have no indices.
    EXPECT_EQ(layout.state->GetMaterialCount(), 4);
    EXPECT_EQ(layout.state->GetIndices(3).size(), 6u);
    EXPECT_EQ(layout.state->GetIndices(0).size(), 6u);
    EXPECT_TRUE(layout.state->GetIndices(1).empty());
}

TEST_F(TextGeneratorTest, TabsStopAtMultiplesOfFourSpaces)
{
    // With a space of 5 the stops lie 4 * 5 = 20 apart. A tab that already stands on a stop goes
    // on to the next one.
    Font* font = NewFixedFont();
    struct Case
    {
        const char* text;
        int32_t tab;
        float before, after;
    };
    const Case cases[] = {
        {"a\t", 1, 5.0f, 20.0f},     // a tab at 5 moves to 20
        {"aaaa\t", 4, 20.0f, 40.0f},  // and one at 20 to 40
        {"\t\t", 1, 20.0f, 40.0f},
    };
    for (const Case& c : cases)
    {
        Layout layout(*font, c.text, Unbounded());
        EXPECT_FLOAT_EQ(layout.X(c.tab), c.before) << c.text;
        EXPECT_FLOAT_EQ(layout.X(c.tab + 1), c.after) << c.text;
        // The tab's advance is the distance left to its stop: 15 for the tab at 5, and 20 for one
        // at a stop.
        EXPECT_FLOAT_EQ(layout.state->GetAdvances()[size_t(c.tab)], c.after - c.before) << c.text;
    }
}

TEST_F(TextGeneratorTest, KerningAppliesAcrossASpace)
{
    Font* font = NewFixedFont();
    // Measured before the pair is added, since both layouts use the same font.
    const float plain = Layout(*font, "a b", Unbounded()).X(2);
    // The pair is 'a' and 'b', although a space stands between them in the text.
    font->m_KerningValues[{uint16_t('a'), uint16_t('b')}] = 2.0f;
    Layout kerned(*font, "a b", Unbounded());
    EXPECT_FLOAT_EQ(plain, 10.0f);
    // The pair's amount moves the glyph, not its recorded position.
    EXPECT_FLOAT_EQ(kerned.vertices[4 * 2].position.x, plain + 2.0f + 1.0f);
}

TEST_F(TextGeneratorTest, RightAlignmentEndsAtTheGlyphOrItsAdvance)
{
    Font* font = NewFixedFont();
    for (const bool byGeometry : {true, false})
    {
        TextLayoutSettings settings = Unbounded();
        // Right alignment. With a width of 0 the right edge is at x = 0, so the line extends to
        // the left into negative x.
        settings.alignment = 2;
        settings.alignByGeometry = byGeometry;
        Layout layout(*font, "ab", settings);
        const float glyphRight = layout.vertices[4 * 1 + 1].position.x;
        const float advanceEnd = layout.X(1) + layout.state->GetAdvances()[1];
        // Unaligned, the quad of 'b' ends at 5 + 4 = 9 and its advance at 10. Aligning by geometry
        // shifts the line by -9, aligning by advance shifts it by -10.
        EXPECT_FLOAT_EQ(byGeometry ? glyphRight : advanceEnd, 0.0f) << byGeometry;
        EXPECT_FLOAT_EQ(advanceEnd - glyphRight, 1.0f);  // the advance passes the quad by one pixel
    }
}

TEST_F(TextGeneratorTest, BestFitPicksTheLargestSizeThatFits)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    const float fourteen = std::floor(TextLayoutState::LineHeightOf(*font, 14) + 0.5f);
    const float fifteen = std::floor(TextLayoutState::LineHeightOf(*font, 15) + 0.5f);
    // If both sizes had the same rounded line height, no height could lie between them and the
    // test would prove nothing.
    ASSERT_LT(fourteen, fifteen);
    TextGenerationSettings settings = Plain(20);
    settings.bestFit = true;
    settings.minimumSize = 10;
    settings.maximumSize = 20;
    settings.horizontalOverflow = 1;
    // Halfway between the two line heights, one line fits at size 14 but not at 15. The allowed
    // maximum is 20, so the search has to come down to 14.
    settings.extents = Vector2f(500.0f, (fourteen + fifteen) * 0.5f);
    NativeTextGenerator generator;
    ASSERT_TRUE(generator.Populate("Fit", font, settings));
    EXPECT_EQ(generator.fontSizeUsed, 14);
}

TEST_F(TextGeneratorTest, AVeryLongTextIsCutWithAMessage)
{
    Font* font = NewFixedFont();
    LogCapture log;
    TextGenerationSettings settings = Plain(0);
    settings.horizontalOverflow = 1;
    settings.verticalOverflow = 1;
    NativeTextGenerator generator;
    // Cutting the text is reported but is not a failure: Populate() still returns true.
    ASSERT_TRUE(generator.Populate(std::string(20000, 'a'), font, settings));
    EXPECT_TRUE(log.Contains("String too long for TextMeshGenerator. Cutting off characters.", kLogTypeError));
    EXPECT_EQ(generator.characters.size(), 16382u + 1u);
    // 16383 quads make 65532 vertices, a count that still fits in 16 bits; one more quad would
    // make 65536.
    EXPECT_EQ(generator.vertexCount, 4 * (16382 + 1));
}

TEST_F(TextGeneratorTest, AMissingCharacterCollapsesWithoutMovingTheCursor)
{
    Font* font = NewFixedFont();
    // The fixed font has no 'z', so 'b' starts at 5, where the 'z' stands.
    Layout layout(*font, "azb", Unbounded());
    EXPECT_TRUE(Collapsed(layout.vertices, 1));
    EXPECT_FLOAT_EQ(layout.X(1), 5.0f);
    EXPECT_FLOAT_EQ(layout.X(2), 5.0f);
}

TEST_F(TextGeneratorTest, AWordWiderThanTheWrapWidthBreaksAndDoesNotFit)
{
    Font* font = NewFixedFont();
    TextLayoutSettings settings = Unbounded();
    // At 5 per character, two characters end at 10 and a third at 15, past the width of 12.
    settings.extents.x = 12.0f;
    Layout spaced(*font, "ab ab", settings);
    EXPECT_TRUE(spaced.fits);
    EXPECT_EQ(spaced.state->GetLines().size(), 2u);
    // The line breaks after the space, so the second word starts the new line at character 3.
    EXPECT_FLOAT_EQ(spaced.X(3), 0.0f);
    Layout word(*font, "aaaa", settings);
    EXPECT_FALSE(word.fits);
    // There is no space to break at, so the word is split before its third character, and that
    // counts as not fitting.
    EXPECT_EQ(word.state->GetLines()[1].firstCharacter, 2);
}

TEST_F(TextGeneratorTest, PositionsAreTheRoundedAdvancesOfFreeType)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    NativeTextGenerator generator;
    const std::string text = "Hello, Wavy";
    ASSERT_TRUE(generator.Populate(text, font, Plain(16)));
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, DejaVuPath("DejaVuSans.ttf").c_str(), 0, &face), 0);
    FT_Set_Char_Size(face, 0, 16 * 64, 72, 72);
    float x = 0.0f;
    for (size_t i = 0; i < text.size(); ++i)
    {
        EXPECT_FLOAT_EQ(generator.characters[i].cursorPos.x, x) << i;
        FT_Fixed advance = 0;
        // Returns the scaled advance in 16.16 fixed point, unlike the 26.6 of the glyph slot,
        // hence the division by 65536 below.
        FT_Get_Advance(face, FT_Get_Char_Index(face, FT_ULong(text[i])), FT_LOAD_NO_HINTING, &advance);
        // Each advance is rounded before it is added: two advances of 9.4 move the cursor by 18,
        // where rounding their sum would give 19.
        x += std::floor(float(advance) / 65536.0f + 0.5f);
    }
    // The face goes first, since releasing the library would discard it as well.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

namespace
{
// Draws the laid-out quads of a populate into a grey image (rows top first), sampling the
// font's uploaded atlas through each quad's corner uvs; the text's origin lands at (x0, y0).
std::vector<uint8_t> DrawLaidOutText(const NativeTextGenerator& generator, const std::vector<uint8_t>& atlas,
                                     int32_t atlasSize, int32_t width, int32_t height, float x0, float y0)
{
    std::vector<uint8_t> image(size_t(width) * height, 0);
    for (size_t quad = 0; quad + 3 < generator.vertices.size(); quad += 4)
    {
        const UIVertex* v = &generator.vertices[quad];
        const float left = v[0].position.x + x0, right = v[1].position.x + x0;
        // The layout's y grows upwards and the image's rows downwards, so positions are subtracted
        // from y0.
        const float top = y0 - v[0].position.y, bottom = y0 - v[3].position.y;
        // Collapsed quads, such as those of tags and line feeds, have no area, and the divisions
        // below would be by zero.
        if (right <= left || bottom <= top)
            continue;
        for (int32_t y = int32_t(top); y < int32_t(bottom); ++y)
            for (int32_t x = int32_t(left); x < int32_t(right); ++x)
            {
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                // The pixel's centre as a fraction of the quad: across a quad from 10 to 13, the
                // three columns give 1/6, 1/2 and 5/6.
                const float s = (float(x) + 0.5f - left) / (right - left);
                const float t = (float(y) + 0.5f - top) / (bottom - top);
                // Mixes the uvs of all four corners, in the order top left, top right, bottom
                // right, bottom left. Taking them one by one, not as a rectangle, also follows a
                // glyph stored turned or mirrored in the atlas.
                const float u = (1 - s) * (1 - t) * v[0].uv0.x + s * (1 - t) * v[1].uv0.x + s * t * v[2].uv0.x +
                                (1 - s) * t * v[3].uv0.x;
                const float w = (1 - s) * (1 - t) * v[0].uv0.y + s * (1 - t) * v[1].uv0.y + s * t * v[2].uv0.y +
                                (1 - s) * t * v[3].uv0.y;
                // A coordinate of exactly 1 would give column 256 in an atlas 256 wide, one past
                // the last.
                const int32_t column = std::min(int32_t(u * float(atlasSize)), atlasSize - 1);
                const int32_t row = std::min(int32_t(w * float(atlasSize)), atlasSize - 1);
                image[size_t(y) * width + x] = atlas[size_t(row) * atlasSize + column];
            }
    }
    return image;
}
}  // namespace

TEST_F(TextGeneratorTest, LaidOutTextSamplesItsGlyphsFromTheAtlas)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    NativeTextGenerator generator;
    TextGenerationSettings settings = Plain(16);
    settings.extents = Vector2f(180.0f, 60.0f);
    ASSERT_TRUE(generator.Populate("Score 42\n<b>mwm</b> <color=#ff0000>ok</color>", font, settings));
    // Read after Populate(), because a dynamic font's glyphs get into the atlas only when a text
    // asks for them.
    const std::vector<uint8_t> atlas =
        ComposeUploadedTexture(device, font->GetDynamicTexture()->GetTextureID(), 256, 256);
    const int32_t width = 200, height = 70;
    const std::vector<uint8_t> frame = DrawLaidOutText(generator, atlas, 256, width, height, 10.0f, 5.0f);
    WriteGreyPNG("TextFrame.png", frame.data(), width, height);
    // Ink inside the text rectangle (origin at (10, 5), 180 x 60), none outside it.
    int inside = 0, outside = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            // Faint pixels at the edges of glyphs, up to 64, do not count as ink.
            const bool ink = frame[size_t(y) * width + x] > 64;
            const bool inRect = x >= 10 && x < 190 && y >= 5 && y < 65;
            (inRect ? inside : outside) += ink;
        }
    EXPECT_GT(inside, 200);
    // A wrong origin or a flipped y would put ink above, below or beside the rectangle, where the
    // image leaves a margin on all four sides.
    EXPECT_EQ(outside, 0);
}
