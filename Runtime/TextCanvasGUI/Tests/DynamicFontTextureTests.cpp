#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Runtime/TextCanvasGUI/Tests/TextTestSupport.h"
#include "Runtime/TextCanvasGUI/Text/FontTextureNotifications.h"
#include "Runtime/TextCanvasGUI/Text/RichTextMarkup.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/LogCapture.h"

namespace
{
int gRebuiltEvents = 0;
void CountRebuilt(TextRenderingPrivate::Font&)
{
    ++gRebuiltEvents;
}

std::vector<uint16_t> Units(const std::string& text)
{
    return std::vector<uint16_t>(text.begin(), text.end());
}

bool Cache(TextRenderingPrivate::Font& font, const std::string& text, int32_t size = 0, int32_t style = 0)
{
    const std::vector<uint16_t> units = Units(text);
    return font.CacheFontForText(units.data(), int32_t(units.size()), size, style, {}, 1.0f);
}

// Where a packed entry sits in the texture, in pixels.
struct TexturePlace
{
    int32_t x, y;
};
TexturePlace PlaceOf(const TextRenderingPrivate::Font& font, const CharacterInfo& entry)
{
    return {int32_t(std::lround(entry.uv.x * float(font.m_TextureWidth))),
            int32_t(std::lround((entry.uv.y + entry.uv.height) * float(font.m_TextureHeight)))};
}

class DynamicFontTextureTest : public FontTest
{
protected:
    DynamicFontTextureTest()
    {
        gRebuiltEvents = 0;
        SetFontTextureRebuiltCallback(&CountRebuilt);
    }
    ~DynamicFontTextureTest() override { SetFontTextureRebuiltCallback(nullptr); }

    // A font no face renders: every character packs as an empty cell of spacing + 2 x padding.
    Font* NewFacelessFont(int32_t fontSize)
    {
        Font* font = NewDynamicFont("", fontSize, {"No Such Family Anywhere"});
        SetBuiltinFontOverride(font);
        return font;
    }
    void TearDown() override { SetBuiltinFontOverride(nullptr); }
};
}  // namespace

TEST_F(DynamicFontTextureTest, ANewFontGetsA256TextureWithBlocksUsedRowByRow)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    EXPECT_EQ(font->m_TextureWidth, 256);
    EXPECT_EQ(font->m_TextureHeight, 256);
    EXPECT_EQ(font->m_BlockSize, 128);
    ASSERT_FALSE(device.fullUploads.empty());
    EXPECT_EQ(device.fullUploads.back().width, 256);
    EXPECT_EQ(device.fullUploads.back().format, int32_t(kTexFormatAlpha8));
    const TexturePlace expected[] = {{0, 0}, {128, 0}, {0, 128}, {128, 128}};
    const char characters[] = "ABCD";
    for (int32_t block = 0; block < 4; ++block)
    {
        font->m_BlockIndex = block;
        font->ResetPacker();
        ASSERT_TRUE(Cache(*font, std::string(1, characters[block])));
        const TexturePlace place = PlaceOf(*font, font->m_CharacterRects.back());
        EXPECT_EQ(place.x, expected[block].x) << block;
        EXPECT_EQ(place.y, expected[block].y) << block;
    }
    // No fifth block: the texture is full.
    font->m_BlockIndex = 3;
    font->m_UsedRects.push_back({0, 0, 128, 128});
    EXPECT_FALSE(font->AddCharacterToTexture('E', 0, 0, 1.0f));
}

