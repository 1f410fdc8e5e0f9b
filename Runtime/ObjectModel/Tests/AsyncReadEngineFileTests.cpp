/*
 * Reads real files in a temporary folder through the asynchronous read manager and the engine's
 * file operations. Set-up installs the operations before creating the manager, and tear-down
 * undoes both in reverse order. In between, the tests send single commands and check the status,
 * the bytes or the log.
 */
#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/AsyncRead/AsyncReadFileOperations.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/ObjectModel/AsyncReadFileBinding.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
class AsyncReadEngineFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallAsyncReadEngineFileOperations();
        CreateAsyncReadManager();
    }
    void TearDown() override
    {
        DestroyAsyncReadManager();
        SetAsyncReadFileOperations(nullptr);
    }

    int32_t Read(const std::string& path, uint64_t offset, uint64_t size, void* buffer)
    {
        AsyncReadCommand command;
        command.path = path;
        command.offset = offset;
        command.size = size;
        command.buffer = buffer;
        AsyncReadRequest(command);
        // The command is a local, so the wait must finish before it goes out of scope.
        AsyncReadWaitForCompletion(command);
        return command.status.load();
    }

    TemporaryFolder m_Folder;
};
}

TEST_F(AsyncReadEngineFileTest, ReadsRangesOfRealFilesThroughTheEngineFile)
{
    const std::string path = m_Folder.Child("level0");
    // The temporary stream closes at the end of this statement, so all 16 bytes are written before
    // the first read.
    std::ofstream(path, std::ios::binary) << "0123456789abcdef";

    // The zeros left after a six-byte read terminate the string compared below.
    char buffer[8] = {};
    EXPECT_EQ(Read(path, 10, 6, buffer), AsyncReadCommand::kStatusDone);
    EXPECT_EQ(std::string(buffer), "abcdef");
    EXPECT_EQ(Read(path, 0, 0, buffer), AsyncReadCommand::kStatusDone);
    // Only bytes 12 to 15 exist of the 12 to 19 requested; a partly available range fails as a
    // whole.
    EXPECT_EQ(Read(path, 12, 8, buffer), AsyncReadCommand::kStatusFailed);   // past the end
    AsyncReadCloseCachedFile(path.c_str());
}

TEST_F(AsyncReadEngineFileTest, AMissingFileFailsWithTheOpenMessage)
{
    const std::string path = m_Folder.Child("absent.assets");
    LogCapture log;
    char buffer[4];
    EXPECT_EQ(Read(path, 0, 4, buffer), AsyncReadCommand::kStatusFailed);
    EXPECT_EQ(log.CountOf("Could not open file " + path + " for read"), 1u);
}
