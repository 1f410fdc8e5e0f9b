/*
 * Checks how the font engine turns family names and styles into FreeType faces, how it remembers
 * what the platform does not have, and how FreeType itself is started, fed memory and shut down.
 * The fixture puts a fake in the place of the platform lookup; the fakes append their questions to
 * the shared gLookupCalls, and tests read order and number of questions from it. A style is passed
 * as a number in which 1 asks for bold and 2 for italic. The record and the font cache outlive a
 * test, so the fixture clears both before a test body runs.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Runtime/CoreServices/Memory/BaseAllocator.h"
#include "Runtime/CoreServices/Memory/MemoryManager.h"
#include "Runtime/PlatformIOS/SystemFontLookup.h"
#include "Runtime/TextCanvasGUI/Tests/TextTestSupport.h"
#include "Runtime/TextCanvasGUI/Text/FontEngine.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// One question put to the platform lookup, with its arguments as they arrived.
struct LookupCall
{
    std::string family;
    bool bold;
    bool italic;
};
// Global because the lookup is installed as a plain function pointer, which can carry no state of
// its own. Calls stay in the order they were made.
std::vector<LookupCall> gLookupCalls;

// Answers with a default SystemFontInfo, which the engine takes as "no such font", so a search
// moves on to its next candidate and leaves a full trail in gLookupCalls.
SystemFontInfo CountingMissingLookup(const std::string& family, bool bold, bool italic)
{
    gLookupCalls.push_back({family, bold, italic});
    return SystemFontInfo();
}

// The system font lookup replaced by the counting fake, with a fresh cache, for one test.
class FontEngineTest : public FontTest
{
protected:
    FontEngineTest()
    {
        gLookupCalls.clear();
        // A result cached by an earlier test would be answered without a lookup, and the call
        // counts below would come out too low.
        ForgetSystemFonts();
        SetSystemFontLookupFunction(&CountingMissingLookup);
    }
    ~FontEngineTest() override
    {
        SetSystemFontLookupFunction(nullptr);
        // The misses learnt from the fake are dropped too, or later tests would find real families
        // marked as missing.
        ForgetSystemFonts();
    }
};
}  // namespace

// The name is first asked as it stands with style 0. Then "Helvetica Bold" is split into
// "Helvetica" plus bold, and last the bold flag is dropped.
TEST_F(FontEngineTest, ABoldSuffixIsTriedAsTheBoldStyleOfTheFamilyNext)
{
    FontFaceMap faces;
    EXPECT_EQ(FindFaceForCharacter(faces, {"Helvetica Bold"}, {}, 0, 'A'), nullptr);
    // At least three, not exactly three, since the search may go on to further names. The ASSERT
    // ends the test before the indexing below could run past the end.
    ASSERT_GE(gLookupCalls.size(), 3u);
    EXPECT_EQ(gLookupCalls[0].family, "Helvetica Bold");
    EXPECT_FALSE(gLookupCalls[0].bold);
    EXPECT_EQ(gLookupCalls[1].family, "Helvetica");
    EXPECT_TRUE(gLookupCalls[1].bold);
    EXPECT_FALSE(gLookupCalls[1].italic);
    // The bold key falls back to the regular style of the same family.
    EXPECT_EQ(gLookupCalls[2].family, "Helvetica");
    EXPECT_FALSE(gLookupCalls[2].bold);
}

// Both searches use the same key, family plus style 2, so the second null must come from the
// remembered miss: one recorded call, not two.
TEST_F(FontEngineTest, AMissingFamilyIsAskedOfThePlatformOnce)
{
    FontFaceMap faces;
    EXPECT_EQ(FindSystemFontFace(faces, {"No Such Family", 2}), nullptr);
    EXPECT_EQ(FindSystemFontFace(faces, {"No Such Family", 2}), nullptr);
    ASSERT_EQ(gLookupCalls.size(), 1u);
    EXPECT_TRUE(gLookupCalls[0].italic);
}

namespace
{
// Names the same oblique file whatever style is asked, so a bold question is answered with a file
// that holds no bold face.
SystemFontInfo DejaVuObliqueForAnyStyle(const std::string& family, bool bold, bool italic)
{
    gLookupCalls.push_back({family, bold, italic});
    SystemFontInfo info;
    info.familyName = "DejaVu Sans";
    info.path = DejaVuPath("DejaVuSans-Oblique.ttf");
    info.italic = true;
    return info;
}
}  // namespace

TEST_F(FontEngineTest, AStyleTheScannedFileNeverRegisteredIsRememberedAsMissing)
{
    SetSystemFontLookupFunction(&DejaVuObliqueForAnyStyle);
    FontFaceMap faces;
    // The first question scans the file, which registers its italic face.
    FT_Face italic = FindSystemFontFace(faces, {"DejaVu Sans", 2});
    ASSERT_NE(italic, nullptr);
    EXPECT_NE(italic->style_flags & FT_STYLE_FLAG_ITALIC, 0);
    // Bold is asked, the platform names the same scanned file: missing, and never asked again.
    EXPECT_EQ(FindSystemFontFace(faces, {"DejaVu Sans", 1}), nullptr);
    // Two lookups in all: one for style 2, one for the first style 1. This repeat adds none.
    EXPECT_EQ(FindSystemFontFace(faces, {"DejaVu Sans", 1}), nullptr);
    EXPECT_EQ(gLookupCalls.size(), 2u);
}

// The regular key is filled from the bold file as well, but with an FT_Face of its own. An FT_Face
// carries its own size and glyph slot, so the two keys share no such state.
TEST_F(FontEngineTest, ABoldOnlyFontFileAlsoServesTheRegularKeyWithASecondFace)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans-Bold.ttf"), 16);
    FT_Face bold = font->m_FontFaces->Find({"DejaVu Sans", 1});
    FT_Face regular = font->m_FontFaces->Find({"DejaVu Sans", 0});
    ASSERT_NE(bold, nullptr);
    ASSERT_NE(regular, nullptr);
    EXPECT_NE(bold, regular);
    EXPECT_EQ(font->m_FontFaces->Size(), 2u);
}

// The empty name list is what triggers the error. The family read from the file then comes first
// and Arial second, and the order matters because names are searched front to back.
TEST_F(FontEngineTest, AFontWithoutNamesGetsArialAfterItsEmbeddedFamily)
{
    LogCapture log;
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16, {});
    EXPECT_TRUE(log.Contains("Font does not contain font names!", kLogTypeError));
    EXPECT_EQ(font->m_FontNames, (std::vector<std::string>{"DejaVu Sans", "Arial"}));
}

TEST_F(FontEngineTest, GarbageFontBytesAreReported)
{
    LogCapture log;
    Font* font = NewFont();
    font->m_ConvertCase = Font::kDynamicFontCase;
    const char garbage[] = "this is no font file at all";
    // The size of the array counts the closing zero, so 28 bytes go in for 27 characters.
    font->m_FontData.append(garbage, garbage + sizeof(garbage));
    font->m_FontNames = {"Nothing"};
    font->LoadFacesFromFontData();
    EXPECT_TRUE(log.Contains("Failed to load font from memory", kLogTypeError));
    EXPECT_TRUE(font->m_FontFaces->Empty());
}

// The order is the contract, as the whole vector is compared: 8 fixed names, 16 from the platform
// and LastResort at the end make 25.
TEST(FontEngineFallbacks, AreTheEightWellKnownNamesThenThePlatformsThenLastResort)
{
    std::vector<std::string> expected = {"Arial",   "Arial Unicode MS", "Microsoft Sans Serif", "Microsoft YaHei",
                                         "Gulim",   "Malgun Gothic",    "MS Gothic",            "Nirmala UI"};
    size_t platformCount = 0;
    // The platform list ends with a null pointer and gives no length, so the names are counted
    // while they are copied.
    for (const char* const* name = GetPlatformFallbackFontNames(); *name != nullptr; ++name, ++platformCount)
        expected.push_back(*name);
    expected.push_back("LastResort");
    EXPECT_EQ(platformCount, 16u);
    EXPECT_EQ(GetFallbackFontNames(), expected);
}

// Opening a face must raise the used bytes of the kMemFont allocator, and closing it must bring
// them back to the exact starting figure.
TEST_F(FontEngineTest, FreeTypeAllocatesUnderTheFontLabel)
{
    BaseAllocator* allocator = GetMemoryManager().GetAllocator(kMemFont);
    ASSERT_NE(allocator, nullptr);
    // FT_New_Memory_Face does not copy its input, so this vector has to live until FT_Done_Face.
    const std::vector<char> bytes = ReadFileBytes(DejaVuPath("DejaVuSans.ttf"));
    const size_t before = allocator->GetUsedBytes();
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Memory_Face(GetFreeTypeLibrary(), reinterpret_cast<const FT_Byte*>(bytes.data()),
                                 FT_Long(bytes.size()), 0, &face),
              0);
    EXPECT_GT(allocator->GetUsedBytes(), before);
    FT_Done_Face(face);
    EXPECT_EQ(allocator->GetUsedBytes(), before);
}

// Uses a library of its own instead of the shared one, so that shutting it down cannot pull
// FreeType away from other fonts. Shutting down a null library counts as success.
TEST_F(FontEngineTest, AStartedLibraryIsFreedWithItsMemoryRecord)
{
    FT_Library library = nullptr;
    ASSERT_EQ(InitFreeTypeWithMemory(&library, GetFreeTypeMemoryTemplate()), 0);
    ASSERT_NE(library, nullptr);
    FT_Int major = 0, minor = 0, patch = 0;
    FT_Library_Version(library, &major, &minor, &patch);
    EXPECT_EQ(major, 2);
    EXPECT_EQ(ShutdownFreeTypeLibrary(library), 0);
    EXPECT_EQ(ShutdownFreeTypeLibrary(nullptr), 0);
}

// The expected values are scaled from the design units and left unrounded: 1024 units in an em of
// 2048 at 16 pixels per em give 8 pixels. FreeType's own scaled size metrics may be rounded to
// whole pixels and would not serve here.
TEST_F(FontEngineTest, AscentAndLineSpacingAreFreeTypesAtTheFontSize)
{
    Font* font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
    // FreeType on its own, as the outside reference.
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, DejaVuPath("DejaVuSans.ttf").c_str(), 0, &face), 0);
    // A height of 0 means the same as the width, so both are 16.
    FT_Set_Pixel_Sizes(face, 16, 0);
    const float ppem = float(face->size->metrics.y_ppem);
    EXPECT_FLOAT_EQ(font->m_Ascent, float(face->ascender) * ppem / float(face->units_per_EM));
    EXPECT_FLOAT_EQ(font->m_LineSpacing, float(face->height) * ppem / float(face->units_per_EM));
    // The face belongs to the library and is closed before it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
