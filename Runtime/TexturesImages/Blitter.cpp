/*
 * Copies, converts, scales, clears and flips images on the CPU, one row at a time. BlitterBlit
 * chooses the path: a plain row copy when neither size nor format has to change, the float path
 * when either format is a float or half one, and the integer path otherwise. Conversions are
 * chains of row functions that meet in ARGB32 bytes, in four floats, or in both. Integer scaling
 * runs in one working layout and converts rows on the way in and out, while float scaling goes
 * through a whole temporary image when the other side is an integer format. Mode 1 is point
 * sampling and mode 2 bilinear; any other mode copies the overlapping area without scaling.
 */
#include "Runtime/TexturesImages/Blitter.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Color/ConvertColor.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/TexturesImages/BlitterHalf.h"
#include "Runtime/TexturesImages/PixelLayout.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"

namespace
{
// ---- Layout descriptions ----

// An integer layout: bytes per pixel, then (bits, lowest bit) of A, R, G, B in the
// little-endian pixel word; 0 bits for a missing channel.
struct IntegerLayout
{
    uint32_t bytes;
    uint32_t aBits, aShift, rBits, rShift, gBits, gShift, bBits, bShift;
};

// These values index kIntegerLayouts, kToARGB32 and kFromARGB32, so the enum and the three tables
// must keep the same order. kIntARGB32 has to stay at position 4, where both function tables hold
// CopyARGB32.
enum IntegerLayoutIndex
{
    kIntAlpha8,
    kIntRGB565,
    kIntRGB24,
    kIntARGB4444,
    kIntARGB32,
    kIntBGR24,
    kIntABGR32,
    kIntRGBA4444,
    kIntBGRA32,
    kIntRGBA32,
    kIntegerLayoutCount
};

// Shifts count from the lowest bit of the pixel word. For RGBA4444 the word 0xF00A has red 15
// (shift 12), green and blue 0, and alpha 10 (shift 0).
constexpr IntegerLayout kIntegerLayouts[kIntegerLayoutCount] = {
    {1, 8, 0, 0, 0, 0, 0, 0, 0},     // Alpha8
    {2, 0, 0, 5, 11, 6, 5, 5, 0},    // RGB565
    {3, 0, 0, 8, 0, 8, 8, 8, 16},    // RGB24
    {2, 4, 12, 4, 8, 4, 4, 4, 0},    // ARGB4444
    {4, 8, 0, 8, 8, 8, 16, 8, 24},   // ARGB32
    {3, 0, 0, 8, 16, 8, 8, 8, 0},    // BGR24
    {4, 8, 0, 8, 24, 8, 16, 8, 8},   // ABGR32
    {2, 4, 0, 4, 12, 4, 8, 4, 4},    // RGBA4444
    {4, 8, 24, 8, 16, 8, 8, 8, 0},   // BGRA32
    {4, 8, 24, 8, 0, 8, 8, 8, 16},   // RGBA32
};

// The result is -1 for a format outside the integer family, and callers test the sign to tell the
// families apart.
int IntegerIndexOf(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8: return kIntAlpha8;
    case kTexFormatRGB565: return kIntRGB565;
    case kTexFormatRGB24: return kIntRGB24;
    case kTexFormatARGB4444: return kIntARGB4444;
    case kTexFormatARGB32: return kIntARGB32;
    case kTexFormatBGR24: return kIntBGR24;
    case kTexFormatABGR32: return kIntABGR32;
    case kTexFormatRGBA4444: return kIntRGBA4444;
    case kTexFormatBGRA32: return kIntBGRA32;
    case kTexFormatRGBA32: return kIntRGBA32;
    default: return -1;
    }
}

// A member of the float family: bytes per pixel, half or float components, and the component
// index of R, G, B, A (-1 when missing).
struct FloatLayout
{
    uint32_t bytes;
    bool half;
    int r, g, b, a;
};

// The values index kFloatLayouts, kFloatToRGBA and kFloatFromRGBA, which must stay in this order.
enum FloatLayoutIndex
{
    kFltRFloat,
    kFltRGFloat,
    kFltRGBFloat,
    kFltRGBAFloat,
    kFltARGBFloat,
    kFltRHalf,
    kFltRGHalf,
    kFltRGBAHalf,
    kFloatLayoutCount
};

// Component positions count components, not bytes. Red of ARGBFloat is component 1, so it starts
// at byte 4; blue of RGBAHalf is component 2 and also starts at byte 4, because a half takes two
// bytes.
constexpr FloatLayout kFloatLayouts[kFloatLayoutCount] = {
    {4, false, 0, -1, -1, -1},  // RFloat
    {8, false, 0, 1, -1, -1},   // RGFloat
    {12, false, 0, 1, 2, -1},   // RGBFloat
    {16, false, 0, 1, 2, 3},    // RGBAFloat
    {16, false, 1, 2, 3, 0},    // ARGBFloat: A first
    {2, true, 0, -1, -1, -1},   // RHalf
    {4, true, 0, 1, -1, -1},    // RGHalf
    {8, true, 0, 1, 2, 3},      // RGBAHalf
};

int FloatIndexOf(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatRFloat: return kFltRFloat;
    case kTexFormatRGFloat: return kFltRGFloat;
    case kTexFormatRGBFloat: return kFltRGBFloat;
    case kTexFormatRGBAFloat: return kFltRGBAFloat;
    case kTexFormatARGBFloat: return kFltARGBFloat;
    case kTexFormatRHalf: return kFltRHalf;
    case kTexFormatRGHalf: return kFltRGHalf;
    case kTexFormatRGBAHalf: return kFltRGBAHalf;
    default: return -1;
    }
}

bool IsFloatFamily(TextureFormat format)
{
    return FloatIndexOf(format) >= 0;
}

// ---- Integer row functions: every layout to and from ARGB32 bytes (A, R, G, B) ----

using RowFunction = void (*)(uint8_t* destination, const uint8_t* source, int32_t count);

