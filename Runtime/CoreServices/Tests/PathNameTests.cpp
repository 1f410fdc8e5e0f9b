/*
 * Checks the path helpers with tables of inputs and expected results, most of them edge cases such
 * as empty strings, doubled slashes and trailing slashes. The functions work on text alone, so the
 * paths need not exist. A failing table row usually prints its input, which identifies the case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Strings/PathNames.h"

namespace
{
struct TwoArgumentCase
{
    const char* first;
    const char* second;
    const char* expected;
};
struct OneArgumentCase
{
    const char* input;
    const char* expected;
};
}

TEST(PathNames, AppendPathComponent)
{
    // At most one slash is dropped at the joint: "a/" and "/b" give "a/b", but "a/" and "//b" give
    // "a//b". If either side is empty, no slash is added.
    const TwoArgumentCase kCases[] = {
        {"a/", "/b", "a/b"}, {"a", "b", "a/b"},   {"", "b", "b"},     {"a/", "//b", "a//b"},
        {"a", "", "a"},      {"a/", "b", "a/b"},  {"a", "/b", "a/b"}, {"", "", ""},
    };
    for (const TwoArgumentCase& c : kCases)
    {
        EXPECT_EQ(AppendPathComponent(c.first, c.second), c.expected) << c.first << " + " << c.second;
        // Old content shows whether the function replaces the output string or appends to it.
        std::string into = "stale";
        AppendPathComponentInto(c.first, c.second, into);
        EXPECT_EQ(into, c.expected);
    }
}

TEST(PathNames, Extensions)
{
    // Only a dot after the last slash counts, so "dir.x/file" has no extension, and with several
    // dots the last one decides.
    const OneArgumentCase kExtensions[] = {
        {"dir.x/file", ""}, {"f.tar.gz", "gz"}, {"file", ""}, {"a/b.png", "png"}, {"trailing.", ""}};
    for (const OneArgumentCase& c : kExtensions)
        EXPECT_EQ(GetPathExtension(c.input), c.expected) << c.input;

    // In ".hidden" the only dot comes first, so the whole name counts as extension and nothing is
    // left.
    const OneArgumentCase kRemoved[] = {
        {"dir.x/file", "dir.x/file"}, {"f.tar.gz", "f.tar"}, {"file", "file"}, {"a/b.png", "a/b"}, {".hidden", ""}};
    for (const OneArgumentCase& c : kRemoved)
        EXPECT_EQ(RemovePathExtension(c.input), c.expected) << c.input;

    EXPECT_EQ(AppendPathExtension("name", "txt"), "name.txt");
    EXPECT_EQ(AppendPathExtension("name", ""), "name");
}

TEST(PathNames, ParentAndLastComponent)
{
    // Trailing slashes are dropped first, then the last component, then the slashes before it:
    // "a/b//" becomes "a/b" and then "a". A path under the root keeps one slash, while a path made
    // only of slashes has no parent.
    const OneArgumentCase kParents[] = {
        {"a/b/c", "a/b"}, {"a/b/", "a"}, {"/a", "/"}, {"a", ""}, {"/", ""},
        {"a//b", "a"},    {"//a", "/"},  {"", ""},    {"///", ""}, {"a/b//", "a"},
    };
    for (const OneArgumentCase& c : kParents)
    {
        EXPECT_EQ(GetParentPath(c.input), c.expected) << c.input;
        // Naming the slash twice in the separator set must act the same as naming it once.
        EXPECT_EQ(GetParentPathWithSeparators(c.input, "//"), c.expected) << c.input;
    }
    // Any character of the set can split the path, and separators in the part that is kept stay
    // unchanged.
    EXPECT_EQ(GetParentPathWithSeparators("a\\b/c", "/\\"), "a\\b");
    EXPECT_EQ(GetParentPathWithSeparators("a\\b", "/\\"), "a");

    // A trailing slash gives an empty last component here, although GetParentPath ignores it.
    const OneArgumentCase kLast[] = {{"a/b/c", "c"}, {"abc", "abc"}, {"a/", ""}};
    for (const OneArgumentCase& c : kLast)
        EXPECT_EQ(GetLastPathComponent(c.input), c.expected) << c.input;
}

TEST(PathNames, StrippingAndSkipping)
{
    EXPECT_EQ(StripFirstPathComponent("a/b/c"), "b/c");
    // Without a slash the whole text is the first component, so nothing remains.
    EXPECT_EQ(StripFirstPathComponent("abc"), "");
    // A slash is removed only if it is single and something follows it; "//a" and "/" stay whole.
    const OneArgumentCase kLeading[] = {{"/a", "a"}, {"//a", "//a"}, {"/", "/"}, {"a/", "a/"}, {"", ""}};
    for (const OneArgumentCase& c : kLeading)
        EXPECT_EQ(StripLeadingSlash(c.input), c.expected) << c.input;

    // A writable array is needed because the conversion changes the text in place.
    char windowsPath[] = "C:\\data\\file.txt";
    ConvertBackslashesToSlashes(windowsPath);
    EXPECT_STREQ(windowsPath, "C:/data/file.txt");

    const char* text = "archive:/CAB-1//file";
    // The number is the prefix length, and the final flag requires the prefix to be at the start.
    // The slash after the prefix is skipped too.
    EXPECT_STREQ(SkipPathPrefix(text, "archive:", 8, true), "CAB-1//file");
    // Without the flag the prefix may sit anywhere, and both slashes after it are skipped.
    EXPECT_STREQ(SkipPathPrefix(text, "CAB-1", 5, false), "file");
    EXPECT_STREQ(SkipPathPrefix(text, "CAB-1", 5, true), text);  // not at the start
    EXPECT_STREQ(SkipPathPrefix("/x/y", "zz", 2, false), "x/y");  // absent: only slashes skipped
}

TEST(PathNames, SplitByCharacter)
{
    const char* text = "/a//bc/";
    // The leading, doubled and trailing slashes would produce empty pieces, which are left out.
    EXPECT_EQ(SplitByCharacter(text, strlen(text), '/'), (std::vector<std::string>{"a", "bc"}));
    EXPECT_TRUE(SplitByCharacter("///", 3, '/').empty());
    // The length bounds the scan, not a terminating zero.
    EXPECT_EQ(SplitByCharacter("ab/cd", 4, '/'), (std::vector<std::string>{"ab", "c"}));
}
