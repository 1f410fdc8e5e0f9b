#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Files/PersistentDataFolder.h"
#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TestPlatform.h"

TEST(PersistentDataFolder, IsTheDocumentsFolderCreatedWhenMissing)
{
    FreshFileSystem fileSystem;
    TemporaryFolder folder;
    {
        ScopedUserFolder documents(HostUserDirectory::kDocuments, folder.Path());
        EXPECT_EQ(GetPersistentDataFolder(), folder.Path());
    }
    {
        std::string nested = folder.Child("Container/Documents");
        ScopedUserFolder documents(HostUserDirectory::kDocuments, nested);
        EXPECT_EQ(GetPersistentDataFolder(), nested);
        EXPECT_TRUE(std::filesystem::is_directory(nested));
    }
}

TEST(PersistentDataFolder, IsEmptyWhenThereIsNoUsableDocumentsFolder)
{
    FreshFileSystem fileSystem;
    TemporaryFolder folder;
    {
        ScopedUserFolder documents(HostUserDirectory::kDocuments, std::nullopt);
        EXPECT_EQ(GetPersistentDataFolder(), "");
    }
    {
        ScopedUserFolder documents(HostUserDirectory::kDocuments, std::string());
        EXPECT_EQ(GetPersistentDataFolder(), "");
    }
    {
        WriteWholeHostFile(folder.Child("blocker"), std::string("file"));
        ScopedUserFolder documents(HostUserDirectory::kDocuments, folder.Child("blocker/Documents"));
        EXPECT_EQ(GetPersistentDataFolder(), "");
        EXPECT_FALSE(std::filesystem::exists(folder.Child("blocker/Documents")));
    }
}