inline uint32_t LoadWord(const uint8_t* pixel, uint32_t bytes)
{
    // Pixels of one to three bytes are read byte by byte, so nothing beyond the pixel is touched
    // at the end of a row. The four-byte case uses memcpy because the pixel address need not be
    // aligned.
    switch (bytes)
    {
    case 1: return pixel[0];
    case 2: return uint32_t(pixel[0]) | uint32_t(pixel[1]) << 8;
    case 3: return uint32_t(pixel[0]) | uint32_t(pixel[1]) << 8 | uint32_t(pixel[2]) << 16;
    default:
    {
        uint32_t word;
        std::memcpy(&word, pixel, 4);
        return word;
    }
    }
}

inline void StoreWord(uint8_t* pixel, uint32_t bytes, uint32_t word)
{
    // Bits of the word above the pixel size are dropped. A three-byte store leaves the fourth byte
    // alone, which is the first byte of the next pixel.
    switch (bytes)
    {
    case 1: pixel[0] = uint8_t(word); break;
    case 2: pixel[0] = uint8_t(word), pixel[1] = uint8_t(word >> 8); break;
    case 3: pixel[0] = uint8_t(word), pixel[1] = uint8_t(word >> 8), pixel[2] = uint8_t(word >> 16); break;
    default: std::memcpy(pixel, &word, 4); break;
    }
}

// Widening replicates the top bits of the channel.
template <uint32_t kBits>
inline uint32_t Widen(uint32_t v)
{
    // Replication maps the full value to 255 and zero to 0: for 5 bits, 31 becomes 248 | 7 = 255
    // and 16 becomes 128 | 4 = 132; for 4 bits, 10 becomes 170. The final branch exists for
    // channels of 0 bits, since UnpackToARGB32 instantiates Widen for them even though it does not
    // use the result.
    if constexpr (kBits == 8)
        return v;
    else if constexpr (kBits == 6)
        return v << 2 | v >> 4;
    else if constexpr (kBits == 5)
        return v << 3 | v >> 2;
    else if constexpr (kBits == 4)
        return v * 17;
    else
        return 0;
}

template <int kIndex>
void UnpackToARGB32(uint8_t* destination, const uint8_t* source, int32_t count)
{
    constexpr IntegerLayout L = kIntegerLayouts[kIndex];
    for (int32_t i = 0; i < count; ++i, source += L.bytes, destination += 4)
    {
        // With RGB565, the word 0xF800 gives red 31, widened to 255, with green and blue 0 and
        // alpha 255, so the output bytes are 255, 255, 0, 0.
        const uint32_t w = LoadWord(source, L.bytes);
        // No source alpha: opaque; no colour (Alpha8): black.
        destination[0] = L.aBits ? uint8_t(Widen<L.aBits>((w >> L.aShift) & ((1u << L.aBits) - 1))) : 255;
        destination[1] = L.rBits ? uint8_t(Widen<L.rBits>((w >> L.rShift) & ((1u << L.rBits) - 1))) : 0;
        destination[2] = L.gBits ? uint8_t(Widen<L.gBits>((w >> L.gShift) & ((1u << L.gBits) - 1))) : 0;
        destination[3] = L.bBits ? uint8_t(Widen<L.bBits>((w >> L.bShift) & ((1u << L.bBits) - 1))) : 0;
    }
}

template <int kIndex>
void PackFromARGB32(uint8_t* destination, const uint8_t* source, int32_t count)
{
    constexpr IntegerLayout L = kIntegerLayouts[kIndex];
    for (int32_t i = 0; i < count; ++i, source += 4, destination += L.bytes)
    {
        // Narrowing keeps the top bits; a channel the layout lacks is dropped.
        uint32_t w = 0;
        // Narrowing loses low bits that widening cannot restore. Red 200 packed to 5 bits is 200
        // >> 3 = 25, and unpacking 25 gives 200 | 6 = 206.
        if constexpr (L.aBits != 0)
            w |= (uint32_t(source[0]) >> (8 - L.aBits)) << L.aShift;
        if constexpr (L.rBits != 0)
            w |= (uint32_t(source[1]) >> (8 - L.rBits)) << L.rShift;
        if constexpr (L.gBits != 0)
            w |= (uint32_t(source[2]) >> (8 - L.gBits)) << L.gShift;
        if constexpr (L.bBits != 0)
            w |= (uint32_t(source[3]) >> (8 - L.bBits)) << L.bShift;
        StoreWord(destination, L.bytes, w);
    }
}

void CopyARGB32(uint8_t* destination, const uint8_t* source, int32_t count)
{
    std::memcpy(destination, source, size_t(count) * 4);
}

constexpr RowFunction kToARGB32[kIntegerLayoutCount] = {
    UnpackToARGB32<0>, UnpackToARGB32<1>, UnpackToARGB32<2>, UnpackToARGB32<3>, CopyARGB32,
    UnpackToARGB32<5>, UnpackToARGB32<6>, UnpackToARGB32<7>, UnpackToARGB32<8>, UnpackToARGB32<9>,
};
constexpr RowFunction kFromARGB32[kIntegerLayoutCount] = {
    PackFromARGB32<0>, PackFromARGB32<1>, PackFromARGB32<2>, PackFromARGB32<3>, CopyARGB32,
    PackFromARGB32<5>, PackFromARGB32<6>, PackFromARGB32<7>, PackFromARGB32<8>, PackFromARGB32<9>,
};

// ---- Float family row functions: to and from four floats R, G, B, A ----

template <int kIndex>
void UnpackToRGBAFloat(uint8_t* destination, const uint8_t* source, int32_t count)
{
    constexpr FloatLayout L = kFloatLayouts[kIndex];
    // The four-float side is addressed as float* because RowConverter always makes it one of its
    // scratch rows. The packed side can be a caller's image row at any address, so it is read with
    // memcpy.
    float* out = reinterpret_cast<float*>(destination);
    for (int32_t i = 0; i < count; ++i, source += L.bytes, out += 4)
    {
        const int channels[4] = {L.r, L.g, L.b, L.a};
        for (int c = 0; c < 4; ++c)
        {
            // A channel the source lacks reads 1, colour channels too.
            if (channels[c] < 0)
            {
                // An RFloat pixel of 0.5 therefore becomes (0.5, 1, 1, 1). The integer path
                // differs here: UnpackToARGB32 fills missing colour channels with 0 and sets just
                // a missing alpha to full.
                out[c] = 1.0f;
            }
            else if constexpr (L.half)
            {
                uint16_t h;
                std::memcpy(&h, source + channels[c] * 2, 2);
                out[c] = BlitterHalfToFloat(h);
            }
            else
            {
                std::memcpy(&out[c], source + channels[c] * 4, 4);
            }
        }
    }
}

