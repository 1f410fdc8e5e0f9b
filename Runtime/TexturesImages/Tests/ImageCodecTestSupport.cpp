/*
 * Makes and decodes PNG and JPEG files with libpng, libjpeg and the djpeg program, so that tests
 * have input and reference pixels that do not come from the engine. The codec functions work on
 * whole byte vectors in memory, apart from the djpeg one, which goes through two scratch files,
 * and they report failure as an empty vector. Errors inside the libraries jump back to a setjmp in
 * the function that called them, which frees the library state. The remaining helpers make
 * repeatable pixels and bring bottom-up rows into top-down order.
 */
#include "Runtime/TexturesImages/Tests/ImageCodecTestSupport.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <fstream>
#include <iterator>

#include <png.h>
#include <jpeglib.h>

namespace
{
void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

struct ByteSource
{
    const std::vector<uint8_t>* bytes;
    size_t at;
};

// libpng wants exactly length bytes, so a file that ends early must not be half served. png_error
// does not return; it jumps to the setjmp in DecodePNGWithLibpng.
void ReadBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* source = static_cast<ByteSource*>(png_get_io_ptr(png));
    if (source->at + length > source->bytes->size())
        png_error(png, "short");
    std::memcpy(data, source->bytes->data() + source->at, length);
    source->at += length;
}

// manager must stay the first member: libjpeg knows only the jpeg_error_mgr, and JpegErrorExit
// casts that pointer back to JpegErrors to find jump.
struct JpegErrors
{
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// libjpeg's own error_exit ends the process, and a replacement must not return, so this jumps out
// to the caller's setjmp.
void JpegErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}
void JpegQuiet(j_common_ptr) {}
}  // namespace

