/*
 * Drives libpng's writer from a bottom-up pixel buffer to a caller's byte sink. A sink that
 * refuses bytes raises a libpng error, which jumps back into EncodePNGRows, where the structures
 * are destroyed and false is returned.
 */
#include "Runtime/SceneGraph/Screen/PNGRowEncoder.h"

#include <csetjmp>

#include <png.h>

namespace
{
// libpng carries a single user pointer, so the sink and its data travel together. The record lives
// in EncodePNGRows' frame, which outlasts the writer.
struct SinkRecord
{
    PNGByteSink sink;
    void* userData;
};

void WriteToSink(png_structp png, png_bytep bytes, png_size_t count)
{
    SinkRecord* record = static_cast<SinkRecord*>(png_get_io_ptr(png));
    // Does not return: control goes to the setjmp in EncodePNGRows.
    if (!record->sink(record->userData, bytes, count))
        png_error(png, "Write Error");
}

void FlushNothing(png_structp) {}

// libpng's messages would go to stderr; failures are reported by the result instead.
void QuietWarning(png_structp, png_const_charp) {}
}  // namespace

// No C++ object with a destructor lives in this frame: libpng reports errors by longjmp.
bool EncodePNGRows(const uint8_t* bottomRow, int32_t width, int32_t height, int32_t channels, size_t rowBytes,
                   int32_t compressionLevel, PNGByteSink sink, void* userData)
{
    // Rows may be padded: 5 RGB pixels need 15 bytes, and a stride of 16 is accepted too.
    if (bottomRow == nullptr || sink == nullptr || width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        rowBytes < size_t(width) * size_t(channels))
        return false;
    SinkRecord record{sink, userData};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, QuietWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    // The jump target must be set before the writing calls below. Neither pointer is changed
    // between here and a jump, so both can still be used for the clean-up.
    if (info == nullptr || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &record, WriteToSink, FlushNothing);
    if (compressionLevel >= 0)
        png_set_compression_level(png, compressionLevel);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // A height of 3 writes rows 2, 1 and 0.
    for (int32_t row = height - 1; row >= 0; --row)
        png_write_row(png, const_cast<png_bytep>(bottomRow + size_t(row) * rowBytes));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