template <int kIndex>
void PackFromRGBAFloat(uint8_t* destination, const uint8_t* source, int32_t count)
{
    constexpr FloatLayout L = kFloatLayouts[kIndex];
    const float* in = reinterpret_cast<const float*>(source);
    for (int32_t i = 0; i < count; ++i, destination += L.bytes, in += 4)
    {
        const int channels[4] = {L.r, L.g, L.b, L.a};
        for (int c = 0; c < 4; ++c)
        {
            // Values for channels the destination lacks are dropped; packing to RGFloat, for
            // example, discards blue and alpha.
            if (channels[c] < 0)
                continue;
            if constexpr (L.half)
            {
                const uint16_t h = BlitterFloatToHalf(in[c]);
                std::memcpy(destination + channels[c] * 2, &h, 2);
            }
            else
            {
                std::memcpy(destination + channels[c] * 4, &in[c], 4);
            }
        }
    }
}

constexpr RowFunction kFloatToRGBA[kFloatLayoutCount] = {
    UnpackToRGBAFloat<0>, UnpackToRGBAFloat<1>, UnpackToRGBAFloat<2>, UnpackToRGBAFloat<3>,
    UnpackToRGBAFloat<4>, UnpackToRGBAFloat<5>, UnpackToRGBAFloat<6>, UnpackToRGBAFloat<7>,
};
constexpr RowFunction kFloatFromRGBA[kFloatLayoutCount] = {
    PackFromRGBAFloat<0>, PackFromRGBAFloat<1>, PackFromRGBAFloat<2>, PackFromRGBAFloat<3>,
    PackFromRGBAFloat<4>, PackFromRGBAFloat<5>, PackFromRGBAFloat<6>, PackFromRGBAFloat<7>,
};

// ARGB32 bytes to and from four floats R, G, B, A.
void ARGB32ToRGBAFloat(uint8_t* destination, const uint8_t* source, int32_t count)
{
    // This is about 1/255, so byte 255 becomes about 1 and byte 128 about 0.502.
    constexpr float kByteToFloat = 0.003921569f;
    float* out = reinterpret_cast<float*>(destination);
    for (int32_t i = 0; i < count; ++i, source += 4, out += 4)
    {
        // The channel order changes as well as the type: alpha comes first in the bytes and last
        // in the floats.
        out[0] = source[1] * kByteToFloat;
        out[1] = source[2] * kByteToFloat;
        out[2] = source[3] * kByteToFloat;
        out[3] = source[0] * kByteToFloat;
    }
}

void RGBAFloatToARGB32(uint8_t* destination, const uint8_t* source, int32_t count)
{
    const float* in = reinterpret_cast<const float*>(source);
    for (int32_t i = 0; i < count; ++i, destination += 4, in += 4)
    {
        destination[0] = ConvertColorChannelToByte(in[3]);
        destination[1] = ConvertColorChannelToByte(in[0]);
        destination[2] = ConvertColorChannelToByte(in[1]);
        destination[3] = ConvertColorChannelToByte(in[2]);
    }
}

// ---- Converters ----

// Bytes per pixel of a format the converter can read or write; 0 for every other format.
uint32_t ConvertiblePixelBytes(TextureFormat format)
{
    const int integer = IntegerIndexOf(format);
    if (integer >= 0)
        return kIntegerLayouts[integer].bytes;
    const int floating = FloatIndexOf(format);
    return floating >= 0 ? kFloatLayouts[floating].bytes : 0;
}

// A byte buffer that grows on demand and never shrinks. A request no larger than the current size
// returns the same memory with its contents intact, which the row cache in
// ScaleThroughWorkingLayout depends on. A larger request can move the buffer, so earlier pointers
// must not be used after it. Null means the buffer could not grow.
class ScratchRow
{
public:
    uint8_t* Get(size_t bytes)
    {
        if (m_Bytes.size() < bytes)
            m_Bytes.resize(bytes);
        return m_Bytes.size() >= bytes ? m_Bytes.data() : nullptr;
    }

private:
    dynamic_array<uint8_t> m_Bytes{kMemTempAlloc};
};

// Converts one row from one format to another, with up to three row functions and the
// temporary rows between them (each grown to count + 1 pixels on demand).
class RowConverter
{
public:
    RowConverter(TextureFormat from, TextureFormat to)
    {
        const int fromInteger = IntegerIndexOf(from);
        const int toInteger = IntegerIndexOf(to);
        const int fromFloat = FloatIndexOf(from);
        const int toFloat = FloatIndexOf(to);
        // An unsupported format on either side leaves the converter invalid with no steps, so
        // Convert would then write nothing.
        if ((fromInteger < 0 && fromFloat < 0) || (toInteger < 0 && toFloat < 0))
            return;
        m_Valid = true;
        if (from == to)
        {
            m_CopyBytes = ConvertiblePixelBytes(from);
            return;
        }
        // The chain: source -> [ARGB32] -> [RGBA float] -> [ARGB32] -> destination, keeping
        // only the steps the pair needs.
        if (fromInteger >= 0 && toInteger >= 0)
        {
            // When one side is already ARGB32 a single step is enough. Any other pair of different
            // integer formats takes two: RGB565 to RGBA32 is unpacked to ARGB32 first, then
            // packed.
            if (fromInteger == kIntARGB32)
                Add(kFromARGB32[toInteger], 4);
            else if (toInteger == kIntARGB32)
                Add(kToARGB32[fromInteger], 4);
            else
                Add(kToARGB32[fromInteger], 4), Add(kFromARGB32[toInteger], 0);
            return;
        }
        if (fromInteger >= 0)
        {
            // This gives the longest chain in this direction: RGB24 to RFloat runs RGB24, ARGB32,
            // four floats, RFloat, which is three steps.
            if (fromInteger != kIntARGB32)
                Add(kToARGB32[fromInteger], 4);
            Add(ARGB32ToRGBAFloat, 16);
            Add(kFloatFromRGBA[toFloat], 0);
            return;
        }
        // Between two different float formats the values never pass through bytes, so values
        // outside 0 to 1 are not forced into byte range.
        Add(kFloatToRGBA[fromFloat], 16);
        if (toFloat >= 0)
        {
            Add(kFloatFromRGBA[toFloat], 0);
            return;
        }
        // From here the destination is an integer format, so the floats are reduced to 8 bits per
        // channel before any narrower packing.
        Add(RGBAFloatToARGB32, 4);
        if (toInteger != kIntARGB32)
            Add(kFromARGB32[toInteger], 0);
    }

