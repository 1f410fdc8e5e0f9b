// Links: Networking
// Any bytes as an archived block's "e", "s" and "g" files (the first two bytes give the sizes of
// the first two): the block loads without fault, and the request body made of what it loaded
// is always one valid JSON document, whatever the files held.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/Networking/Cloud/CloudServiceConfig.h"
#include "Runtime/Networking/Cloud/DataDispatcher.h"
#include "Runtime/Networking/Cloud/EventBlock.h"

using namespace OrvexEngine::CloudWebService;

namespace
{
void RemoveArchiveFolder();

const std::string& ArchiveFolder()
{
    static const std::string folder = [] {
        InstallRuntimeFileSystemHooks();
        const char* temporary = std::getenv("TMPDIR");
        std::string path = std::string(temporary != nullptr ? temporary : "/tmp") + "/archived-block-fuzz-" +
                           std::to_string(getpid());
        CreateDirectoryRecursive(path + "/1.00000000");
        return path;
    }();
    // Registered once the folder's name is complete, so the handler runs before the name is
    // destroyed at exit.
    static const bool removedAtExit = std::atexit(&RemoveArchiveFolder) == 0;
    (void)removedAtExit;
    return folder;
}

void RemoveArchiveFolder()
{
    DeletePathIfExists(ArchiveFolder(), true);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const size_t eventsSize = std::min<size_t>(data[0], rest.size());
    const size_t sessionSize = std::min<size_t>(data[1], rest.size() - eventsSize);
    const std::string blockFolder = ArchiveFolder() + "/1.00000000";
    WriteBytesToFile(rest.data(), eventsSize, blockFolder + "/e");
    WriteBytesToFile(rest.data() + eventsSize, sessionSize, blockFolder + "/s");
    WriteBytesToFile(rest.data() + eventsSize + sessionSize, rest.size() - eventsSize - sessionSize, blockFolder + "/g");

    EventBlock block;
    block.folder = ArchiveFolder();
    // A small buffer so that lines cross the chunks it reads.
    char buffer[7];
    LoadBlock(block, "1.00000000", buffer, sizeof(buffer));
    for (const CloudEvent* event : block.events)
        if (event->text.find('\n') != std::string::npos)
            abort();
    CloudServiceConfig config;
    const std::string body = DataDispatcher::BuildRequestBody(config, block, block.events.size());
    if (!nlohmann::json::accept(body))
        abort();
    return 0;
}
