// The content player tests' own start: the player's start-up (ContentPlayerWorld.cpp) initialises
// the runtime itself, after its file system hooks and classes, so the shared test main, which
// initialises it first, cannot run it.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "Tests/Support/TemporaryFolder.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const std::string& root = TestRunRootFolder();
    std::filesystem::create_directories(root + "/home");
    setenv("HOME", (root + "/home").c_str(), 1);
    setenv("TMPDIR", root.c_str(), 1);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}