    bool IsValid() const { return m_Valid; }

    void Convert(uint8_t* destination, const uint8_t* source, int32_t count)
    {
        // Equal formats need no row functions. memmove also allows the two rows to overlap or to
        // be the same row.
        if (m_CopyBytes != 0)
        {
            std::memmove(destination, source, size_t(count) * m_CopyBytes);
            return;
        }
        const uint8_t* in = source;
        for (int step = 0; step < m_StepCount; ++step)
        {
            // The last step writes straight into the destination. Earlier steps each write to
            // their own scratch row, so a step never reads and writes the same scratch buffer.
            const bool last = step == m_StepCount - 1;
            uint8_t* out = last ? destination : m_Rows[step].Get(size_t(count + 1) * m_OutputBytes[step]);
            // If a scratch row cannot be allocated, the conversion stops before the last step and
            // the destination row keeps its old contents.
            if (out == nullptr)
                return;
            m_Steps[step](out, in, count);
            in = out;
        }
    }

private:
    // outputBytes is the pixel size this step produces and sizes the scratch row behind it. The
    // last step has no scratch row, so its value is never read and the constructor may pass 0.
    void Add(RowFunction function, uint32_t outputBytes)
    {
        m_Steps[m_StepCount] = function;
        m_OutputBytes[m_StepCount] = outputBytes;
        ++m_StepCount;
    }

    bool m_Valid = false;
    uint32_t m_CopyBytes = 0;
    int m_StepCount = 0;
    RowFunction m_Steps[4] = {};
    uint32_t m_OutputBytes[4] = {};
    ScratchRow m_Rows[4];
};

// ---- Scalers ----

struct ScaleSteps
{
    // Both values are 16.16 fixed point: the upper 16 bits are a source pixel or row index and the
    // lower 16 bits the fraction towards the next one.
    uint32_t start;
    uint32_t step;
};

// Computes where sampling starts on one axis and how far it moves per destination pixel. It is
// called separately for width and height, so one axis can shrink while the other grows. The
// shifted sizes are formed in 64 bits and narrowed only after the division.
ScaleSteps ComputeSteps(int32_t source, int32_t destination, int32_t mode)
{
    const uint64_t s = uint64_t(source);
    const uint64_t d = uint64_t(destination);
    if (mode == 2)
    {
        // When shrinking, samples sit at the centres of the destination pixels, measured between
        // source pixel centres. From 4 to 2 pixels the step is 131072 and the start 32768, so the
        // positions are 0.5 and 2.5 and the results are the averages of pixels 0 and 1 and of
        // pixels 2 and 3. The step is at least 65536 here, so the start cannot go below zero.
        if (d < s)
        {
            const uint32_t step = uint32_t(s * 65536 / d);
            return {step / 2 - 32768, step};
        }
        // When enlarging, the first sample falls on the first source pixel and the last one on, or
        // by rounding just before, the last source pixel. From 2 to 4 pixels the step is 65536 / 3
        // = 21845, giving positions 0, 0.33, 0.67 and almost 1. An unchanged size gives a step of
        // exactly 65536 and no blending. The divisor is kept at 1 for a single destination pixel,
        // which would otherwise divide by zero.
        const uint64_t divisor = d > 1 ? d - 1 : 1;
        return {0, uint32_t(((s << 16) - 65536) / divisor)};
    }
    // Point sampling starts half a step in. From 4 to 2 pixels the start is 65536 and the step
    // 131072, which picks pixels 1 and 3.
    const uint32_t step = uint32_t((s << 16) / d);
    return {step / 2, step};
}

// out, row r0, row r1, pixel count, horizontal start and step, vertical fraction, source width.
using ScaleFunction = void (*)(uint8_t* out, const uint8_t* p0, const uint8_t* p1, int32_t count, uint32_t x,
                               uint32_t step, uint32_t fy, int32_t sourceWidth);

template <uint32_t kBytes>
void PointScale(uint8_t* out, const uint8_t* p0, const uint8_t*, int32_t count, uint32_t x, uint32_t step, uint32_t,
                int32_t sourceWidth)
{
    // The index is clamped to the last pixel so that no position can read beyond the row. The
    // second row and the vertical fraction are unnamed parameters, present so that point and
    // bilinear scalers share one signature.
    const uint32_t last = uint32_t(sourceWidth - 1);
    for (int32_t i = 0; i < count; ++i, x += step, out += kBytes)
        std::memcpy(out, p0 + std::min(x >> 16, last) * kBytes, kBytes);
}

inline uint32_t Lerp8(uint32_t a, uint32_t b, uint32_t f)
{
    // With f from 0 to 255 the weights always add up to 256, so two equal inputs come back
    // unchanged. The halfway blend of 0 and 255 is 255 * 128 >> 8 = 127.
    return (a * (256 - f) + b * f) >> 8;
}

