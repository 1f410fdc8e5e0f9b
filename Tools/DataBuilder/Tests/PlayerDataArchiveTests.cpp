/*
 * Writes the same player data twice, as a loose folder and as an archive, then compares each
 * archive node with the loose file of the same name.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/PlayerDataArchive.h"
#include "Tools/DataBuilder/PlayerDataFolder.h"

namespace
{
// Returns what was actually read: a short read shortens the string and a failed one yields a
// marker text, so either shows up as a mismatch in the caller. An empty node skips the read.
std::string NodeBytes(ArchiveStorageReader& reader, const ArchiveNode& node)
{
    std::string bytes(size_t(node.size), '\0');
    uint64_t got = 0;
    if (node.size > 0 && !reader.Read(node.offset, node.size, bytes.data(), &got))
        return "<unreadable>";
    bytes.resize(size_t(got));
    return bytes;
}
}

// The archive holds exactly the files of the loose folder, byte for byte, as serialized files.
TEST(PlayerDataArchiveWriter, HoldsTheLooseFolderFilesAndNothingElse)
{
    TemporaryFolder loose;
    TemporaryFolder packed;
    ASSERT_TRUE(WritePlayerDataFolder(loose.Path()));
    ASSERT_TRUE(WritePlayerDataArchive(packed.Path()));

    std::set<std::string> packedEntries;
    ASSERT_TRUE(GetFolderContentsAtPath(packed.Path(), 0, packedEntries));
    // Entries come back as full paths, and comparing the whole set also rejects stray files beside
    // the archive.
    EXPECT_EQ(packedEntries, std::set<std::string>{packed.Child(kPlayerDataArchiveName)});

    ArchiveStorageReader* reader = NewLabeled<ArchiveStorageReader>(kMemFile);
    ASSERT_EQ(reader->ReadHeader(packed.Child(kPlayerDataArchiveName).c_str(), 0), 0);
    std::vector<std::string> names;
    for (const ArchiveNode& node : reader->GetNodes())
    {
        names.push_back(node.path);
        EXPECT_EQ(node.flags, 4u) << node.path;
        std::string expected;
        ASSERT_TRUE(ReadStringFromFile(expected, loose.Child(node.path))) << node.path;
        EXPECT_EQ(NodeBytes(*reader, node), expected) << node.path;
    }
    // The loop only visits nodes that exist, so this list is what catches a file left out, and it
    // fixes the node order too.
    EXPECT_EQ(names, (std::vector<std::string>{"globalgamemanagers", "globalgamemanagers.assets", "level0",
                                               "orvex default resources", "sharedassets0.assets"}));
    reader->Close();
    // Uses the same memory label the reader was allocated with.
    reader->Release(kMemFile);
}
