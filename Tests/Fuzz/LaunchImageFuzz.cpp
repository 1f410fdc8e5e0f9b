// Links: Host
// Any bytes as a launch image file: the image reader answers an image whose pixels match its
// size, or nothing, and never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Platform/Host/Image.h"

namespace
{
std::string FuzzImagePath()
{
    static std::string path = [] {
        char pattern[] = "/tmp/orvex-image-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp") + "/LaunchImage.png";
    }();
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzImagePath();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    std::shared_ptr<const HostImage> image = HostImageWithContentsOfFile(path);
    if (image && image->rgba.size() != size_t(image->width) * size_t(image->height) * 4)
        std::abort();
    return 0;
}
