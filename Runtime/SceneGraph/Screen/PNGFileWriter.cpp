/*
 * Streams the encoder's output through a stdio callback into a ".part" file and renames that file
 * once it has been flushed and closed without error.
 */
#include "Runtime/SceneGraph/Screen/PNGFileWriter.h"

#include <cstdio>
#include <string>

#include "Runtime/SceneGraph/Screen/PNGRowEncoder.h"
#include "Runtime/SceneGraph/Screen/ScreenshotImage.h"

namespace
{
bool WriteToFile(void* userData, const uint8_t* bytes, size_t count)
{
    return std::fwrite(bytes, 1, count, static_cast<FILE*>(userData)) == count;
}

bool EncodeRows(FILE* file, const ScreenshotImage& image)
{
    // Captured rows run bottom-up, as the encoder takes them.
    return EncodePNGRows(image.pixels.data(), image.width, image.height, image.channels,
                         size_t(image.width) * size_t(image.channels), -1, WriteToFile, file);
}
}  // namespace

bool WritePNGFile(const ScreenshotImage& image, const char* path)
{
    // The buffer must match the dimensions exactly: a 4 x 2 image with 3 channels needs 24 bytes.
    if (path == nullptr || path[0] == '\0' || image.width <= 0 || image.height <= 0 ||
        (image.channels != 3 && image.channels != 4) ||
        image.pixels.size() != size_t(image.width) * size_t(image.height) * size_t(image.channels))
        return false;

    const std::string partial = std::string(path) + ".part";
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool written = EncodeRows(file, image);
    // The flush and the close stand first in their conditions so that they run even after a failed
    // encode, while an earlier failure still carries through.
    written = std::fflush(file) == 0 && written && std::ferror(file) == 0;
    written = std::fclose(file) == 0 && written;
    if (written && std::rename(partial.c_str(), path) == 0)
        return true;
    // Reached after a failed rename as well, so the temporary file goes in both cases.
    std::remove(partial.c_str());
    return false;
}
