// The one start-up every test binary shares: a private home and temporary folder, then the
// runtime core as the player starts it.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Memory/SystemHeapSettings.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Tests/Support/PerTestReset.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
class PerTestResetListener : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { RunPerTestResets(); }
};
}

int main(int argc, char** argv)
{
    ApplySystemHeapSettings();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new PerTestResetListener);
    const std::string& root = TestRunRootFolder();
    std::filesystem::create_directories(root + "/home");
    setenv("HOME", (root + "/home").c_str(), 1);
    setenv("TMPDIR", root.c_str(), 1);

    RuntimeInitialize();
    int result = RUN_ALL_TESTS();
    RuntimeCleanup();

    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}
