/*
 * Keeps a process-wide map of named images and decodes PNG files into RGBA pixels through libpng's
 * simplified API. A decoded file enters the map only when a caller registers it. Lookups share
 * ownership, so an image outlives its removal from the map while someone holds it.
 */
#include "Platform/Host/Image.h"

#include <map>

#include <png.h>

namespace
{
std::map<std::string, std::shared_ptr<const HostImage>>& HostImageAssets()
{
    static std::map<std::string, std::shared_ptr<const HostImage>> assets;
    return assets;
}
}  // namespace

std::shared_ptr<const HostImage> HostImageNamed(const std::string& name)
{
    auto found = HostImageAssets().find(name);
    return found == HostImageAssets().end() ? nullptr : found->second;
}

std::shared_ptr<const HostImage> HostImageWithContentsOfFile(const std::string& path)
{
    png_image png{};
    // libpng checks this field, so it must be set before the read begins.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return nullptr;
    // Set between begin and finish, so that libpng converts to four bytes per pixel: a 2 by 3
    // image needs 24.
    png.format = PNG_FORMAT_RGBA;
    auto image = std::make_shared<HostImage>();
    image->width = int(png.width);
    image->height = int(png.height);
    image->rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image->rgba.data(), 0, nullptr))
    {
        png_image_free(&png);
        return nullptr;
    }
    return image;
}

void HostSetImageAsset(const std::string& name, std::shared_ptr<const HostImage> image)
{
    if (image)
        HostImageAssets()[name] = std::move(image);
    else
        HostImageAssets().erase(name);
}

void HostClearImageAssets()
{
    HostImageAssets().clear();
}
