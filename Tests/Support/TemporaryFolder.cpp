/*
 * Hands out numbered folders below one root, which is made on first use and shared by the whole
 * process.
 */
#include "Tests/Support/TemporaryFolder.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{
std::string MakeRunRoot()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-tests-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string("/tmp");
}
// Atomic, so folders made on several threads at once get different numbers.
std::atomic<int> gFolderCounter{0};
}

const std::string& TestRunRootFolder()
{
    static const std::string root = MakeRunRoot();
    return root;
}

TemporaryFolder::TemporaryFolder()
{
    m_Path = TestRunRootFolder() + "/folder" + std::to_string(gFolderCounter.fetch_add(1));
    std::filesystem::create_directories(m_Path);
}

TemporaryFolder::~TemporaryFolder()
{
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}
