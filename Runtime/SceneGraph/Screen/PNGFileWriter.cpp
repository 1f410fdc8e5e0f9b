#include "Runtime/SceneGraph/Screen/PNGFileWriter.h"

#include <csetjmp>
#include <cstdio>
#include <string>

#include <png.h>

#include "Runtime/SceneGraph/Screen/ScreenshotImage.h"

namespace
{
// No C++ object with a destructor lives in this frame: libpng reports errors by longjmp.
bool EncodeRows(FILE* file, const ScreenshotImage& image)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 image.channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = size_t(image.width) * size_t(image.channels);
    // Captured rows run bottom-up; PNG rows top-down.
    for (int32_t row = image.height - 1; row >= 0; --row)
        png_write_row(png, const_cast<png_bytep>(image.pixels.data() + size_t(row) * stride));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

bool WritePNGFile(const ScreenshotImage& image, const char* path)
{
    if (path == nullptr || path[0] == '\0' || image.width <= 0 || image.height <= 0 ||
        (image.channels != 3 && image.channels != 4) ||
        image.pixels.size() != size_t(image.width) * size_t(image.height) * size_t(image.channels))
        return false;

    const std::string partial = std::string(path) + ".part";
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool written = EncodeRows(file, image);
    written = std::fflush(file) == 0 && written && std::ferror(file) == 0;
    written = std::fclose(file) == 0 && written;
    if (written && std::rename(partial.c_str(), path) == 0)
        return true;
    std::remove(partial.c_str());
    return false;
}
