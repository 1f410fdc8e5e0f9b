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

// The address sanitizer's tracking of dynamically loaded libraries' thread-local blocks guesses
// an older C library's layout whenever a block starts 16 bytes past a page boundary, and then
// records a range read out of a neighbouring heap block; the leak checker scanning that range at
// exit crashes. Mesa's shader compiler library, loaded by the GLES driver, gets such a block on
// the main thread wherever the heap happens to place it. This C library allocates those blocks
// with malloc from the dynamic linker, which the leak checker already scans as roots, so the
// tracking adds nothing here and is turned off; leak checking itself stays on.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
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