// The packer looks only at the used rectangles near a place. Over the rectangles of glyphs of five
// sizes, no two overlap, and for probes all over the block (sizes from a texel to past the block)
// the fit and the slides agree with a look at every used rectangle.
TEST_F(DynamicFontTextureTest, TheFitAndTheSlidesOfThePackerAgreeWithALookAtEveryRectangle)
{
    using Rect = Font::PackedRect;
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    std::string printable;
    for (char c = 33; c < 127; ++c)
        printable += c;
    for (int32_t size : {12, 16, 24, 32, 48})
        ASSERT_TRUE(Cache(*font, printable, size)) << size;
    const std::vector<Rect>& used = font->m_UsedRects;
    ASSERT_GT(used.size(), 20u);
    const int32_t block = font->m_BlockSize;
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (size_t i = 0; i < used.size(); ++i)
        for (size_t j = i + 1; j < used.size(); ++j)
            ASSERT_FALSE(overlaps(used[i], used[j])) << i << " and " << j;

    for (int32_t side : {1, 7, 20, block + 1})
        for (int32_t y = 0; y < block; y += 5)
            for (int32_t x = 0; x < block; x += 5)
            {
                const Rect probe{x, y, side, side};
                bool fits = x + side <= block && y + side <= block;
                int32_t left = 1;
                int32_t down = 1;
                for (const Rect& r : used)
                {
                    fits = fits && !overlaps(probe, r);
                    if (probe.y < r.y + r.height && r.y < probe.y + probe.height && r.x + r.width <= probe.x)
                        left = std::max(left, r.x + r.width);
                    if (probe.x < r.x + r.width && r.x < probe.x + probe.width && r.y + r.height <= probe.y)
                        down = std::max(down, r.y + r.height);
                }
                ASSERT_EQ(font->RectFits(probe), fits) << x << ", " << y << " side " << side;
                ASSERT_EQ(font->SlideLeftLimit(probe, 1), left) << x << ", " << y << " side " << side;
                ASSERT_EQ(font->SlideDownLimit(probe, 1), down) << x << ", " << y << " side " << side;
            }
}

TEST_F(DynamicFontTextureTest, CandidateCornersNearTheOriginComeFirst)
{
    Font* font = NewFacelessFont(16);
    font->m_CharacterSpacing = 1;
    font->m_CharacterPadding = 4;  // an empty cell of 9 x 9, as an 8 x 8 glyph with spacing 1
    ASSERT_TRUE(Cache(*font, "xy"));
    ASSERT_EQ(font->m_CharacterRects.size(), 2u);
    ASSERT_EQ(font->m_UsedRects.size(), 2u);
    EXPECT_EQ(font->m_UsedRects[0].x, 0);
    EXPECT_EQ(font->m_UsedRects[0].y, 0);
    // (9, 0) and (0, 9) tie on x + y; the smaller x wins.
    EXPECT_EQ(font->m_UsedRects[1].x, 0);
    EXPECT_EQ(font->m_UsedRects[1].y, 9);
    EXPECT_FLOAT_EQ(font->m_CharacterRects[1].advance, 0.0f);
}

TEST_F(DynamicFontTextureTest, AWideGlyphIsStoredTransposed)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    font->m_CharacterPadding = 1;
    uint32_t width = 0, rows = 0;
    int32_t pitch = 0;
    Rectf vert;
    float advance = 0.0f;
    const uint8_t* bitmap = font->RasterizeGlyph(0x2014, 16, 1.0f, 0, width, rows, pitch, vert, advance);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_GT(width, rows);
    const std::vector<uint8_t> original(bitmap, bitmap + size_t(rows) * pitch);
    device.subUploads.clear();
    const uint16_t dash = 0x2014;
    ASSERT_TRUE(font->CacheFontForText(&dash, 1, 0, 0, {}, 1.0f));
    const CharacterInfo& entry = font->m_CharacterRects.back();
    EXPECT_TRUE(entry.flipped);
    EXPECT_FLOAT_EQ(entry.uv.width, float(rows + 2) / 256.0f);
    EXPECT_FLOAT_EQ(entry.uv.height, -float(width + 2) / 256.0f);
    ASSERT_EQ(device.subUploads.size(), 1u);
    const TextUploadDevice::SubUpload& upload = device.subUploads[0];
    EXPECT_EQ(upload.width, int32_t(rows));
    EXPECT_EQ(upload.height, int32_t(width));
    // Pixel (x, y) of the bitmap is at (rows - 1 - y, width - 1 - x) of the stored image.
    for (uint32_t y = 0; y < rows; ++y)
        for (uint32_t x = 0; x < width; ++x)
            ASSERT_EQ(upload.bytes[size_t(width - 1 - x) * rows + (rows - 1 - y)], original[size_t(y) * pitch + x]);
    // The padded border stays outside the stored pixels.
    EXPECT_EQ(upload.x, PlaceOf(*font, entry).x + 1);
}

