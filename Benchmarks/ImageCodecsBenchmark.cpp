// PNG and JPEG loading into a 2048 x 2048 texture and PNG encoding at level 1, each beside
// libpng's or libjpeg-turbo's own decode or encode of the same bytes: the engine's side places
// rows and adds no work, so each pair should stay within 1.1x.
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <png.h>
#include <jpeglib.h>

#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/ImageCodecs.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
// Compares the engine's image loading and PNG encoding with direct libpng and libjpeg calls on
// identical input. One synthetic picture is generated and compressed once, on the first call of
// GetFixtures, and every benchmark then reads those shared bytes. The library decoders write their
// rows bottom-up. Codec setup and teardown happen inside the timed loops, because each iteration
// handles a complete image.
constexpr int32_t kEdge = 2048;

// Smooth gradients with a little noise in blue, so the compressors get neither flat colour nor
// pure randomness. The generator starts from a fixed seed, which gives the same pixels on every
// run.
std::vector<uint8_t> PhotoLikeRGBA()
{
    std::vector<uint8_t> pixels(size_t(kEdge) * kEdge * 4);
    uint32_t state = 12345;
    for (int32_t y = 0; y < kEdge; ++y)
        for (int32_t x = 0; x < kEdge; ++x)
        {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            uint8_t* p = &pixels[(size_t(y) * kEdge + x) * 4];
            p[0] = uint8_t(x / 8);
            p[1] = uint8_t(y / 8);
            // The gradient reaches 4094 / 16 = 255 and the noise adds 0 to 7, so the brightest
            // corner can wrap: 255 + 7 = 262 is stored as 6.
            p[2] = uint8_t((x + y) / 16 + (state & 7));
            // Alpha falls from 255 at the left to 255 - 127 = 128 at the right, so the alpha
            // channel holds real data to compress.
            p[3] = uint8_t(255 - (x / 16));
        }
    return pixels;
}

// libpng's write callback, called repeatedly as compressed data becomes ready. The io pointer is
// the vector handed to png_set_write_fn.
void Append(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng's writer on top-down RGBA rows at the given level.
std::vector<uint8_t> LibpngEncode(const uint8_t* rgba, int32_t level)
{
    std::vector<uint8_t> out;
    out.reserve(4096);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so this must be set before the calls below that
    // can fail. A failed encode returns an empty vector.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, kEdge, kEdge, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG stores the top row first, so the buffer's last row goes out first and buffer row 0
    // becomes the bottom of the picture.
    for (int32_t y = kEdge - 1; y >= 0; --y)
        png_write_row(png, const_cast<png_bytep>(rgba + size_t(y) * kEdge * 4));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> LibjpegEncode(const std::vector<uint8_t>& rgba, int32_t quality)
{
    std::vector<uint8_t> rgb(size_t(kEdge) * kEdge * 3);
    // The JPEG input has three components per pixel, so alpha is dropped: pixel p moves from
    // offset p * 4 to p * 3.
    for (size_t p = 0; p < size_t(kEdge) * kEdge; ++p)
        std::memcpy(&rgb[p * 3], &rgba[p * 4], 3);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and zero size, libjpeg allocates the output itself and grows it as
    // needed. The pointer and size are final only after jpeg_finish_compress, and the caller has
    // to free the buffer.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = kEdge;
    info.image_height = kEdge;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality comes after, or the
    // defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row = &rgb[size_t(info.next_scanline) * kEdge * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// The declaration order matters: members are initialised from top to bottom, and png and jpeg are
// both encoded from rgba.
struct Fixtures
{
    std::vector<uint8_t> rgba = PhotoLikeRGBA();
    std::vector<uint8_t> png = LibpngEncode(rgba.data(), 6);
    std::vector<uint8_t> jpeg = LibjpegEncode(rgba, 90);
};

const Fixtures& GetFixtures()
{
    // Built on the first call only. The runtime starts before the fixtures are made, and the
    // benchmarks call this before they create engine objects, since BENCHMARK_MAIN leaves no place
    // for startup code.
    static const Fixtures fixtures = [] {
        RuntimeInitialize();
        return Fixtures();
    }();
    return fixtures;
}

struct PngReadCursor
{
    const uint8_t* data;
    size_t left;
};

void ReadCursor(png_structp png, png_bytep data, png_size_t length)
{
    auto* cursor = static_cast<PngReadCursor*>(png_get_io_ptr(png));
    // png_error doesn't return: it jumps to the setjmp point of the decoder, so the copy below
    // never runs past the end of the data.
    if (length > cursor->left)
        png_error(png, "Read Error");
    std::memcpy(data, cursor->data, length);
    cursor->data += length;
    cursor->left -= length;
}

void LoadPNGIntoTexture(benchmark::State& state)
{
    const Fixtures& fixtures = GetFixtures();
    Texture2D texture(kMemBaseObject, kCreateObjectDefault);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadImageIntoTexture(texture, fixtures.png.data(), fixtures.png.size(), false, false));
    texture.CleanupBeforeDestroy();
}

// The same bytes through libpng into bottom-up ARGB rows of one buffer.
void LibpngDecodePNG(benchmark::State& state)
{
    const Fixtures& fixtures = GetFixtures();
    std::vector<uint8_t> pixels(size_t(kEdge) * kEdge * 4);
    std::vector<png_bytep> rows(kEdge);
    // The flip costs no extra pass: libpng writes each row straight through this table. Row 0, the
    // top, points at offset 2047 * 8192 in the buffer.
    for (int32_t y = 0; y < kEdge; ++y)
        rows[size_t(y)] = pixels.data() + size_t(kEdge - 1 - y) * kEdge * 4;
    for (auto _ : state)
    {
        // A read struct serves a single image, so each iteration needs a new one, with its own
        // setjmp point.
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png)))
        {
            png_destroy_read_struct(&png, &info, nullptr);
            state.SkipWithError("libpng failed");
            break;
        }
        PngReadCursor cursor{fixtures.png.data(), fixtures.png.size()};
        png_set_read_fn(png, &cursor, ReadCursor);
        png_read_info(png, info);
        // Turns RGBA into ARGB while decoding, so (10, 20, 30, 255) is stored as 255, 10, 20, 30.
        // It has to be requested after png_read_info and before png_read_update_info.
        png_set_swap_alpha(png);
        png_read_update_info(png, info);
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void LoadJPEGIntoTexture(benchmark::State& state)
{
    const Fixtures& fixtures = GetFixtures();
    Texture2D texture(kMemBaseObject, kCreateObjectDefault);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadImageIntoTexture(texture, fixtures.jpeg.data(), fixtures.jpeg.size(), false, false));
    texture.CleanupBeforeDestroy();
}

