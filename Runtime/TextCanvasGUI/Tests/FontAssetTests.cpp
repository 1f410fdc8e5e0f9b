/*
 * Checks how a font reads stored data, older layouts included, and how it answers lookups of
 * characters and advances. For the older layouts, plain structs stand for the stored form: a test
 * fills one, writes it under a chosen version and reads the bytes into a new font. The lookup
 * tests instead fill m_CharacterRects directly and call RebuildCharacterTables before asking,
 * since lookups go through tables built from that list. Dynamic fonts get their entries from
 * CacheFontForText instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/TextCanvasGUI/Tests/TextTestSupport.h"
#include "Runtime/TextCanvasGUI/Text/RichTextMarkup.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A character record as older builds stored it: version 1 (advance taken from the quad's width),
// or version 2 with the advance under its former name "width".
// The version is static: type trees describe an array by a default element.
struct StoredCharacterInfo
{
    static inline int version = 1;
    uint32_t index = 0;
    Rectf uv;
    Rectf vert;
    float width = 0.0f;
    bool flipped = false;

    static const char* GetTypeString() { return "CharacterInfo"; }
    // The names and their order define the stored layout. The fourth float is written as "width",
    // the former name that the reading side has to recognise as the advance.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(version);
        transfer.Transfer(index, "index");
        transfer.Transfer(uv, "uv");
        transfer.Transfer(vert, "vert");
        transfer.Transfer(width, "width");
        transfer.Transfer(flipped, "flipped", kMetaFlagAlignBytes);
    }
};

// The fields of a font as older builds stored them, grid fonts included.
struct StoredOldFont
{
    // The defaults describe a plain version 3 font, so a test sets just the fields it is about.
    // The grid fields are written in every case, even when gridFont is false.
    int version = 3;
    float lineSpacing = 2.0f;
    int32_t asciiStartOffset = 0;
    int32_t characterSpacing = 1;
    int32_t characterPadding = 0;
    std::vector<StoredCharacterInfo> rects;
    float pixelScale = 0.1f;
    bool gridFont = false;
    int32_t countX = 0;
    int32_t countY = 0;
    std::vector<std::pair<int32_t, float>> perCharacterKerning;
    float fontSize = 16.0f;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(version);
        transfer.Transfer(asciiStartOffset, "m_AsciiStartOffset");
        transfer.Transfer(lineSpacing, "m_LineSpacing");
        transfer.Transfer(characterSpacing, "m_CharacterSpacing");
        transfer.Transfer(characterPadding, "m_CharacterPadding");
        transfer.Transfer(rects, "m_CharacterRects");
        transfer.Transfer(pixelScale, "m_PixelScale");
        transfer.Transfer(gridFont, "m_GridFont", kMetaFlagAlignBytes);
        transfer.Transfer(countX, "m_FontCountX");
        transfer.Transfer(countY, "m_FontCountY");
        transfer.Transfer(perCharacterKerning, "m_PerCharacterKerning");
        transfer.Transfer(fontSize, "m_FontSize");
    }
};

// Makes an entry whose quad is as wide as its advance. The negative height makes the quad extend
// downwards from its top edge.
CharacterInfo Entry(int32_t index, float advance)
{
    CharacterInfo entry;
    entry.index = index;
    entry.advance = advance;
    entry.vert = Rectf(0.0f, 0.0f, advance, -10.0f);
    return entry;
}
}  // namespace

TEST_F(FontTest, AVersion3GridFontBecomesOneEntryPerCellScaledByItsTexture)
{
    StoredOldFont stored;
    stored.gridFont = true;
    stored.countX = 16;
    stored.countY = 16;
    stored.asciiStartOffset = 32;
    // Kerning keys are character codes, while entries are numbered from the start offset: code 97
    // less offset 32 is entry 65.
    stored.perCharacterKerning = {{32 + 65, 0.5f}, {32 + 65, 0.75f}};  // the last pair wins
    Font* font = NewFont();
    CheckedReadTransferBytes(stored, *font, 0, "Font");
    ASSERT_EQ(font->m_CharacterRects.size(), 256u);
    // The texture is not known while reading, so the scale holds the grid count with a minus sign
    // until AfterLoad can work out pixels.
    EXPECT_FLOAT_EQ(font->m_PixelScale, -16.0f);
    // Cell 17: column 1, row 1 of 16.
    const CharacterInfo& cell = font->m_CharacterRects[17];
    // Rows count from the top while v grows upwards, so row 1 has its lower edge at 1 - 2/16 =
    // 0.875.
    EXPECT_FLOAT_EQ(cell.uv.x, 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(cell.uv.y, 1.0f - 2.0f / 16.0f);
    EXPECT_FLOAT_EQ(cell.uv.height, 1.0f / 16.0f);

    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    objects.insert(objects.begin(), texture);
    ASSERT_TRUE(texture->Initialize(256, 256, kTexFormatAlpha8, 0, 1, -1, 0));
    // The texture has to be set before AfterLoad, which needs its size: 256 pixels over 16 columns
    // make cells of 16 pixels.
    font->m_Texture = texture;
    font->AfterLoad(1);
    EXPECT_FLOAT_EQ(font->m_PixelScale, 1.0f / 16.0f);
    for (const CharacterInfo& entry : font->m_CharacterRects)
    {
        EXPECT_FLOAT_EQ(entry.vert.width, 16.0f);
        EXPECT_FLOAT_EQ(entry.vert.height, -16.0f);
        // Kerning is a fraction of the cell: 0.75 x 16 = 12. Had the first pair won, entry 65
        // would advance by 8.
        EXPECT_FLOAT_EQ(entry.advance, entry.index == 65 ? 12.0f : 16.0f) << entry.index;
    }
    // The stored line spacing counts in cells, so 2 becomes 32 pixels.
    EXPECT_FLOAT_EQ(font->m_LineSpacing, 2.0f * 16.0f);
}

TEST_F(FontTest, GridCountsThatDescribeNoGridGiveNoEntries)
{
    // -4 x -4 has the valid-looking product 16, so each count needs its own sign check. 65537 x 1
    // and 300 x 300 = 90000 exceed the 65536 values of a 16-bit code, and the last pair overflows
    // a 32-bit product.
    const std::pair<int32_t, int32_t> counts[] = {{0, 16}, {16, 0}, {-1, 5}, {-4, -4}, {65537, 1}, {300, 300},
                                                  {std::numeric_limits<int32_t>::max(), 2}};
    for (const auto& [x, y] : counts)
    {
        StoredOldFont stored;
        stored.gridFont = true;
        stored.countX = x;
        stored.countY = y;
        Font* font = NewFont();
        CheckedReadTransferBytes(stored, *font, 0, "Font");
        EXPECT_TRUE(font->m_CharacterRects.empty()) << x << " x " << y;
    }
}

TEST_F(FontTest, OlderFormsAddALineAndReadTheFormerAdvanceName)
{
    struct Case
    {
        int fontVersion;
        int characterVersion;
        float expectedLineSpacing;
        float expectedAdvance;  // stored width 7, quad width 5
    };
    // Line spacing is stored as 2, so the first case expects one more. Stored width and quad width
    // differ so that the result tells which of them was read.
    const Case cases[] = {
        {1, 1, 3.0f, 5.0f},  // version 1 fonts were one pixel short; version 1 characters advance by their quad
        {2, 2, 2.0f, 7.0f},  // a version 2 character's "width" is its advance
    };
    for (const Case& c : cases)
    {
        StoredOldFont stored;
        stored.version = c.fontVersion;
        StoredCharacterInfo character;
        // Set before the read because the version is written along with the character data; it is
        // separate from the font's own version.
        StoredCharacterInfo::version = c.characterVersion;
        character.index = 65;
        character.vert = Rectf(0.0f, 0.0f, 5.0f, -9.0f);
        character.width = 7.0f;
        stored.rects.push_back(character);
        Font* font = NewFont();
        CheckedReadTransferBytes(stored, *font, 0, "Font");
        EXPECT_FLOAT_EQ(font->m_LineSpacing, c.expectedLineSpacing) << c.fontVersion;
        ASSERT_EQ(font->m_CharacterRects.size(), 1u);
        EXPECT_FLOAT_EQ(font->m_CharacterRects[0].advance, c.expectedAdvance) << c.characterVersion;
    }
}

TEST_F(FontTest, AStoredFontSizeWithoutIntegerMeaningOrPastTheLargestTextureReadsAsZero)
{
    // A size within 4096 either way is cut towards zero: 12.7 gives 12 and -3.9 gives -3.
    // Converting NaN, infinity or 3.0e9 to int32_t is undefined, so the range has to be tested on
    // the float, and NaN must fail that test. 536870912 would fit an int32_t but is past the
    // limit.
    const std::pair<float, int32_t> cases[] = {{12.7f, 12},
                                               {-3.9f, -3},
                                               {4096.0f, 4096},
                                               {4097.0f, 0},
                                               {-4097.0f, 0},
                                               {536870912.0f, 0},
                                               {std::numeric_limits<float>::quiet_NaN(), 0},
                                               {3.0e9f, 0},
                                               {-3.0e9f, 0},
                                               {std::numeric_limits<float>::infinity(), 0}};
    for (const auto& [stored, expected] : cases)
    {
        StoredOldFont old;
        old.version = 4;
        old.fontSize = stored;
        Font* font = NewFont();
        CheckedReadTransferBytes(old, *font, 0, "Font");
        EXPECT_EQ(font->m_FontSize, expected) << stored;
    }
}

TEST_F(FontTest, StoredSpacingAndPaddingAreBoundedByTheLargestTexture)
{
    struct Case
    {
        int32_t stored;
        int32_t read;
    };
    // Out-of-range values are clamped here, whereas a font size out of range becomes 0. Small
    // negative values are legal and kept. The smallest int32_t has no positive counterpart, so a
    // bound that works through its absolute value would overflow.
    const Case cases[] = {{3, 3}, {-2, -2}, {4096, 4096}, {1100000000, 4096},
                          {std::numeric_limits<int32_t>::min(), -4096}};
    for (const Case& c : cases)
    {
        StoredOldFont old;
        old.version = 4;
        old.characterSpacing = c.stored;
        old.characterPadding = c.stored;
        Font* font = NewFont();
        CheckedReadTransferBytes(old, *font, 0, "Font");
        EXPECT_EQ(font->m_CharacterSpacing, c.read) << c.stored;
        EXPECT_EQ(font->m_CharacterPadding, c.read) << c.stored;
    }
}

// The offset is subtracted in two's complement: an offset far from every code still finds the
// entries stored with it.
TEST_F(FontTest, AnyStoredOffsetMapsCodesWithoutOverflow)
{
    for (const int32_t offset : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -40})
    {
        Font* font = NewFont();
        font->m_AsciiStartOffset = offset;
        // Unsigned arithmetic wraps where signed subtraction would overflow. Offset -40 gives 65 +
        // 40 = 105, and the largest int32_t gives -2147483582, so an index may be negative and
        // still name a real entry.
        const int32_t index = int32_t(uint32_t('A') - uint32_t(offset));
        EXPECT_EQ(font->MapCharacter('A'), index) << offset;
        font->m_CharacterRects = {Entry(index, 5.0f)};
        font->RebuildCharacterTables();
        EXPECT_FLOAT_EQ(font->GetCharacterAdvance('A', 0, 0), 5.0f) << offset;
        EXPECT_FALSE(font->HasCharacter('B')) << offset;
        // Case folding happens at lookup, before the offset is subtracted, so the tables need no
        // rebuild: 'a' becomes 'A' and finds the same entry.
        font->m_ConvertCase = 1;
        EXPECT_FLOAT_EQ(font->GetCharacterAdvance('a', 0, 0), 5.0f) << offset;
    }
}

TEST_F(FontTest, ADynamicFontNeverStoresItsCharacters)
{
    for (const bool dynamic : {false, true})
    {
        Font* font = NewFont();
        // Being dynamic is a value of m_ConvertCase, not a separate flag, so that field has to
        // survive the round trip for the font read back to be dynamic too.
        font->m_ConvertCase = dynamic ? Font::kDynamicFontCase : 0;
        font->m_CharacterRects = {Entry(65, 3.0f), Entry(66, 4.0f)};
        font->m_FontSize = 14;
        const std::vector<uint8_t> bytes = WriteTransferBytes(*font);
        Font* read = NewFont();
        ReadTransferBytes<StreamReadTransfer>(*read, bytes);
        EXPECT_EQ(read->m_CharacterRects.size(), dynamic ? 0u : 2u);
        EXPECT_EQ(read->m_FontSize, 14);
        EXPECT_EQ(read->m_ConvertCase, font->m_ConvertCase);
    }
}

TEST_F(FontTest, CaseModesFoldTheLowByte)
{
    Font* font = NewFont();
    // Mode 1 folds to upper case and mode 2, further down, to lower case, so a font holding one
    // case serves both.
    font->m_ConvertCase = 1;
    font->m_CharacterRects = {Entry('A', 5.0f)};
    font->RebuildCharacterTables();
    EXPECT_TRUE(font->HasCharacter('a'));
    EXPECT_TRUE(font->HasCharacter('A'));
    // As a signed byte 0xE9 is -23, which matches no entry.
    EXPECT_FALSE(font->HasCharacter(0x00E9));  // above 127: a negative index
    EXPECT_TRUE(font->HasCharacter(0x0141));   // folds onto 0x41
    font->m_ConvertCase = 2;
    font->m_CharacterRects = {Entry('a', 5.0f)};
    // The entries were replaced, so the tables must be built again before the next lookup.
    font->RebuildCharacterTables();
    EXPECT_TRUE(font->HasCharacter('A'));
}

TEST_F(FontTest, AFixedFontIgnoresSizeAndStyleWithOneMessagePerCall)
{
    Font* font = NewFont();
    font->m_FontSize = 16;
    font->m_CharacterRects = {Entry('A', 5.0f)};
    font->RebuildCharacterTables();
    LogCapture log;
    // The override is reported but the lookup still succeeds with the one size the font has.
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance('A', 20, 0), 5.0f);
    EXPECT_EQ(log.CountOf("Font size and style overrides are only supported for dynamic fonts."), 1u);
    // Asking for the font's own size is no override and adds no message. The next call passes size
    // 0, so it is the style 1 that brings the count to 2.
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance('A', 16, 0), 5.0f);
    EXPECT_TRUE(font->HasCharacterInTexture('A', 0, 1));
    EXPECT_EQ(log.CountOf("Font size and style overrides are only supported for dynamic fonts."), 2u);
}

TEST_F(FontTest, TheLaterOfTwoEntriesWithOneIndexIsTheDirectOne)
{
    Font* font = NewFont();
    // The list holds two entries for 65 and one with index -1, at position 2.
    font->m_CharacterRects = {Entry(65, 1.0f), Entry(65, 2.0f), Entry(-1, 3.0f)};
    font->RebuildCharacterTables();
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance(65, 0, 0), 2.0f);
    // An entry without an index takes its place in the list.
    EXPECT_EQ(font->m_CharacterRects[2].index, 2);
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance(2, 0, 0), 3.0f);
}

TEST_F(FontTest, TrackingScalesAdvancesAndWidthIndexesFollowThem)
{
    Font* font = NewFont();
    font->m_Tracking = 2.0f;
    font->m_CharacterRects = {Entry('A', 5.0f)};
    font->RebuildCharacterTables();
    const uint16_t text[] = {'A', 'A', 'A'};
    const uint16_t missing[] = {'A', 'B'};
    // Tracking 2 turns each advance of 5 into 10. A width of 25 has room for two whole characters,
    // and 30 is filled exactly by three, so the limit itself still counts as fitting.
    EXPECT_EQ(font->GetCharacterIndexAtWidth(text, 3, 0, 0, 25.0f), 2);
    EXPECT_EQ(font->GetCharacterIndexAtWidth(text, 3, 0, 0, 30.0f), 3);
    // 'B' has no entry in this font, and the expected answer for this text is -1 rather than a
    // position.
    EXPECT_EQ(font->GetCharacterIndexAtWidth(missing, 2, 0, 0, 100.0f), -1);
}

TEST_F(FontTest, DynamicFontsAnswerPresenceBySizeAndStyle)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    // A tab is a control character and counts as absent; the other codes count as present before
    // anything has been rendered.
    EXPECT_FALSE(font->HasCharacter(0x0009));
    EXPECT_TRUE(font->HasCharacter(0x0041));
    EXPECT_TRUE(font->HasCharacter(0x4E00));  // whether or not a face has it
    const uint16_t a = 'A';
    ASSERT_TRUE(font->CacheFontForText(&a, 1, 600, 0, {}, 1.0f));
    // Only size 600 was requested, yet 500 is found with the same advance: sizes this large are
    // brought down to one common size. The bound of 100 shows that the answer comes from a large
    // glyph, not from the 16 of the font.
    EXPECT_TRUE(font->HasCharacterInTexture('A', 500, 0));
    EXPECT_GT(font->GetCharacterAdvance('A', 600, 0), 100.0f);
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance('A', 600, 0), font->GetCharacterAdvance('A', 500, 0));
    // The font's own size is stored as size 0, in the direct table.
    ASSERT_TRUE(font->CacheFontForText(&a, 1, 16, 0, {}, 1.0f));
    EXPECT_GT(font->m_DirectCharacterTable['A'].advance, 0.0f);
    // Lookup has to map an explicit 16 to size 0 just as caching does, or the two calls would
    // search for different entries.
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance('A', 16, 0), font->GetCharacterAdvance('A', 0, 0));
}