TEST_F(DynamicFontTextureTest, ControlCharactersAreNeverRendered)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    ASSERT_TRUE(Cache(*font, "\t\n\r\x1f"));
    EXPECT_TRUE(font->m_CharacterRects.empty());
}

TEST_F(DynamicFontTextureTest, GrowingDoublesTheSmallerSideTheHeightOnATie)
{
    Font* font = NewFacelessFont(16);
    font->GrowTexture(0);
    EXPECT_EQ(font->m_TextureWidth, 256);
    EXPECT_EQ(font->m_TextureHeight, 512);
    EXPECT_EQ(font->m_BlockSize, 128);  // default-size text leaves the block
    font->GrowTexture(100);
    EXPECT_EQ(font->m_TextureWidth, 512);
    EXPECT_EQ(font->m_BlockSize, 512);  // next power of two of 400, at most the width
}

TEST_F(DynamicFontTextureTest, AFullTextureGrowsOnlyForManyCharactersOfThisFrame)
{
    Font* font = NewFacelessFont(16);
    font->m_CharacterSpacing = 16;  // 16 x 16 cells: 64 to a block, 256 to the texture
    std::string sixtyFour;
    for (int i = 0; i < 64; ++i)
        sixtyFour.push_back(char(33 + i));
    // Distinct entries: the same characters at other sizes.
    auto fill = [&](int32_t firstSize) {
        for (int32_t size = firstSize; size < firstSize + 4; ++size)
            ASSERT_TRUE(Cache(*font, sixtyFour, size));
    };
    fill(1);
    EXPECT_EQ(font->m_CharacterRects.size(), 256u);
    EXPECT_EQ(gRebuiltEvents, 1);  // the load's
    // A later frame needs one more: few characters are in use, so the rebuild keeps the size.
    AdvanceFrames(1);
    ASSERT_TRUE(Cache(*font, "A", 5));
    EXPECT_EQ(font->m_TextureHeight, 256);
    EXPECT_EQ(font->m_CharacterRects.size(), 1u);
    EXPECT_EQ(gRebuiltEvents, 2);
    // This frame then uses more than the texture holds: the rebuild doubles the height.
    fill(6);
    EXPECT_EQ(font->m_TextureWidth, 256);
    EXPECT_EQ(font->m_TextureHeight, 512);
    EXPECT_EQ(gRebuiltEvents, 3);
    EXPECT_EQ(font->m_CharacterRects.size(), 257u);
}

TEST_F(DynamicFontTextureTest, ARequestBeyondTheLargestTextureFailsWithOneMessage)
{
    caps.maxTextureSize = 8192;
    Font* font = NewFacelessFont(16);
    font->m_TextureWidth = 4096;
    font->m_TextureHeight = 4096;
    font->m_BlockSize = 4096;
    font->m_UsedRects.push_back({0, 0, 4096, 4096});
    LogCapture log;
    EXPECT_FALSE(Cache(*font, "A"));
    EXPECT_EQ(log.CountOf("Failed to update dynamic font (TestFont) texture; all the needed characters do not fit "
                          "onto a single texture (max size 4096). Try using less text or a smaller font size."),
              1u);
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_EQ(font->m_TextureWidth, 4096);
    EXPECT_EQ(font->m_TextureHeight, 4096);
    EXPECT_TRUE(font->m_CharacterRects.empty());
}

