/*
 * Scales one image into another by filtering in a single working format that stb_image_resize can
 * handle. ChooseResampleFormat picks that format from the pair, DescribeResampleFormat turns it
 * into stb's channel layout, and Resample runs the filter. A side in another format goes through a
 * temporary Image and a copying blit: the source before filtering, the destination after it. A
 * pair with no working format leaves the destination untouched.
 */
#include "Runtime/TexturesImages/ImageResample.h"

#include <cstddef>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/TexturesImages/Image.h"

// The resampler's scratch memory is temporary and goes through the engine's allocator.
#define STBIR_MALLOC(size, context) ((void)(context), AllocateLabeled((size), kMemTempAlloc, 16, "", __LINE__))
#define STBIR_FREE(pointer, context) ((void)(context), FreeLabeled((pointer), kMemTempAlloc))
// Our own copy of the implementation, private to this file.
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#endif
#include <stb_image_resize.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace
{
// Order matters when both formats are listed: the earlier one wins. RGBA32 into RGB24 works in
// RGB24, so three channels are filtered instead of four.
constexpr TextureFormat kResamplePriority[] = {
    kTexFormatAlpha8, kTexFormatRGB24,  kTexFormatBGR24,     kTexFormatRGBA32,    kTexFormatBGRA32,
    kTexFormatARGB32, kTexFormatRGBFloat, kTexFormatARGBFloat, kTexFormatRGBAFloat,
};

struct ResampleFormat
{
    stbir_datatype type;
    int channels;
    // Index of alpha within the pixel, or -1 for none; ARGB32 has 0, RGBA32 has 3.
    int alpha;
};

ResampleFormat DescribeResampleFormat(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8: return {STBIR_TYPE_UINT8, 1, 0};
    case kTexFormatRGB24:
    case kTexFormatBGR24: return {STBIR_TYPE_UINT8, 3, -1};
    case kTexFormatRGBA32:
    case kTexFormatBGRA32: return {STBIR_TYPE_UINT8, 4, 3};
    case kTexFormatARGB32: return {STBIR_TYPE_UINT8, 4, 0};
    case kTexFormatRGBFloat: return {STBIR_TYPE_FLOAT, 3, -1};
    case kTexFormatARGBFloat: return {STBIR_TYPE_FLOAT, 4, 0};
    default: return {STBIR_TYPE_FLOAT, 4, 3};  // RGBAFloat
    }
}

TextureFormat ChooseResampleFormat(TextureFormat source, TextureFormat destination)
{
    for (TextureFormat candidate : kResamplePriority)
        if (candidate == source || candidate == destination)
            return candidate;
    // 4444 is tested before 565, so RGB565 into ARGB4444 works in ARGB32, which has room for the
    // alpha.
    auto either = [&](TextureFormat format) { return source == format || destination == format; };
    if (either(kTexFormatARGB4444))
        return kTexFormatARGB32;
    if (either(kTexFormatRGBA4444))
        return kTexFormatRGBA32;
    if (either(kTexFormatRGB565))
        return kTexFormatRGB24;
    return 0;
}

void Resample(ImageReference& destination, const ImageReference& source)
{
    if (destination.data == nullptr || source.data == nullptr)
        return;
    const ResampleFormat f = DescribeResampleFormat(source.format);
    // Per axis: Mitchell when it shrinks, the cubic B-spline otherwise.
    const stbir_filter horizontal = destination.width < source.width ? STBIR_FILTER_MITCHELL : STBIR_FILTER_CUBICBSPLINE;
    // A 256x64 source into 128x128 gets Mitchell across and the B-spline down. Equal sizes also
    // take the B-spline, which smooths even at 1:1.
    const stbir_filter vertical = destination.height < source.height ? STBIR_FILTER_MITCHELL : STBIR_FILTER_CUBICBSPLINE;
    // With flags 0 stb treats color as not premultiplied and weights it by the alpha channel, so
    // transparent pixels don't bleed into their neighbours. The linear color space filters stored
    // values without sRGB conversion.
    stbir_resize(source.data, source.width, source.height, source.rowBytes, destination.data, destination.width,
                 destination.height, destination.rowBytes, f.type, f.channels, f.alpha, 0, STBIR_EDGE_CLAMP,
                 STBIR_EDGE_CLAMP, horizontal, vertical, STBIR_COLORSPACE_LINEAR, nullptr);
}
}  // namespace

void ResampleImage(ImageReference& destination, const ImageReference& source)
{
    if (destination.data == nullptr || source.data == nullptr)
        return;
    const TextureFormat work = ChooseResampleFormat(source.format, destination.format);
    if (work == 0)
        return;
    const bool sourceIsWork = source.format == work;
    const bool destinationIsWork = destination.format == work;
    if (sourceIsWork && destinationIsWork)
    {
        Resample(destination, source);
        return;
    }
    if (sourceIsWork)
    {
        Image resampled(destination.width, destination.height, work);
        Resample(resampled, source);
        BlitImage(destination, resampled, kBlitCopy);
        return;
    }
    // The temporary keeps the source's size, because this blit changes only the format; the
    // scaling is left to Resample.
    Image converted(source.width, source.height, work);
    BlitImage(converted, source, kBlitCopy);
    if (destinationIsWork)
    {
        Resample(destination, converted);
        return;
    }
    // Neither side is in the working format, as with RGB565 into ARGB4444, so a second temporary
    // of the destination's size takes the filtered pixels.
    Image resampled(destination.width, destination.height, work);
    Resample(resampled, converted);
    BlitImage(destination, resampled, kBlitCopy);
}
