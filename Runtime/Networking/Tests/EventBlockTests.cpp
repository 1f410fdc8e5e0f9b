// Archived event blocks on disk: folder names, the event and session files, their reload,
// and the delete and marker operations.

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Utilities/SpookyHash.h"
#include "Runtime/Networking/Cloud/EventBlock.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
using namespace OrvexEngine::CloudWebService;

const bool gEventBlockFileSystemHooks = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();

class EventBlockTest : public testing::Test
{
protected:
    // The folder and a session text are the least a block is given before it can be written; its
    // name is filled in by WriteBlock.
    EventBlockTest()
    {
        block.folder = m_Folder.Path();
        block.sessionText = "{\"session\":1}";
    }

    void Add(const std::string& text, uint32_t flags = 0) { block.events.push_back(CloudEvent::Create(text, flags)); }

    std::string FileOf(const std::string& file)
    {
        std::string text;
        ReadStringFromFile(text, block.Path() + "/" + file);
        return text;
    }

    // A fresh block over the same folder, loaded from the written one.
    bool Reload(EventBlock& into, size_t bufferSize = 2048)
    {
        into.folder = block.folder;
        std::vector<char> buffer(bufferSize);
        return LoadBlock(into, block.name, buffer.data(), buffer.size());
    }

    TemporaryFolder m_Folder;
    EventBlock block;
};

TEST_F(EventBlockTest, TheFolderIsNamedAfterTheIdentifierAndTheSessionHash)
{
    Add("{\"a\":1}");
    ASSERT_TRUE(WriteBlock(block));
    // The variables are both the seeds going in and the hash coming out, so they must be set
    // afresh before each hash. The name uses only the low 32 bits of the first.
    uint64_t hash1 = 0x12345678, hash2 = 0x12345678;
    SpookyHash::Hash128(block.sessionText.data(), block.sessionText.size(), &hash1, &hash2);
    char expected[64];
    std::snprintf(expected, sizeof(expected), "%llu.%08x", static_cast<unsigned long long>(block.identifier),
                  static_cast<uint32_t>(hash1));
    EXPECT_EQ(block.name, expected);
    // A ten-digit time multiplied by 100000 has fifteen digits: time 1700000000 with counter 1
    // gives 170000000000001. Together with the dot and eight hash digits the name has 24
    // characters.
    EXPECT_EQ(block.name.find('.'), 15u) << "fifteen digits for a present-day clock";
    EXPECT_EQ(block.name.size(), 24u);
    EXPECT_EQ(block.identifier, uint64_t(block.creationTime) * 100000 + block.counter);
    EXPECT_TRUE(IsDirectoryCreated(block.Path()));
    EXPECT_EQ(FileOf("s"), block.sessionText) << "the exact bytes";
    EXPECT_FALSE(FileExists(block.Path() + "/g")) << "no group, no file";

    EventBlock second;
    second.folder = block.folder;
    second.sessionText = block.sessionText;
    AssignBlockIdentifier(second);
    EXPECT_NE(second.identifier, block.identifier) << "the counter tells blocks of one second apart";
}

TEST_F(EventBlockTest, EventLinesKeepTheirFlagsAndText)
{
    struct Case
    {
        const char* line;
        uint32_t flags;
        const char* text;
    };
    // Only a number enclosed in parentheses at the start counts as flags. Letters inside them or a
    // missing closing parenthesis make the whole line text with flags 0, and flags without any
    // text are accepted.
    for (const Case& c : {Case{"(3){\"x\":2}", 3, "{\"x\":2}"}, Case{"(12)", 12, ""}, Case{"(ab)x", 0, "(ab)x"},
                          Case{"{\"y\":1}", 0, "{\"y\":1}"}, Case{"(7", 0, "(7"}})
    {
        // Starting from 99 shows that the parser sets the flags even when the result is 0.
        uint32_t flags = 99;
        std::string text;
        ASSERT_TRUE(ParseEventLine(c.line, flags, text)) << c.line;
        EXPECT_EQ(flags, c.flags) << c.line;
        EXPECT_EQ(text, c.text) << c.line;
    }
    uint32_t flags = 0;
    std::string text;
    EXPECT_FALSE(ParseEventLine("", flags, text)) << "empty lines are skipped";

    Add("{\"x\":2}", 3);
    Add("(5)plain");  // a plain text that looks like flags keeps them apart
    ASSERT_TRUE(WriteBlock(block));
    // A text that itself begins with a parenthesis is written with an explicit (0). Without it the
    // second line would be read back as flags 5 and the text "plain".
    EXPECT_EQ(FileOf("e"), "(3){\"x\":2}\n(0)(5)plain\n");
    EventBlock loaded;
    ASSERT_TRUE(Reload(loaded));
    ASSERT_EQ(loaded.events.size(), 2u);
    EXPECT_EQ(loaded.events[0]->flags, 3u);
    EXPECT_EQ(loaded.events[0]->text, "{\"x\":2}");
    EXPECT_EQ(loaded.events[1]->flags, 0u);
    EXPECT_EQ(loaded.events[1]->text, "(5)plain");
    EXPECT_EQ(loaded.sessionText, block.sessionText);
}

