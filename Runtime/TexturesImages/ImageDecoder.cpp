#include "Runtime/TexturesImages/ImageDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <png.h>
// jpeglib.h leaves size_t and FILE to its includer.
#include <jerror.h>
#include <jpeglib.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/TexturesImages/Texture2D.h"

// The decoders' library calls report errors by longjmp: no frame between a setjmp and the
// library holds a C++ object with a destructor, and what must be freed is held in members.

namespace
{
// A row of the largest texture at four 16-bit channels, with its filter byte.
constexpr png_alloc_size_t kLargestPngChunkBytes = png_alloc_size_t(Texture2D::kMaxEdge) * 8 + 1;
constexpr png_uint_32 kMostPngAncillaryChunks = 64;
// Ancillary chunks whose reader allocates the length the chunk declares before reading it, and
// whose contents no texture uses: text, Exif, suggested palettes and pixel calibrations.
constexpr png_byte kSkippedPngChunks[] = "tEXt\0zTXt\0iTXt\0eXIf\0sPLT\0pCAL\0sCAL";
constexpr int kSkippedPngChunkCount = 7;
}  // namespace

void ImageDecoder::SetSource(void* userData, ReadFunction read)
{
    m_UserData = userData;
    m_Read = read;
    ReadHeader();
}

void ImageDecoder::Fail(const char* cause)
{
    if (!m_Error)
    {
        std::strncpy(m_ErrorText, cause != nullptr ? cause : "", sizeof(m_ErrorText) - 1);
        m_ErrorText[sizeof(m_ErrorText) - 1] = '\0';
    }
    m_Error = true;
    m_Width = 0;
    m_Height = 0;
}

size_t ImageDecoder::ReadFromMemory(void* userData, uint8_t* destination, size_t count)
{
    MemoryReader& reader = *static_cast<MemoryReader*>(userData);
    const size_t taken = std::min(count, reader.left);
    if (taken != 0)
        std::memcpy(destination, reader.data, taken);
    reader.data += taken;
    reader.left -= taken;
    return taken;
}

bool LoadFromMemory(ImageDecoder& decoder, const uint8_t* data, size_t size)
{
    if (data == nullptr)
    {
        decoder.Fail("no image data");
        return false;
    }
    decoder.m_MemoryReader = ImageDecoder::MemoryReader{data, size};
    decoder.SetSource(&decoder.m_MemoryReader, ImageDecoder::ReadFromMemory);
    return !decoder.HasError();
}

// ---- PNG ----

struct PngCallbacks
{
    static PngDecoder& Owner(png_structp png) { return *static_cast<PngDecoder*>(png_get_error_ptr(png)); }

    static void Error(png_structp png, png_const_charp message)
    {
        PngDecoder& decoder = Owner(png);
        // libpng names the reason of some errors in the warning just before ("Invalid IHDR data").
        char cause[200];
        if (decoder.m_LastWarning[0] != '\0')
            std::snprintf(cause, sizeof(cause), "%s (%s)", message, decoder.m_LastWarning);
        else
            std::snprintf(cause, sizeof(cause), "%s", message);
        decoder.Fail(cause);
        png_longjmp(png, 1);
    }
    // Warnings alone (ancillary chunks dropped, unknown chunks) leave the pixels as they are.
    static void Warning(png_structp png, png_const_charp message)
    {
        PngDecoder& decoder = Owner(png);
        std::snprintf(decoder.m_LastWarning, sizeof(decoder.m_LastWarning), "%s", message);
    }

    static void Read(png_structp png, png_bytep destination, png_size_t count)
    {
        PngDecoder& decoder = *static_cast<PngDecoder*>(png_get_io_ptr(png));
        if (decoder.Read(destination, count) < count)
            png_error(png, "Read Error");
    }
};

PngDecoder::~PngDecoder()
{
    Release();
}

void PngDecoder::Release()
{
    png_structp png = static_cast<png_structp>(m_Png);
    png_infop info = static_cast<png_infop>(m_Info);
    if (png != nullptr)
        png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    m_Png = nullptr;
    m_Info = nullptr;
    FreeLabeled(m_Rows, kMemTempAlloc);
    m_Rows = nullptr;
}

void PngDecoder::ReadHeader()
{
    if (m_Error)
        return;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, PngCallbacks::Error, PngCallbacks::Warning);
    if (png == nullptr)
    {
        Fail("out of memory");
        return;
    }
    m_Png = png;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        Fail("out of memory");
        Release();
        return;
    }
    m_Info = info;
    if (setjmp(png_jmpbuf(png)))
    {
        Release();
        return;
    }
    png_set_read_fn(png, this, PngCallbacks::Read);
    // A header larger than any texture fails here, before anything is sized by it.
    png_set_user_limits(png, Texture2D::kMaxEdge, Texture2D::kMaxEdge);
    // No chunk may make libpng allocate more than a row of the largest texture at 16 bits per
    // channel, nor keep more ancillary chunks than an image has use for. libpng only warns about
    // an ancillary chunk past that limit and still allocates it, so the chunks that would are
    // skipped unread: a few stored bytes claiming a huge text chunk never size an allocation.
    png_set_chunk_malloc_max(png, kLargestPngChunkBytes);
    png_set_chunk_cache_max(png, kMostPngAncillaryChunks);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedPngChunks, kSkippedPngChunkCount);
    // A damaged critical chunk fails the image; a damaged ancillary one is used as it stands.
    png_set_crc_action(png, PNG_CRC_DEFAULT, PNG_CRC_QUIET_USE);
    png_read_info(png, info);
    m_Width = int32_t(png_get_image_width(png, info));
    m_Height = int32_t(png_get_image_height(png, info));
}