// 8-bit weights per byte channel, each weighting rounded down; for 1- and 3-byte layouts.
template <uint32_t kBytes>
void BilinearScaleBytes(uint8_t* out, const uint8_t* p0, const uint8_t* p1, int32_t count, uint32_t x, uint32_t step,
                        uint32_t fy, int32_t sourceWidth)
{
    const uint32_t last = uint32_t(sourceWidth - 1);
    // The top 8 bits of the 16-bit fraction become the weight; a fraction of 32768 gives 128.
    const uint32_t wy = fy >> 8;
    for (int32_t i = 0; i < count; ++i, x += step, out += kBytes)
    {
        const uint32_t hi = std::min(x >> 16, last);
        // At the last pixel the right neighbour is the pixel itself, so the edge blends with its
        // own value instead of reading past the row.
        const uint32_t next = std::min(hi + 1, last);
        const uint32_t wx = (x & 0xFFFF) >> 8;
        for (uint32_t c = 0; c < kBytes; ++c)
        {
            // Both rows are blended horizontally first, and the two results are then blended
            // vertically, with a rounding down at each of the two stages.
            const uint32_t a = Lerp8(p0[hi * kBytes + c], p0[next * kBytes + c], wx);
            const uint32_t b = Lerp8(p1[hi * kBytes + c], p1[next * kBytes + c], wx);
            out[c] = uint8_t(Lerp8(a, b, wy));
        }
    }
}

// Two byte channels at a time in 0x00ff00ff lanes: no lane can carry into the next.
inline uint32_t Lerp32(uint32_t a, uint32_t b, uint32_t f)
{
    // Each lane has 16 bits for a product of at most 255 * 256 = 65280. After the shift, the
    // fraction bits of the upper lane land above the lower result, and the mask removes them. The
    // result per byte is the same as with Lerp8.
    const uint32_t lo = (((a & 0x00FF00FF) * (256 - f) + (b & 0x00FF00FF) * f) >> 8) & 0x00FF00FF;
    const uint32_t hi = ((((a >> 8) & 0x00FF00FF) * (256 - f) + ((b >> 8) & 0x00FF00FF) * f) >> 8) & 0x00FF00FF;
    return lo | hi << 8;
}

void BilinearScale32(uint8_t* out, const uint8_t* p0, const uint8_t* p1, int32_t count, uint32_t x, uint32_t step,
                     uint32_t fy, int32_t sourceWidth)
{
    const uint32_t last = uint32_t(sourceWidth - 1);
    const uint32_t wy = fy >> 8;
    for (int32_t i = 0; i < count; ++i, x += step, out += 4)
    {
        const uint32_t hi = std::min(x >> 16, last);
        const uint32_t next = std::min(hi + 1, last);
        const uint32_t wx = (x & 0xFFFF) >> 8;
        // The four neighbours are handled as whole words. All bytes get the same weights, so
        // channel order does not matter and one function serves the four layouts of 4 bytes.
        uint32_t a, b, c, d;
        std::memcpy(&a, p0 + hi * 4, 4);
        std::memcpy(&b, p0 + next * 4, 4);
        std::memcpy(&c, p1 + hi * 4, 4);
        std::memcpy(&d, p1 + next * 4, 4);
        const uint32_t result = Lerp32(Lerp32(a, b, wx), Lerp32(c, d, wx), wy);
        std::memcpy(out, &result, 4);
    }
}

// RGB565: 5-bit weights, each channel kept in its own field.
void BilinearScale565(uint8_t* out, const uint8_t* p0, const uint8_t* p1, int32_t count, uint32_t x, uint32_t step,
                      uint32_t fy, int32_t sourceWidth)
{
    const uint32_t last = uint32_t(sourceWidth - 1);
    // Weights have 5 bits, 0 to 31, and each pair adds up to 32. Halfway between red 0 and red 31
    // is 31 * 16 >> 5 = 15.
    const uint32_t wy = fy >> 11;
    auto lerp = [](uint32_t a, uint32_t b, uint32_t f) {
        const uint32_t r = (((a >> 11) & 31) * (32 - f) + ((b >> 11) & 31) * f) >> 5;
        const uint32_t g = (((a >> 5) & 63) * (32 - f) + ((b >> 5) & 63) * f) >> 5;
        const uint32_t bl = ((a & 31) * (32 - f) + (b & 31) * f) >> 5;
        return r << 11 | g << 5 | bl;
    };
    for (int32_t i = 0; i < count; ++i, x += step, out += 2)
    {
        const uint32_t hi = std::min(x >> 16, last);
        const uint32_t next = std::min(hi + 1, last);
        const uint32_t wx = (x & 0xFFFF) >> 11;
        const uint32_t result = lerp(lerp(LoadWord(p0 + hi * 2, 2), LoadWord(p0 + next * 2, 2), wx),
                                     lerp(LoadWord(p1 + hi * 2, 2), LoadWord(p1 + next * 2, 2), wx), wy);
        StoreWord(out, 2, result);
    }
}

// Four 4-bit channels in 16 bits: 4-bit weights per nibble.
void BilinearScale4444(uint8_t* out, const uint8_t* p0, const uint8_t* p1, int32_t count, uint32_t x, uint32_t step,
                       uint32_t fy, int32_t sourceWidth)
{
    const uint32_t last = uint32_t(sourceWidth - 1);
    // The top 4 bits of the fraction give weights from 0 to 15, and each pair adds up to 16, so
    // two equal nibbles are preserved. Since all nibbles are treated alike, ARGB4444 and RGBA4444
    // share this function.
    const uint32_t wy = fy >> 12;
    auto lerp = [](uint32_t a, uint32_t b, uint32_t f) {
        uint32_t result = 0;
        for (uint32_t shift = 0; shift < 16; shift += 4)
            result |= ((((a >> shift) & 15) * (16 - f) + ((b >> shift) & 15) * f) >> 4) << shift;
        return result;
    };
    for (int32_t i = 0; i < count; ++i, x += step, out += 2)
    {
        const uint32_t hi = std::min(x >> 16, last);
        const uint32_t next = std::min(hi + 1, last);
        const uint32_t wx = (x & 0xFFFF) >> 12;
        const uint32_t result = lerp(lerp(LoadWord(p0 + hi * 2, 2), LoadWord(p0 + next * 2, 2), wx),
                                     lerp(LoadWord(p1 + hi * 2, 2), LoadWord(p1 + next * 2, 2), wx), wy);
        StoreWord(out, 2, result);
    }
}