TEST_F(EventBlockTest, ALastLineWithoutANewlineIsLostAndChunksCarryPartialLines)
{
    Add("first-event-text");
    // Writing the block first creates its folder and name, so that the events file can then be
    // replaced by hand.
    ASSERT_TRUE(WriteBlock(block));
    const std::string events = "first-event-text\nsecond-event-text\nunfinished";
    ASSERT_TRUE(WriteBytesToFile(events.data(), events.size(), block.Path() + "/e"));
    EventBlock loaded;
    // The first line takes 17 bytes with its newline, so it needs four chunks, and the fourth also
    // holds the start of the second line, which has to be carried over.
    ASSERT_TRUE(Reload(loaded, 5)) << "lines span many five-byte chunks";
    ASSERT_EQ(loaded.events.size(), 2u);
    EXPECT_EQ(loaded.events[1]->text, "second-event-text");
}

TEST_F(EventBlockTest, RemovingSentEventsShortensTheRewrittenFile)
{
    for (int i = 0; i < 5; ++i)
        Add("event" + std::to_string(i));
    ASSERT_TRUE(WriteBlock(block));
    // Events are taken from the front, in the order they are sent, and the block becomes dirty
    // because the file on disk no longer matches it.
    RemoveSentEvents(block, 2);
    EXPECT_TRUE(block.dirty);
    ASSERT_TRUE(WriteBlock(block));
    EXPECT_FALSE(block.dirty);
    // The file shrinks from five lines of seven bytes to three; writing over the old contents
    // without truncating would leave the last two lines behind.
    EXPECT_EQ(FileOf("e"), "event2\nevent3\nevent4\n") << "older, longer contents do not survive";
    // Asking for more than the three events left empties the list instead of running past its end.
    RemoveSentEvents(block, 10);
    EXPECT_TRUE(block.events.empty());
}

TEST_F(EventBlockTest, AGroupIsWrittenAndReadWhenSet)
{
    Add("x");
    block.group = "purchases";
    ASSERT_TRUE(WriteBlock(block));
    EventBlock loaded;
    ASSERT_TRUE(Reload(loaded));
    EXPECT_EQ(loaded.group, "purchases");
}

TEST_F(EventBlockTest, AFileWhereTheFolderShouldBeFailsTheWriteAndKeepsTheBlockDirty)
{
    Add("x");
    // The name is made from the identifier, so the identifier must be assigned first. Fixing both
    // here lets a plain file take the place of the folder before the write.
    AssignBlockIdentifier(block);
    block.name = block.MakeName();
    ASSERT_TRUE(WriteBytesToFile("!", 1, block.Path()));
    block.dirty = true;
    EXPECT_FALSE(WriteBlock(block));
    // The block stays dirty after a failed write, so its contents still count as unsaved.
    EXPECT_TRUE(block.dirty);
}

TEST_F(EventBlockTest, MissingFilesFailTheLoadAndDeletedBlocksAreGone)
{
    EventBlock loaded;
    loaded.folder = block.folder;
    char buffer[64];
    EXPECT_FALSE(LoadBlock(loaded, "123.00000000", buffer, sizeof(buffer)));

    Add("x");
    ASSERT_TRUE(WriteBlock(block));
    EXPECT_FALSE(IsBlockMarkedUndeletable(block, block.name));
    MarkBlockUndeletable(block, block.name);
    EXPECT_TRUE(IsBlockMarkedUndeletable(block, block.name));
    // The mark only records an earlier failure and does not prevent a later delete from
    // succeeding.
    EXPECT_TRUE(DeleteBlock(block, block.name));
    EXPECT_FALSE(IsFileOrDirectoryCreated(block.Path()));
    EXPECT_TRUE(DeleteBlock(block, block.name)) << "an absent block is deleted";
}

TEST_F(EventBlockTest, ResetKeepsTheBlocksPlaceAndForgetsItsContents)
{
    // The index and the folder describe the block's place and survive Reset, while the identifier,
    // flags, events and session text go back to their empty state.
    block.index = 2;
    Add("x");
    block.inUse = block.dirty = true;
    AssignBlockIdentifier(block);
    block.Reset();
    EXPECT_TRUE(block.events.empty());
    EXPECT_EQ(block.identifier, 0u);
    EXPECT_FALSE(block.inUse);
    EXPECT_TRUE(block.sessionText.empty());
    EXPECT_EQ(block.index, 2u);
    EXPECT_EQ(block.folder, m_Folder.Path());
}
}  // namespace