void PngDecoder::Decode(uint8_t* destination, int32_t rowBytes, bool flip, TextureFormat format)
{
    if (m_Error)
        return;
    png_structp png = static_cast<png_structp>(m_Png);
    png_infop info = static_cast<png_infop>(m_Info);
    if (destination == nullptr || rowBytes < 0)
    {
        Fail("no destination");
        Release();
        return;
    }
    if (setjmp(png_jmpbuf(png)))
    {
        Release();
        return;
    }
    const int bitDepth = png_get_bit_depth(png, info);
    const int colorType = png_get_color_type(png, info);
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    if (format == kTexFormatBGRA32)
    {
        png_set_bgr(png);
        if (!hasAlpha)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    else if (format == kTexFormatARGB32)
    {
        if (!hasAlpha)
            png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
        png_set_swap_alpha(png);
    }
    else if (format == kTexFormatRGBA32)
    {
        if (!hasAlpha)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    else
        png_error(png, "unsupported texture format for PNG data");

    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    double fileGamma = 0.0;
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, 2.0, fileGamma);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    // Every transform above ends in four 8-bit channels; anything else would overrun the rows.
    const png_size_t fileRowBytes = png_get_rowbytes(png, info);
    if (png_get_channels(png, info) != 4 || png_get_bit_depth(png, info) != 8 ||
        fileRowBytes > png_size_t(rowBytes) || fileRowBytes < png_size_t(m_Width) * 4u)
        png_error(png, "decoded rows do not fit the destination");

    const int32_t height = m_Height;
    m_Rows = static_cast<uint8_t**>(
        AllocateLabeledWithOptions(sizeof(uint8_t*) * size_t(height), alignof(uint8_t*), kMemTempAlloc,
                                   kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__));
    if (m_Rows == nullptr)
        png_error(png, "out of memory");
    for (int32_t i = 0; i < height; ++i)
        m_Rows[i] = destination + size_t(rowBytes) * size_t(flip ? height - 1 - i : i);
    for (int pass = 0; pass < passes; ++pass)
        for (int32_t i = 0; i < height; ++i)
            png_read_row(png, m_Rows[i], nullptr);
    png_read_end(png, nullptr);
    Release();
}

// ---- JPEG ----

namespace
{
constexpr size_t kJpegReadBufferSize = 65536;
// Room for the end-of-image marker after a short last read.
constexpr size_t kJpegMarkerRoom = 2;
// The library keeps whole-image coefficient buffers for progressive data; a few bytes of header
// must not make it claim more than this.
constexpr long kJpegMaxLibraryMemory = 1024L * 1024L * 1024L;
}  // namespace

struct JpegDecoder::Records
{
    jpeg_decompress_struct decompress;
    jpeg_error_mgr errors;
    jmp_buf jump;
    bool created;
};

struct JpegSource
{
    jpeg_source_mgr manager;
    JpegDecoder* decoder;
    JOCTET* buffer;
};

struct JpegCallbacks
{
    static JpegDecoder& Owner(j_common_ptr info) { return *static_cast<JpegDecoder*>(info->client_data); }

    static void ErrorExit(j_common_ptr info)
    {
        char message[JMSG_LENGTH_MAX];
        (*info->err->format_message)(info, message);
        JpegDecoder& decoder = Owner(info);
        decoder.Fail(message);
        std::longjmp(decoder.m_Records->jump, 1);
    }
    // Corrupt-data warnings (a truncated file among them) keep the rows decoded as they come.
    static void OutputMessage(j_common_ptr) {}

    static void InitSource(j_decompress_ptr) {}
    static void TermSource(j_decompress_ptr) {}

    static boolean FillInputBuffer(j_decompress_ptr info)
    {
        JpegSource& source = *reinterpret_cast<JpegSource*>(info->src);
        size_t count = source.decoder->Read(source.buffer, kJpegReadBufferSize);
        if (count < kJpegReadBufferSize)
        {
            // Data that ends early reads as ending with an end-of-image marker.
            source.buffer[count] = 0xFF;
            source.buffer[count + 1] = JPEG_EOI;
            count += 2;
        }
        source.manager.next_input_byte = source.buffer;
        source.manager.bytes_in_buffer = count;
        return TRUE;
    }

    static void SkipInputData(j_decompress_ptr info, long count)
    {
        if (count <= 0)
            return;
        jpeg_source_mgr& manager = *info->src;
        size_t left = size_t(count);
        while (left > manager.bytes_in_buffer)
        {
            left -= manager.bytes_in_buffer;
            FillInputBuffer(info);
        }
        manager.next_input_byte += left;
        manager.bytes_in_buffer -= left;
    }
};

JpegDecoder::JpegDecoder() = default;

JpegDecoder::~JpegDecoder()
{
    Release();
}

void JpegDecoder::Release()
{
    if (m_Records == nullptr)
        return;
    if (m_Records->created)
        jpeg_destroy_decompress(&m_Records->decompress);
    FreeLabeled(m_Records, kMemTempAlloc);
    m_Records = nullptr;
}

void JpegDecoder::ReadHeader()
{
    if (m_Error)
        return;
    m_Records = static_cast<Records*>(AllocateLabeledWithOptions(sizeof(Records), alignof(Records), kMemTempAlloc,
                                                                 kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__));
    if (m_Records == nullptr)
    {
        Fail("out of memory");
        return;
    }
    std::memset(m_Records, 0, sizeof(Records));
    jpeg_decompress_struct& decompress = m_Records->decompress;
    decompress.err = jpeg_std_error(&m_Records->errors);
    m_Records->errors.error_exit = JpegCallbacks::ErrorExit;
    m_Records->errors.output_message = JpegCallbacks::OutputMessage;
    if (setjmp(m_Records->jump))
    {
        Release();
        return;
    }
    // The error exit finds the decoder through client_data, which creation keeps: set it first.
    decompress.client_data = this;
    jpeg_create_decompress(&decompress);
    m_Records->created = true;
    decompress.mem->max_memory_to_use = kJpegMaxLibraryMemory;

    JpegSource* source = static_cast<JpegSource*>(
        (*decompress.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&decompress), JPOOL_PERMANENT, sizeof(JpegSource)));
    source->decoder = this;
    source->buffer = static_cast<JOCTET*>((*decompress.mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(&decompress), JPOOL_PERMANENT, kJpegReadBufferSize + kJpegMarkerRoom));
    source->manager.init_source = JpegCallbacks::InitSource;
    source->manager.fill_input_buffer = JpegCallbacks::FillInputBuffer;
    source->manager.skip_input_data = JpegCallbacks::SkipInputData;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = JpegCallbacks::TermSource;
    source->manager.next_input_byte = nullptr;
    source->manager.bytes_in_buffer = 0;
    decompress.src = &source->manager;

    if (jpeg_read_header(&decompress, TRUE) != JPEG_HEADER_OK || decompress.image_height == 0 ||
        decompress.image_width == 0)
    {
        Fail("no JPEG image in the data");
        Release();
        return;
    }
    if (decompress.image_width > JDIMENSION(Texture2D::kMaxEdge) ||
        decompress.image_height > JDIMENSION(Texture2D::kMaxEdge))
    {
        Fail("image is larger than the largest texture");
        Release();
        return;
    }
    m_Width = int32_t(decompress.image_width);
    m_Height = int32_t(decompress.image_height);
}