// Point sampling moves whole pixels without looking inside them, so the pixel size alone selects
// the function.
ScaleFunction PointScalerFor(uint32_t bytes)
{
    switch (bytes)
    {
    case 1: return PointScale<1>;
    case 2: return PointScale<2>;
    case 3: return PointScale<3>;
    case 4: return PointScale<4>;
    default: return nullptr;
    }
}

ScaleFunction BilinearScalerFor(int integerIndex)
{
    switch (integerIndex)
    {
    case kIntAlpha8: return BilinearScaleBytes<1>;
    case kIntRGB565: return BilinearScale565;
    case kIntRGB24:
    case kIntBGR24: return BilinearScaleBytes<3>;
    case kIntARGB4444:
    case kIntRGBA4444: return BilinearScale4444;
    case kIntARGB32:
    case kIntABGR32:
    case kIntBGRA32:
    case kIntRGBA32: return BilinearScale32;
    default: return nullptr;
    }
}

// ScaleInteger takes the first entry that equals either the source or the destination format. The
// order puts 8-bit four-channel layouts first, so RGB565 to RGBA32 is blended in RGBA32 with 8-bit
// weights, not in 565 with 5-bit ones.
constexpr TextureFormat kBilinearPriority[] = {
    kTexFormatARGB32, kTexFormatABGR32, kTexFormatBGRA32,   kTexFormatRGBA32,   kTexFormatRGB24,
    kTexFormatBGR24,  kTexFormatRGB565, kTexFormatARGB4444, kTexFormatRGBA4444, kTexFormatAlpha8,
};

uint8_t* RowAt(const ImageReference& image, int32_t row)
{
    // The row index is widened before the multiplication so that large images do not overflow 32
    // bits on 64-bit platforms. rowBytes may be larger than the pixels need, so rows must be found
    // through it and not through the width.
    return image.data + ptrdiff_t(row) * image.rowBytes;
}

// Scales source into destination in the working layout `work`, converting rows into and out of
// it where the formats differ. Source rows are converted once and kept while consecutive
// destination rows still read them.
void ScaleThroughWorkingLayout(const ImageReference& source, ImageReference& destination, int32_t mode,
                               TextureFormat work, ScaleFunction scaler)
{
    const uint32_t workBytes = ConvertiblePixelBytes(work);
    const bool convertIn = source.format != work;
    const bool convertOut = destination.format != work;
    RowConverter in(source.format, work);
    RowConverter out(work, destination.format);
    const ScaleSteps sx = ComputeSteps(source.width, destination.width, mode);
    const ScaleSteps sy = ComputeSteps(source.height, destination.height, mode);

    // Every request for a cache row uses this same size, so asking again for a cached row returns
    // its converted pixels without moving the buffer.
    const size_t cachePixels = size_t(std::max(source.width, destination.width)) + 1;
    ScratchRow cacheRows[2];
    // -1 marks an empty slot; real row numbers start at 0.
    int32_t cachedRow[2] = {-1, -1};
    ScratchRow outputRow;
    uint8_t* scaled = convertOut ? outputRow.Get(size_t(destination.width + 1) * workBytes) : nullptr;
    if (convertOut && scaled == nullptr)
        return;

    // Returns a source row in the working layout, converting it unless one of the two slots
    // already holds it. The keep argument names the other row of the current pair, whose slot must
    // not be overwritten while its pointer is in use.
    auto fetch = [&](int32_t row, int32_t keep) -> const uint8_t* {
        if (!convertIn)
            return RowAt(source, row);
        for (int slot = 0; slot < 2; ++slot)
            if (cachedRow[slot] == row)
                return cacheRows[slot].Get(cachePixels * workBytes);
        // For the pair 0 and 1, row 0 goes to slot 0 and row 1 to slot 1. For the pair 1 and 2,
        // row 1 is found in slot 1 and must be kept, so row 2 replaces row 0 in slot 0 and just
        // one row is converted.
        const int slot = cachedRow[0] == keep ? 1 : 0;
        uint8_t* buffer = cacheRows[slot].Get(cachePixels * workBytes);
        if (buffer == nullptr)
            return nullptr;
        in.Convert(buffer, RowAt(source, row), source.width);
        cachedRow[slot] = row;
        return buffer;
    };

    uint32_t y = sy.start;
    for (int32_t row = 0; row < destination.height; ++row, y += sy.step)
    {
        const int32_t r0 = std::min<int32_t>(int32_t(y >> 16), source.height - 1);
        // At the bottom edge the lower row is the same as the upper one, so the last row blends
        // with itself.
        const int32_t r1 = r0 + 1 < source.height ? r0 + 1 : r0;
        const uint8_t* p0 = fetch(r0, mode == 2 ? r1 : -1);
        const uint8_t* p1 = mode == 2 ? fetch(r1, r0) : p0;
        // Without a row buffer the scaling stops here; destination rows already written stay as
        // they are.
        if (p0 == nullptr || p1 == nullptr)
            return;
        // When the destination already has the working layout, the scaler writes into it directly;
        // otherwise it fills the scratch row, which is converted afterwards.
        uint8_t* target = convertOut ? scaled : RowAt(destination, row);
        scaler(target, p0, p1, destination.width, sx.start, sx.step, y & 0xFFFF, source.width);
        if (convertOut)
            out.Convert(RowAt(destination, row), scaled, destination.width);
    }
}

