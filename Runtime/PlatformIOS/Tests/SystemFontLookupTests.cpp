/*
 * Runs the font lookup against a temporary folder holding copies of four real DejaVu files, so
 * that paths, names and style flags can be compared exactly. The fixture points the host's font
 * folders at that copy before a test and resets them after it. Its tests cover style matching,
 * unknown families, the path length limit and a damaged file. The last test walks the fallback
 * name table and needs no fixture.
 */
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Host/FontCatalog.h"
#include "Runtime/PlatformIOS/SystemFontLookup.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// Debian's DejaVu fonts (fonts-dejavu-core), copied into a fixture font folder.
const char* const kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

class SystemFontLookupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSerif.ttf"})
        {
            std::string source = std::string(kDejaVuFolder) + "/" + file;
            // A machine without the fonts skips the test instead of failing it; the test body does
            // not run then, but TearDown still does.
            if (!std::filesystem::exists(source))
                GTEST_SKIP() << source << " is missing: install fonts-dejavu-core";
            std::filesystem::copy_file(source, folder.Child(file));
        }
        HostSetFontFolders({folder.Path()});
    }
    // The folder list lives outside the fixture, so it is reset here, before the `folder` member
    // is destroyed.
    void TearDown() override { HostResetFontFolders(); }

    TemporaryFolder folder;
};
}  // namespace

TEST_F(SystemFontLookupTest, AFamilyAndStyleFindTheirFace)
{
    struct Case
    {
        const char* family;
        bool bold, italic;
        const char* file;
        const char* fontName;
        const char* styleName;
        // What the record must say about the face that was found, which can differ from the style
        // asked for.
        bool matchedBold, matchedItalic;
    };
    const Case kCases[] = {
        {"DejaVu Sans", false, false, "DejaVuSans.ttf", "DejaVuSans", "Book", false, false},
        {"DejaVu Sans", true, false, "DejaVuSans-Bold.ttf", "DejaVuSans-Bold", "Bold", true, false},
        {"DejaVu Sans", false, true, "DejaVuSans-Oblique.ttf", "DejaVuSans-Oblique", "Oblique", false, true},
        // A family without a bold face answers its regular face, and says it is not bold.
        {"DejaVu Serif", true, false, "DejaVuSerif.ttf", "DejaVuSerif", "Book", false, false},
    };
    for (const Case& c : kCases)
    {
        SystemFontInfo info = LookupSystemFont(c.family, c.bold, c.italic);
        EXPECT_EQ(info.path, folder.Child(c.file)) << c.family << " bold " << c.bold << " italic " << c.italic;
        EXPECT_EQ(info.familyName, c.family);
        EXPECT_EQ(info.fontName, c.fontName);
        EXPECT_EQ(info.styleName, c.styleName);
        EXPECT_EQ(info.bold, c.matchedBold) << c.file;
        EXPECT_EQ(info.italic, c.matchedItalic) << c.file;
    }
}

TEST_F(SystemFontLookupTest, AMissingFamilyGivesAnEmptyRecordNotAnotherFamily)
{
    // None of these is exactly a family in the folder: "DejaVu" is only a prefix of one, "dejavu
    // sans" differs only in case, and "DejaVu Sans Mono" extends one that is there.
    for (const char* family : {"Helvetica", "", "DejaVu", "dejavu sans", "DejaVu Sans Mono"})
    {
        SystemFontInfo info = LookupSystemFont(family, false, false);
        EXPECT_TRUE(info.path.empty()) << '"' << family << '"';
        EXPECT_TRUE(info.fontName.empty());
        EXPECT_TRUE(info.familyName.empty());
        EXPECT_TRUE(info.styleName.empty());
        EXPECT_FALSE(info.bold);
        EXPECT_FALSE(info.italic);
    }
}

TEST_F(SystemFontLookupTest, APathThatDoesNotFitLeavesThePathEmptyButTheNames)
{
    // The platform converts the path into a buffer of 256 bytes, terminator included: 255
    // characters fit, 256 do not.
    std::string deep = folder.Path() + "/long";
    // Nested short folders make the path long without any single name growing too long. Stopping
    // at about 200 leaves room for the file name that makes up the exact length.
    while (deep.size() < 200)
        deep += "/f";
    std::filesystem::create_directories(deep);
    for (size_t length : {255u, 256u})
    {
        std::string file = deep + "/";
        // With a folder path of 200 characters, `file` has 201 here, so 50 or 51 letters and the
        // four of ".ttf" give 255 or 256.
        file += std::string(length - file.size() - std::strlen(".ttf"), 'x') + ".ttf";
        ASSERT_EQ(file.size(), length);
        // Removes the copy of the round before; otherwise the 255-character file could still
        // answer in the 256 round.
        std::filesystem::remove_all(deep);
        std::filesystem::create_directories(deep);
        std::filesystem::copy_file(folder.Child("DejaVuSans.ttf"), file);
        // Only the deep folder is listed, so the short path of the fixture's own DejaVuSans.ttf
        // cannot be the answer.
        HostSetFontFolders({deep});
        SystemFontInfo info = LookupSystemFont("DejaVu Sans", false, false);
        EXPECT_EQ(info.path, length == 255 ? file : std::string()) << length;
        EXPECT_EQ(info.familyName, "DejaVu Sans");
        EXPECT_EQ(info.fontName, "DejaVuSans");
    }
}

TEST_F(SystemFontLookupTest, AFileThatIsNoFontIsPassedOver)
{
    std::filesystem::copy_file(folder.Child("DejaVuSerif.ttf"), folder.Child("Broken.ttf"));
    // The first 100 bytes of a real font remain, so the file begins like one but lacks the rest.
    std::filesystem::resize_file(folder.Child("Broken.ttf"), 100);
    HostSetFontFolders({folder.Path()});
    EXPECT_EQ(LookupSystemFont("DejaVu Serif", false, false).path, folder.Child("DejaVuSerif.ttf"));
}

TEST(SystemFontFallbacks, TheTableHoldsSixteenFamiliesEndedByNull)
{
    const char* const* names = GetPlatformFallbackFontNames();
    std::vector<std::string> listed;
    // The null entry is the only end mark the table gives; no count comes with it.
    for (; *names != nullptr; ++names)
        listed.push_back(*names);
    ASSERT_EQ(listed.size(), 16u);
    EXPECT_EQ(listed.front(), "Hiragino Kaku Gothic ProN");
    EXPECT_EQ(listed[3], "AppleSDGothic Neo");
    EXPECT_EQ(listed[4], "Apple SD Gothic Neo");
    EXPECT_EQ(listed.back(), ".LastResort");
}
