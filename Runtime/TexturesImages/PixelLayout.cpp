/*
 * Answers a texture format with a constant table that tells where each channel sits in a pixel.
 * GetPixelLayout picks one of the layouts by switch and returns a reference to it; the tables are
 * compile-time constants with static storage, so the reference stays valid for the whole run and
 * nothing needs freeing. Integer entries describe bits of a little-endian word, float and half
 * entries describe component numbers, so a reader has to look at the kind before using shift and
 * mask.
 */
#include "Runtime/TexturesImages/PixelLayout.h"

namespace
{
constexpr uint32_t kI = PixelLayout::kKindInteger;
constexpr uint32_t kF = PixelLayout::kKindFloat;
constexpr uint32_t kH = PixelLayout::kKindHalf;
constexpr PixelLayoutChannel kNone = {0, 0, 0};

// For float and half kinds the shift counts components, not bits: ChannelComponent(2) gives {1, 2,
// 4}, the third component of the pixel.
constexpr PixelLayoutChannel ChannelComponent(uint32_t index)
{
    return {1, index, 1u << index};
}

//                                         kind, bytes, reserved, A, R, G, B
constexpr PixelLayout kAlpha8 = {kI, 1, {}, {8, 0, 0xff}, kNone, kNone, kNone};
constexpr PixelLayout kARGB4444 = {kI, 2, {}, {4, 12, 0xf000}, {4, 8, 0xf00}, {4, 4, 0xf0}, {4, 0, 0xf}};
constexpr PixelLayout kRGB24 = {kI, 3, {}, kNone, {8, 0, 0xff}, {8, 8, 0xff00}, {8, 16, 0xff0000}};
// Names follow the order of bytes in memory: alpha is the first byte, so it takes the lowest eight
// bits of the word and blue the highest.
constexpr PixelLayout kARGB32 = {kI, 4, {}, {8, 0, 0xff}, {8, 8, 0xff00}, {8, 16, 0xff0000}, {8, 24, 0xff000000}};
constexpr PixelLayout kARGBFloat = {kF, 16, {}, ChannelComponent(0), ChannelComponent(1), ChannelComponent(2), ChannelComponent(3)};
// This one is named from the high bits down: red fills bits 11 to 15, green 5 to 10, blue 0 to 4.
constexpr PixelLayout kRGB565 = {kI, 2, {}, kNone, {5, 11, 0xf800}, {6, 5, 0x7e0}, {5, 0, 0x1f}};
constexpr PixelLayout kBGR24 = {kI, 3, {}, kNone, {8, 16, 0xff0000}, {8, 8, 0xff00}, {8, 0, 0xff}};
constexpr PixelLayout kRGBA4444 = {kI, 2, {}, {4, 0, 0xf}, {4, 12, 0xf000}, {4, 8, 0xf00}, {4, 4, 0xf0}};
constexpr PixelLayout kBGRA32 = {kI, 4, {}, {8, 24, 0xff000000}, {8, 16, 0xff0000}, {8, 8, 0xff00}, {8, 0, 0xff}};
constexpr PixelLayout kRHalf = {kH, 2, {}, kNone, ChannelComponent(0), kNone, kNone};
constexpr PixelLayout kRGHalf = {kH, 4, {}, kNone, ChannelComponent(0), ChannelComponent(1), kNone};
constexpr PixelLayout kRGBAHalf = {kH, 8, {}, ChannelComponent(3), ChannelComponent(0), ChannelComponent(1), ChannelComponent(2)};
constexpr PixelLayout kRFloat = {kF, 4, {}, kNone, ChannelComponent(0), kNone, kNone};
constexpr PixelLayout kRGFloat = {kF, 8, {}, kNone, ChannelComponent(0), ChannelComponent(1), kNone};
constexpr PixelLayout kRGBAFloat = {kF, 16, {}, ChannelComponent(3), ChannelComponent(0), ChannelComponent(1), ChannelComponent(2)};
constexpr PixelLayout kRGBFloat = {kF, 12, {}, kNone, ChannelComponent(0), ChannelComponent(1), ChannelComponent(2)};
constexpr PixelLayout kABGR32 = {kI, 4, {}, {8, 0, 0xff}, {8, 24, 0xff000000}, {8, 16, 0xff0000}, {8, 8, 0xff00}};
constexpr PixelLayout kRGBA32 = {kI, 4, {}, {8, 24, 0xff000000}, {8, 0, 0xff}, {8, 8, 0xff00}, {8, 16, 0xff0000}};
}  // namespace

const PixelLayout& GetPixelLayout(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8: return kAlpha8;
    case kTexFormatARGB4444: return kARGB4444;
    case kTexFormatRGB24: return kRGB24;
    case kTexFormatARGB32: return kARGB32;
    case kTexFormatARGBFloat: return kARGBFloat;
    case kTexFormatRGB565: return kRGB565;
    case kTexFormatBGR24: return kBGR24;
    case kTexFormatRGBA4444: return kRGBA4444;
    case kTexFormatBGRA32: return kBGRA32;
    case kTexFormatRHalf: return kRHalf;
    case kTexFormatRGHalf: return kRGHalf;
    case kTexFormatRGBAHalf: return kRGBAHalf;
    case kTexFormatRFloat: return kRFloat;
    case kTexFormatRGFloat: return kRGFloat;
    case kTexFormatRGBAFloat: return kRGBAFloat;
    case kTexFormatRGBFloat: return kRGBFloat;
    case kTexFormatABGR32: return kABGR32;
    // RGBA32 itself has no case and arrives here, so a new format without a case silently gets
    // four bytes per pixel.
    default: return kRGBA32;
    }
}