void JpegDecoder::Decode(uint8_t* destination, int32_t rowBytes, bool flip, TextureFormat format)
{
    if (m_Error || m_Records == nullptr)
        return;
    jpeg_decompress_struct& decompress = m_Records->decompress;
    if (setjmp(m_Records->jump))
    {
        Release();
        return;
    }
    switch (format)
    {
        case kTexFormatRGB24: decompress.out_color_space = JCS_RGB; break;
        case kTexFormatRGBA32: decompress.out_color_space = JCS_EXT_RGBA; break;
        case kTexFormatARGB32: decompress.out_color_space = JCS_EXT_ARGB; break;
        case kTexFormatBGR24: decompress.out_color_space = JCS_EXT_BGR; break;
        case kTexFormatBGRA32: decompress.out_color_space = JCS_EXT_BGRA; break;
        default:
            Fail("unsupported texture format for JPEG data");
            Release();
            return;
    }
    if (destination == nullptr || rowBytes < 0)
    {
        Fail("no destination");
        Release();
        return;
    }
    jpeg_start_decompress(&decompress);
    if (decompress.output_height != JDIMENSION(m_Height) || decompress.output_width != JDIMENSION(m_Width) ||
        size_t(decompress.output_width) * size_t(decompress.output_components) > size_t(rowBytes))
    {
        Fail("decoded rows do not fit the destination");
        Release();
        return;
    }
    const int32_t height = m_Height;
    while (decompress.output_scanline < decompress.output_height)
    {
        const int32_t k = int32_t(decompress.output_scanline);
        JSAMPROW row = destination + size_t(rowBytes) * size_t(flip ? height - 1 - k : k);
        jpeg_read_scanlines(&decompress, &row, 1);
    }
    jpeg_finish_decompress(&decompress);
    Release();
}