std::vector<uint8_t> EncodePNGWithLibpng(const PNGFixture& fixture)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    png_set_IHDR(png, info, fixture.width, fixture.height, fixture.bitDepth, fixture.colorType,
                 fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Three bytes make one entry and an incomplete tail is dropped: 7 bytes give entries at 0 and
    // 3, and at 6 the test 8 < 7 ends the loop.
    for (size_t i = 0; i + 2 < fixture.palette.size(); i += 3)
        palette.push_back(png_color{fixture.palette[i], fixture.palette[i + 1], fixture.palette[i + 2]});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!fixture.transparency.empty())
        png_set_tRNS(png, info, fixture.transparency.data(), int(fixture.transparency.size()), nullptr);
    if (fixture.gamma != 0.0)
        png_set_gAMA(png, info, fixture.gamma);
    png_text text{};
    char key[] = "Comment", value[] = "written by the test";
    if (fixture.textChunk)
    {
        text.compression = PNG_TEXT_COMPRESSION_NONE;
        text.key = key;
        text.text = value;
        png_set_text(png, info, &text, 1);
    }
    png_write_info(png, info);
    // PNG stores 16-bit samples big-endian, so 0x1234 held as 34 12 must go out as 12 34. libpng
    // wants this set after png_write_info and before the rows.
    if (fixture.bitDepth == 16)
        png_set_swap(png);  // the fixture rows hold 16-bit samples little-endian, as the test writes them
    std::vector<png_bytep> rows;
    for (const auto& row : fixture.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> DecodePNGWithLibpng(const std::vector<uint8_t>& bytes, int32_t& width, int32_t& height)
{
    width = height = 0;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    ByteSource source{&bytes, 0};
    png_set_read_fn(png, &source, ReadBytes);
    png_read_info(png, info);
    double gamma = 0.0;
    // Only a file with a gAMA chunk is corrected, for a display exponent of 2.0: a file gamma of
    // 0.5 gives a product of 1, which changes nothing.
    if (png_get_gAMA(png, info, &gamma))
        png_set_gamma(png, 2.0, gamma);
    // After these steps a pixel has 8-bit RGB, plus alpha if the file had alpha or a tRNS chunk:
    // palettes and small grey depths are expanded, 16 bits cut to 8 and grey repeated.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    // Must follow the transformations and precede png_get_channels, which then counts channels as
    // they will be delivered, not as stored.
    png_read_update_info(png, info);
    const int32_t w = int32_t(png_get_image_width(png, info)), h = int32_t(png_get_image_height(png, info));
    const int channels = png_get_channels(png, info);
    std::vector<uint8_t> plain(size_t(w) * size_t(h) * size_t(channels));
    std::vector<png_bytep> rows;
    for (int32_t y = 0; y < h; ++y)
        rows.push_back(plain.data() + size_t(y) * size_t(w) * size_t(channels));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::vector<uint8_t> rgba;
    for (size_t p = 0; p < size_t(w) * size_t(h); ++p)
    {
        rgba.insert(rgba.end(), plain.begin() + p * channels, plain.begin() + p * channels + 3);
        rgba.push_back(channels == 4 ? plain[p * channels + 3] : 255);
    }
    width = w;
    height = h;
    return rgba;
}

std::vector<uint8_t> EncodeJPEGWithLibjpeg(const std::vector<uint8_t>& pixels, int32_t width, int32_t height,
                                           int32_t components, int32_t quality, bool progressive)
{
    jpeg_compress_struct info{};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegErrorExit;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(errors.jump))
    {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // Picks its defaults from in_color_space, so that is set first; quality and progression come
    // after, or this call would overwrite them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + size_t(info.next_scanline) * size_t(width) * size_t(components));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // buffer and size are final only after jpeg_finish_compress; the memory came from malloc
    // inside libjpeg's memory destination and stays ours to free.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

std::vector<uint8_t> DecodeJPEGWithLibjpeg(const std::vector<uint8_t>& bytes, int32_t& width, int32_t& height)
{
    width = height = 0;
    jpeg_decompress_struct info{};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegErrorExit;
    errors.manager.output_message = JpegQuiet;
    if (setjmp(errors.jump))
    {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header sets the output colour space itself, so the override comes after it and
    // before the start, which fixes the output size.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    std::vector<uint8_t> out(size_t(info.output_width) * info.output_height * 3);
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = out.data() + size_t(info.output_scanline) * info.output_width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    width = int32_t(info.output_width);
    height = int32_t(info.output_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

std::vector<uint8_t> DecodeJPEGWithDjpeg(const std::vector<uint8_t>& bytes, const std::string& scratchPath,
                                         int32_t& width, int32_t& height)
{
    width = height = 0;
    const std::string input = scratchPath + ".jpg", output = scratchPath + ".ppm";
    std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const std::string command = "djpeg -pnm -outfile '" + output + "' '" + input + "' 2>/dev/null";
    // Exit status 2 is djpeg's "finished with warnings" (a file that ends early).
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 2))
        return {};
    std::ifstream file(output, std::ios::binary);
    std::string magic;
    int32_t w = 0, h = 0, maximum = 0;
    file >> magic >> w >> h >> maximum;
    // One whitespace byte parts the header from the samples; left unread, it would shift them all
    // by one.
    file.get();
    // Grey images come as PGM; the RGB the engine asks for repeats the grey value.
    const int channels = magic == "P6" ? 3 : magic == "P5" ? 1 : 0;
    if (channels == 0 || maximum != 255)
        return {};
    std::vector<uint8_t> samples(size_t(w) * size_t(h) * size_t(channels));
    file.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size()));
    if (!file)
        return {};
    std::vector<uint8_t> pixels;
    for (size_t i = 0; i < samples.size(); i += size_t(channels))
        for (int c = 0; c < 3; ++c)
            pixels.push_back(samples[i + (channels == 3 ? size_t(c) : 0)]);
    std::remove(input.c_str());
    std::remove(output.c_str());
    width = w;
    height = h;
    return pixels;
}

// Repeatable noise from a 32-bit xorshift. A zero state would stay zero, and the + 1 keeps seed 0
// from starting there; it starts at 1, whose next state is 0x42021, giving a first byte of 0.
std::vector<uint8_t> NoiseBytes(size_t count, uint32_t seed)
{
    std::vector<uint8_t> out(count);
    uint32_t state = seed * 2654435761u + 1u;
    for (auto& byte : out)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = uint8_t(state >> 24);
    }
    return out;
}

// Smooth ramps with slight noise in blue. At width 5, x = 2 gives red 510 / 4 = 127; blue at (40,
// 50) with noise 5 is 275, which wraps to 19. std::max keeps a one-pixel edge from dividing by
// zero.
std::vector<uint8_t> PhotoLikeRGB(int32_t width, int32_t height)
{
    std::vector<uint8_t> noise = NoiseBytes(size_t(width) * size_t(height), 7);
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 3);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const size_t p = size_t(y) * size_t(width) + size_t(x);
            out[p * 3 + 0] = uint8_t((x * 255) / std::max(width - 1, 1));
            out[p * 3 + 1] = uint8_t((y * 255) / std::max(height - 1, 1));
            out[p * 3 + 2] = uint8_t(((x + y) * 3 + (noise[p] & 15)) & 0xFF);
        }
    return out;
}

// rowBytes is the stride and may exceed width x channels; the surplus is left out. With 2 rows of
// 3 RGB pixels and a stride of 12, bytes 12-20 come out first, then 0-8.
std::vector<uint8_t> FlipRows(const uint8_t* bottomUp, int32_t width, int32_t height, int32_t channels,
                              int32_t rowBytes)
{
    std::vector<uint8_t> out;
    for (int32_t y = height - 1; y >= 0; --y)
    {
        const uint8_t* row = bottomUp + size_t(y) * size_t(rowBytes);
        out.insert(out.end(), row, row + size_t(width) * size_t(channels));
    }
    return out;
}