void LibjpegDecodeJPEG(benchmark::State& state)
{
    const Fixtures& fixtures = GetFixtures();
    std::vector<uint8_t> pixels(size_t(kEdge) * kEdge * 3);
    for (auto _ : state)
    {
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors;
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, fixtures.jpeg.data(), static_cast<unsigned long>(fixtures.jpeg.size()));
        jpeg_read_header(&info, TRUE);
        // jpeg_read_header fills in a default output colour space, so this choice must follow it
        // and precede jpeg_start_decompress.
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height)
        {
            // jpeg_read_scanlines advances output_scanline, so the target row is worked out anew
            // each time: scanline 0 goes to row 2047, scanline 2047 to row 0.
            JSAMPROW row = pixels.data() + size_t(kEdge - 1 - int32_t(info.output_scanline)) * kEdge * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void EncodePNGLevel1(benchmark::State& state)
{
    const Fixtures& fixtures = GetFixtures();
    // The pixels belong to the shared const fixture, so the cast holds only while the encoder just
    // reads them.
    const ImageReference image = MakeImageReference(kEdge, kEdge, kEdge * 4, kTexFormatRGBA32,
                                                    const_cast<uint8_t*>(fixtures.rgba.data()));
    for (auto _ : state)
    {
        // A new array per iteration makes the engine pay for growing its output, as LibpngEncode
        // does with its own vector.
        dynamic_array<uint8_t> out(kMemTempAlloc);
        benchmark::DoNotOptimize(EncodeImageToPNG(image, out));
    }
}

void LibpngEncodePNGLevel1(benchmark::State& state)
{
    const Fixtures& fixtures = GetFixtures();
    for (auto _ : state)
        benchmark::DoNotOptimize(LibpngEncode(fixtures.rgba.data(), 1));
}
}  // namespace

BENCHMARK(LoadPNGIntoTexture)->Unit(benchmark::kMillisecond);
BENCHMARK(LibpngDecodePNG)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadJPEGIntoTexture)->Unit(benchmark::kMillisecond);
BENCHMARK(LibjpegDecodeJPEG)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodePNGLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK(LibpngEncodePNGLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