void ScaleInteger(const ImageReference& source, ImageReference& destination, int32_t mode)
{
    // For differing formats, point sampling works in the source layout when the width shrinks and
    // in the destination layout otherwise, so rows are converted at the narrower width. Going from
    // 100 to 50 pixels, 50 are converted per output row; going from 50 to 100, the 50 source
    // pixels are converted before they are repeated.
    TextureFormat work = 0;
    if (source.format == destination.format)
        work = source.format;
    else if (mode == 1)
        work = destination.width < source.width ? source.format : destination.format;
    else
    {
        for (TextureFormat candidate : kBilinearPriority)
            if (candidate == source.format || candidate == destination.format)
            {
                work = candidate;
                break;
            }
    }
    const int workIndex = IntegerIndexOf(work);
    ScaleFunction scaler = nullptr;
    if (workIndex >= 0)
        scaler = mode == 1 ? PointScalerFor(kIntegerLayouts[workIndex].bytes) : BilinearScalerFor(workIndex);
    if (scaler == nullptr)
    {
        work = kTexFormatARGB32;
        scaler = mode == 1 ? PointScalerFor(4) : BilinearScale32;
    }
    ScaleThroughWorkingLayout(source, destination, mode, work, scaler);
}

// Four float components at once; both images in the same 16-byte float format.
void BilinearScaleFloat(const ImageReference& source, ImageReference& destination)
{
    const ScaleSteps sx = ComputeSteps(source.width, destination.width, 2);
    const ScaleSteps sy = ComputeSteps(source.height, destination.height, 2);
    const uint32_t last = uint32_t(source.width - 1);
    uint32_t y = sy.start;
    for (int32_t row = 0; row < destination.height; ++row, y += sy.step)
    {
        const int32_t r0 = std::min<int32_t>(int32_t(y >> 16), source.height - 1);
        const int32_t r1 = r0 + 1 < source.height ? r0 + 1 : r0;
        const float* p0 = reinterpret_cast<const float*>(RowAt(source, r0));
        const float* p1 = reinterpret_cast<const float*>(RowAt(source, r1));
        float* out = reinterpret_cast<float*>(RowAt(destination, row));
        // The full 16-bit fraction is used here, unlike in the integer scalers, which keep 8, 5 or
        // 4 bits of it.
        const float fy = float(y & 0xFFFF) / 65536.0f;
        uint32_t x = sx.start;
        for (int32_t i = 0; i < destination.width; ++i, x += sx.step, out += 4)
        {
            const uint32_t hi = std::min(x >> 16, last);
            const uint32_t next = std::min(hi + 1, last);
            const float fx = float(x & 0xFFFF) / 65536.0f;
            // The four components are weighted alike, so the function works for RGBAFloat and
            // ARGBFloat without knowing the channel order.
            for (int c = 0; c < 4; ++c)
            {
                const float top = p0[hi * 4 + c] * (1.0f - fx) + p0[next * 4 + c] * fx;
                const float bottom = p1[hi * 4 + c] * (1.0f - fx) + p1[next * 4 + c] * fx;
                out[c] = top * (1.0f - fy) + bottom * fy;
            }
        }
    }
}

constexpr const char* kOnlyRGBAFloat = "Bilinear floating-point blitter is only supported for RGBA float formats";
constexpr const char* kNotDifferentFormats = "Bilinear floating-point blitter is not supported for different pixel formats";

// The one float scaler and its refusals; true when it scaled.
bool ScaleFloatChecked(const ImageReference& source, ImageReference& destination)
{
    // Half formats are refused first, and the message depends on whether the destination has the
    // same format. After the checks below, the formats of kFloatLayouts that remain are the two of
    // 16 bytes, RGBAFloat and ARGBFloat. A refusal logs an error and leaves the destination
    // untouched.
    if (IsHalfFormat(source.format))
    {
        ErrorString(source.format == destination.format ? kOnlyRGBAFloat : kNotDifferentFormats);
        return false;
    }
    if (source.format != destination.format)
    {
        ErrorString(kNotDifferentFormats);
        return false;
    }
    if (GetBytesPerPixel(source.format) != 16)
    {
        ErrorString(kOnlyRGBAFloat);
        return false;
    }
    BilinearScaleFloat(source, destination);
    return true;
}

// Whole-image temporary in a format, for the float scaling paths only.
class TemporaryImage
{
public:
    TemporaryImage(int32_t width, int32_t height, TextureFormat format)
    {
        const size_t rowBytes = size_t(width) * size_t(GetBytesPerPixel(format));
        m_Bytes.resize(rowBytes * size_t(height) + 16);
        // If the buffer could not grow, m_Image stays as constructed by default and IsValid tells
        // the caller not to use it.
        if (m_Bytes.size() < rowBytes * size_t(height))
            return;
        // Rows are packed without padding. The image points into m_Bytes, so it can be used only
        // while this object lives.
        m_Image = ImageReference{format, width, height, int32_t(rowBytes), m_Bytes.data()};
    }
    bool IsValid() const { return m_Image.data != nullptr; }
    ImageReference& Get() { return m_Image; }

private:
    dynamic_array<uint8_t> m_Bytes{kMemTempAlloc};
    ImageReference m_Image;
};

void ConvertRows(const ImageReference& source, ImageReference& destination)
{
    RowConverter converter(source.format, destination.format);
    if (!converter.IsValid())
        return;
    // Only the area common to both images is converted; pixels of a larger destination outside it
    // keep their values.
    const int32_t rows = std::min(source.height, destination.height);
    const int32_t width = std::min(source.width, destination.width);
    for (int32_t row = 0; row < rows; ++row)
        converter.Convert(RowAt(destination, row), RowAt(source, row), width);
}