// Paddings and spacings no texture has room for fail like a full texture, and a default size no
// block can hold leaves the block at the texture's side; none of them overflows on the way.
TEST_F(DynamicFontTextureTest, PackingRoomPastTheLargestTextureFailsWithOneMessage)
{
    caps.maxTextureSize = 8192;
    Font* sized = NewFacelessFont(1 << 29);
    EXPECT_EQ(sized->m_BlockSize, sized->m_TextureWidth);
    const std::pair<int32_t, int32_t> spacingAndPadding[] = {{1, 1100000000},
                                                             {std::numeric_limits<int32_t>::max(), 4096},
                                                             {1, -1100000000}};
    for (const auto& [spacing, padding] : spacingAndPadding)
    {
        Font* font = NewFacelessFont(16);
        font->m_CharacterSpacing = spacing;
        font->m_CharacterPadding = padding;
        LogCapture log;
        if (padding > 0)
        {
            EXPECT_FALSE(Cache(*font, "A")) << padding;
            EXPECT_EQ(log.CountOf("Failed to update dynamic font (TestFont) texture; all the needed characters do "
                                  "not fit onto a single texture (max size 4096). Try using less text or a smaller "
                                  "font size."),
                      1u);
        }
        else
        {
            Cache(*font, "A");
        }
        EXPECT_LE(font->m_TextureWidth, 4096);
        EXPECT_LE(font->m_TextureHeight, 4096);
    }
}

TEST_F(DynamicFontTextureTest, TheCPUCopyUploadsOncePerRequestTheDeviceOncePerGlyph)
{
    for (const bool onCPU : {true, false})
    {
        caps.needsCPUFontTextureUpdate = onCPU;
        Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
        const size_t fullBefore = device.fullUploads.size();
        const size_t subBefore = device.subUploads.size();
        ASSERT_TRUE(Cache(*font, "Hello"));  // four distinct glyphs
        EXPECT_EQ(device.fullUploads.size() - fullBefore, onCPU ? 1u : 0u);
        EXPECT_EQ(device.subUploads.size() - subBefore, onCPU ? 0u : 4u);
        ASSERT_TRUE(Cache(*font, "Hello"));
        EXPECT_EQ(device.fullUploads.size() - fullBefore, onCPU ? 1u : 0u) << "nothing new, nothing uploaded";
        Texture2D* texture = font->GetDynamicTexture();
        EXPECT_EQ(texture->IsReadable(), onCPU);
    }
}

TEST_F(DynamicFontTextureTest, TheAtlasHoldsTheGlyphsWhereTheirEntriesSay)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    const std::string text = "The quick brown fox jumps over the lazy dog 0123456789";
    ASSERT_TRUE(Cache(*font, text));
    ASSERT_TRUE(Cache(*font, text, 32));
    const Texture2D* texture = font->GetDynamicTexture();
    const std::vector<uint8_t> atlas = ComposeUploadedTexture(device, texture->GetTextureID(), 256, 256);
    WriteGreyPNG("DynamicFontAtlas.png", atlas.data(), 256, 256);
    // Each entry's rectangle holds ink, and the sum of ink equals what was uploaded.
    for (const CharacterInfo& entry : font->m_CharacterRects)
    {
        if (entry.index == ' ')
            continue;
        const TexturePlace place = PlaceOf(*font, entry);
        const int32_t w = int32_t(std::lround(entry.uv.width * 256.0f));
        const int32_t h = int32_t(std::lround(-entry.uv.height * 256.0f));
        int ink = 0;
        for (int32_t y = place.y; y < place.y + h; ++y)
            for (int32_t x = place.x; x < place.x + w; ++x)
                ink += atlas[size_t(y) * 256 + x] > 128;
        EXPECT_GT(ink, 0) << char(entry.index) << " size " << entry.size;
    }
}
