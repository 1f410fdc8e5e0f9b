/*
 * Checks the PNG encoder by reading its output back with libpng and, for two of the images, by
 * running the pngfix program over it. An Image is filled bottom row first and encoded, and
 * ReadWithLibpng returns the stored rows without transforms, so bit depth, colour type and channel
 * order are seen as written. PNG rows run top-down, so expected pixels are built in reversed row
 * order. The last tests cover images that cannot be encoded and the writing of a file through the
 * engine's file system.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/ImageCodecs.h"
#include "Runtime/TexturesImages/Tests/ImageCodecTestSupport.h"

namespace
{
// What libpng reads back from a PNG, rows top-down, without transforms.
struct ReadBack
{
    // Colour type and interlace start at -1 because 0 is a real value for both, grey and not
    // interlaced; a failed read cannot then pass for one of them.
    int32_t width = 0, height = 0, bitDepth = 0, colorType = -1, interlace = -1;
    std::vector<uint8_t> rows;
};

// The read position handed to libpng. It only borrows the bytes, which must outlive the read.
struct ByteCursor
{
    const std::vector<uint8_t>* bytes;
    size_t at;
};

void ReadFromCursor(png_structp png, png_bytep data, png_size_t length)
{
    auto* cursor = static_cast<ByteCursor*>(png_get_io_ptr(png));
    // A libpng read callback must deliver the full length or not return. png_error does not
    // return: it jumps to the setjmp in ReadWithLibpng.
    if (cursor->at + length > cursor->bytes->size())
        png_error(png, "short");
    std::memcpy(data, cursor->bytes->data() + cursor->at, length);
    cursor->at += length;
}

ReadBack ReadWithLibpng(const std::vector<uint8_t>& bytes)
{
    ReadBack out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Must be set before reading starts, since errors raised by libpng or by ReadFromCursor land
    // here. The structs are freed and a default ReadBack is returned, which matches none of the
    // callers' expectations.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return ReadBack{};
    }
    ByteCursor cursor{&bytes, 0};
    png_set_read_fn(png, &cursor, ReadFromCursor);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    out.width = int32_t(png_get_image_width(png, info));
    out.height = int32_t(png_get_image_height(png, info));
    out.bitDepth = png_get_bit_depth(png, info);
    out.colorType = png_get_color_type(png, info);
    out.interlace = png_get_interlace_type(png, info);
    png_bytepp rows = png_get_rows(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // libpng owns these rows and frees them with the structs, so they are copied out first, end to
    // end without padding.
    for (int32_t y = 0; y < out.height; ++y)
        out.rows.insert(out.rows.end(), rows[y], rows[y] + rowBytes);
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

// The zlib stream header of the first IDAT chunk: FLEVEL (bits 6-7 of its second byte) is 0 for
// the fastest levels, 0 and 1.
int32_t FirstIDATCompressionLevelBits(const std::vector<uint8_t>& bytes)
{
    // The chunk's data begin at i + 4, so i + 5 is the second zlib header byte: 0x01 gives 0 and
    // 0x9C gives 2. The -1 for a missing IDAT cannot be taken for a fast level.
    for (size_t i = 8; i + 10 < bytes.size(); ++i)
        if (std::memcmp(&bytes[i], "IDAT", 4) == 0)
            return bytes[i + 5] >> 6;
    return -1;
}

// pngfix's exit status: 0 when it finds nothing wrong.
int RunPngfix(const std::vector<uint8_t>& bytes, const std::string& name)
{
    const std::string path = testing::TempDir() + name + ".png";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before pngfix opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // The quotes keep a path with spaces in one argument. If the shell cannot find pngfix the
    // status is non-zero too, and the test fails instead of skipping the check.
    const int status = std::system(("pngfix '" + path + "' > /dev/null 2>&1").c_str());
    std::remove(path.c_str());
    return status;
}

TEST(ImageEncode, ARGB32WritesAnRGBAPNGTopRowFirstAtLevelOne)
{
    const int32_t w = 5, h = 3;
    const std::vector<uint8_t> noise = NoiseBytes(size_t(w) * h * 4, 11);
    Image image(w, h, kTexFormatARGB32);
    ASSERT_NE(image.data, nullptr);
    // Copied row by row because rowBytes may be larger than the pixels of a row.
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(image.data + y * image.rowBytes, noise.data() + y * w * 4, size_t(w) * 4);

    dynamic_array<uint8_t> out(kMemTempAlloc);
    ASSERT_TRUE(EncodeImageToPNG(image, out));
    const std::vector<uint8_t> bytes(out.begin(), out.end());
    const ReadBack back = ReadWithLibpng(bytes);
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    EXPECT_EQ(back.bitDepth, 8);
    EXPECT_EQ(back.colorType, PNG_COLOR_TYPE_RGBA);
    EXPECT_EQ(back.interlace, PNG_INTERLACE_NONE);
    // PNG row 0 is image row h - 1; each ARGB pixel becomes RGBA.
    std::vector<uint8_t> expected;
    for (int32_t y = h - 1; y >= 0; --y)
        for (int32_t x = 0; x < w; ++x)
        {
            const uint8_t* p = &noise[size_t(y * w + x) * 4];
            expected.insert(expected.end(), {p[1], p[2], p[3], p[0]});
        }
    EXPECT_EQ(back.rows, expected);
    EXPECT_EQ(FirstIDATCompressionLevelBits(bytes), 0);
    EXPECT_EQ(RunPngfix(bytes, "codecs-argb32"), 0);
}

TEST(ImageEncode, FormatsWithoutAlphaWriteRGBAndOthersAreConverted)
{
    // RGB565 with full and empty channels only, so every expansion to 8 bits agrees.
    const uint16_t red = 0xF800, green = 0x07E0, blue = 0x001F, white = 0xFFFF, black = 0;
    const uint16_t pixels[2][3] = {{red, green, blue}, {white, black, red}};
    Image image(3, 2, kTexFormatRGB565);
    for (int y = 0; y < 2; ++y)
        std::memcpy(image.data + y * image.rowBytes, pixels[y], 6);
    dynamic_array<uint8_t> out(kMemTempAlloc);
    ASSERT_TRUE(EncodeImageToPNG(image, out));
    const std::vector<uint8_t> bytes(out.begin(), out.end());
    const ReadBack back = ReadWithLibpng(bytes);
    EXPECT_EQ(back.colorType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(back.bitDepth, 8);
    const std::vector<uint8_t> expected = {255, 255, 255, 0, 0, 0, 255, 0, 0,   // top row: image row 1
                                           255, 0, 0, 0, 255, 0, 0, 0, 255};
    EXPECT_EQ(back.rows, expected);
    EXPECT_EQ(RunPngfix(bytes, "codecs-rgb565"), 0);

    // RGB24 goes out as it stands, and a wide image grows the buffer past its first reserve.
    const int32_t w = 300, h = 200;
    // 300 x 200 x 3 = 180,000 bytes of noise hardly compress, so the output is bound to be far
    // larger than 4096 bytes.
    const std::vector<uint8_t> noise = NoiseBytes(size_t(w) * h * 3, 2);
    Image wide(w, h, kTexFormatRGB24);
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(wide.data + y * wide.rowBytes, noise.data() + size_t(y) * w * 3, size_t(w) * 3);
    dynamic_array<uint8_t> large(kMemTempAlloc);
    ASSERT_TRUE(EncodeImageToPNG(wide, large));
    EXPECT_GT(large.size(), 4096u);
    const ReadBack wideBack = ReadWithLibpng(std::vector<uint8_t>(large.begin(), large.end()));
    EXPECT_EQ(wideBack.colorType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(wideBack.rows, FlipRows(noise.data(), w, h, 3, w * 3));
}

TEST(ImageEncode, ImagesWithoutAddressablePixelsWriteNothing)
{
    // 64 bytes hold 4 x 4 pixels of four bytes, so in the cases that pass this buffer the refusal
    // comes from the format or the width.
    uint8_t bytes[64] = {};
    const ImageReference cases[] = {
        {kTexFormatARGB32, 4, 4, 16, nullptr},   // no pixels
        {kTexFormatDXT1, 4, 4, 8, bytes},        // compressed
        {kTexFormatARGB32, 0, 4, 16, bytes},     // empty
    };
    for (const ImageReference& image : cases)
    {
        dynamic_array<uint8_t> out(kMemTempAlloc);
        EXPECT_FALSE(EncodeImageToPNG(image, out));
        EXPECT_TRUE(out.empty());
    }
    // The file writer must report the failed encoding as its own failure.
    EXPECT_FALSE(WriteImageAsPNGFile(cases[0], testing::TempDir() + "codecs-none.png"));
}

TEST(ImageEncode, WriteImageAsPNGFileWritesTheEncodedBytes)
{
    // The file layer writes through the engine's file system.
    const bool hadFileSystem = GetFileSystem() != nullptr;
    // A file system is created only when there is none, and only that one is destroyed at the end,
    // so one set up elsewhere in the process stays in place.
    if (!hadFileSystem)
        CreateFileSystem();
    Image image(4, 4, kTexFormatRGBA32);
    const std::vector<uint8_t> noise = NoiseBytes(64, 9);
    // One copy fills all four rows, taking them to lie 4 x 4 = 16 bytes apart.
    std::memcpy(image.data, noise.data(), 64);
    dynamic_array<uint8_t> encoded(kMemTempAlloc);
    ASSERT_TRUE(EncodeImageToPNG(image, encoded));
    const std::string path = testing::TempDir() + "codecs-written.png";
    ASSERT_TRUE(WriteImageAsPNGFile(image, path));
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, std::vector<uint8_t>(encoded.begin(), encoded.end()));
    std::remove(path.c_str());
    // Missing folders are not created on the way, so the write fails and says so.
    EXPECT_FALSE(WriteImageAsPNGFile(image, testing::TempDir() + "no-such-folder/x.png"));
    if (!hadFileSystem)
        DestroyFileSystem();
}
}  // namespace
