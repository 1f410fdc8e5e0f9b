// Links: PlatformIOS Host
// Any bytes in a font folder: the font catalog describes what FreeType reads as a face and
// passes over the rest; a lookup never crashes and names only a face it read.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Platform/Host/FontCatalog.h"
#include "Runtime/PlatformIOS/SystemFontLookup.h"

namespace
{
std::string FuzzFontFolder()
{
    static std::string folder = [] {
        char pattern[] = "/tmp/orvex-font-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string folder = FuzzFontFolder();
    {
        std::ofstream file(folder + "/Input.ttf", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    HostSetFontFolders({folder});
    // The family name the face would carry is unknown; the bytes themselves are one guess.
    std::string family(reinterpret_cast<const char*>(data), size < 32 ? size : 32);
    LookupSystemFont(family, size % 2 == 1, size % 3 == 1);
    LookupSystemFont("DejaVu Sans", true, false);
    return 0;
}