// Handles blits in which at least one format is float or half. The scaling mode is not passed in,
// so scaling here is bilinear for mode 1 as well as mode 2. Without scaling, the supported pairs
// are simply converted row by row.
void BlitFloatPath(const ImageReference& source, ImageReference& destination, bool scaling)
{
    const bool sourceFloat = IsFloatFamily(source.format);
    const bool destinationFloat = IsFloatFamily(destination.format);
    if (!scaling)
    {
        ConvertRows(source, destination);
        return;
    }
    if (sourceFloat && destinationFloat)
    {
        ScaleFloatChecked(source, destination);
        return;
    }
    if (sourceFloat)
    {
        // Scale in the source format, then convert; a refusal leaves the destination alone.
        if (IntegerIndexOf(destination.format) < 0)
            return;
        // The temporary has the destination's size but the source's format, so blending happens on
        // the float values and the reduction to bytes comes last.
        TemporaryImage scaled(destination.width, destination.height, source.format);
        if (!scaled.IsValid() || !ScaleFloatChecked(source, scaled.Get()))
            return;
        ConvertRows(scaled.Get(), destination);
        return;
    }
    if (IntegerIndexOf(source.format) < 0)
        return;
    // Convert at the source size into the destination format, then scale.
    if (IsHalfFormat(destination.format) || GetBytesPerPixel(destination.format) != 16)
    {
        ErrorString(kOnlyRGBAFloat);
        return;
    }
    // This temporary has the source's size and the destination's format, the reverse of the float
    // source case. Blending therefore again works on floats and not on the integer channels.
    TemporaryImage converted(source.width, source.height, destination.format);
    if (!converted.IsValid())
        return;
    ConvertRows(source, converted.Get());
    ScaleFloatChecked(converted.Get(), destination);
}

// ---- Clear and flip ----

uint32_t TopBit(uint32_t mask)
{
    // The mask must not be zero, because __builtin_clz is undefined for it; PlaceComponent returns
    // early in that case. For 0xF800 there are 16 leading zeros, so the result is bit 15.
    return 31u - uint32_t(__builtin_clz(mask));
}

// The 8-bit component moved so that its top bit lands on the mask's top bit, then masked.
uint32_t PlaceComponent(uint8_t component, uint32_t mask)
{
    if (mask == 0)
        return 0;
    // For mask 0xF800 the shift is 15 - 7 = 8, so 200 becomes 0xC800, which is 25 in the 5-bit
    // field. For mask 0x1F the shift is 4 - 7 = -3, and 200 >> 3 gives 25 again. These are the
    // same top bits that PackFromARGB32 keeps.
    const int shift = int(TopBit(mask)) - 7;
    const uint32_t placed = shift >= 0 ? uint32_t(component) << shift : uint32_t(component) >> -shift;
    return placed & mask;
}
}  // namespace

void BlitterBlit(const ImageReference& source, ImageReference& destination, int32_t mode)
{
    if (source.data == nullptr || destination.data == nullptr)
        return;
    const bool sizesDiffer = source.width != destination.width || source.height != destination.height;
    // With any other mode, differing sizes do not count as scaling, and the paths below handle
    // just the area common to both images.
    const bool scaling = (mode == 1 || mode == 2) && sizesDiffer;
    const bool converting = source.format != destination.format;
    // This copy comes before the format family checks, so it also serves equal formats that the
    // converters do not know, as long as GetBytesPerPixel gives their pixel size.
    if (!scaling && !converting)
    {
        const int32_t rows = std::min(source.height, destination.height);
        const size_t bytes = size_t(std::min(source.width, destination.width)) * size_t(GetBytesPerPixel(source.format));
        for (int32_t row = 0; row < rows; ++row)
            std::memmove(RowAt(destination, row), RowAt(source, row), bytes);
        return;
    }
    if (IsFloatFamily(source.format) || IsFloatFamily(destination.format))
    {
        BlitFloatPath(source, destination, scaling);
        return;
    }
    // A format outside both families cannot be converted or scaled, so the destination is left
    // unchanged.
    if (IntegerIndexOf(source.format) < 0 || IntegerIndexOf(destination.format) < 0)
        return;
    if (!scaling)
    {
        ConvertRows(source, destination);
        return;
    }
    ScaleInteger(source, destination, mode);
}

void BlitterClear(ImageReference& image, ColorRGBA32 color, uint32_t flags)
{
    if (image.data == nullptr)
        return;
    if (IsHalfFormat(image.format) || IsFloatFormat(image.format))
    {
        ErrorString("Clearing float images not supported in player");
        return;
    }
    const int integer = IntegerIndexOf(image.format);
    if (integer < 0)
        return;
    const PixelLayout& layout = GetPixelLayout(image.format);
    // The clear colour is built once as a pixel word. A channel missing from the format has mask 0
    // and contributes nothing.
    const uint32_t value = PlaceComponent(color.r, layout.red.mask) | PlaceComponent(color.g, layout.green.mask) |
                           PlaceComponent(color.b, layout.blue.mask) | PlaceComponent(color.a, layout.alpha.mask);
    // Bit 0 of flags selects the colour channels and bit 1 alpha. With neither bit set the mask is
    // 0 and each pixel is written back unchanged.
    uint32_t mask = 0;
    if (flags & 1)
        mask |= layout.red.mask | layout.green.mask | layout.blue.mask;
    if (flags & 2)
        mask |= layout.alpha.mask;
    const uint32_t bytes = kIntegerLayouts[integer].bytes;
    for (int32_t row = 0; row < image.height; ++row)
    {
        uint8_t* pixel = RowAt(image, row);
        // Each pixel is read, changed and written back, because the bits outside the mask must
        // survive; with flags 1, for example, the old alpha stays.
        for (int32_t i = 0; i < image.width; ++i, pixel += bytes)
            StoreWord(pixel, bytes, (value & mask) | (LoadWord(pixel, bytes) & ~mask));
    }
}

void BlitterFlipY(ImageReference& image)
{
    if (image.data == nullptr || image.height <= 1)
        return;
    const int32_t pixelBytes = GetBytesPerPixel(image.format);
    const bool flippable = IsHalfFormat(image.format) || IsFloatFormat(image.format) ||
                           (pixelBytes >= 1 && pixelBytes <= 4);
    if (!flippable)
        return;
    // Only the pixel bytes are swapped, so padding at the end of a row stays in place.
    const size_t rowBytes = size_t(image.width) * size_t(pixelBytes);
    // Going over half the height swaps each pair once; running to the full height would swap
    // everything back. With 5 rows, 0 and 4 are swapped, then 1 and 3, and the middle row stays.
    for (int32_t i = 0; i < image.height / 2; ++i)
    {
        uint8_t* top = RowAt(image, i);
        uint8_t* bottom = RowAt(image, image.height - 1 - i);
        std::swap_ranges(top, top + rowBytes, bottom);
    }
}
