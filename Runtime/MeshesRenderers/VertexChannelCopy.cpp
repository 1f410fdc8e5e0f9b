/*
 * Copies vertex channels between two interleaved layouts, converting component formats where the
 * two sides differ. CopyChannels walks the channels of the mask and works out where each one
 * starts on both sides. Equal formats go to a plain byte copy; otherwise FindConversion picks a
 * reader and a writer, and CopyConverted passes each component through a float between them.
 * Nothing is allocated and no state is kept, so the caller supplies both layouts and a destination
 * block large enough for its own.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/HalfConversion.h"
#include "Runtime/MeshesRenderers/VertexData.h"

namespace
{
// One component read as a float from any format that converts to float.
using ReadComponent = float (*)(const uint8_t* component);
// One float written into a component of a format that float converts to.
using WriteComponent = void (*)(float value, uint8_t* component);

float ReadFloat(const uint8_t* component)
{
    float value;
    // Copied bytewise because channels are packed without padding, so a component's address need
    // not be aligned for a float.
    std::memcpy(&value, component, sizeof(value));
    return value;
}

float ReadHalf(const uint8_t* component)
{
    uint16_t half;
    std::memcpy(&half, component, sizeof(half));
    return ConvertHalfToFloat(half);
}

float ReadUnsignedNormalizedByte(const uint8_t* component)
{
    return float(*component) / 255.0f;
}

float ReadSignedNormalizedByte(const uint8_t* component)
{
    // No clamp: -128 reads a little below -1.
    return float(int8_t(*component)) * 0.007874016f;
}

void WriteFloat(float value, uint8_t* component)
{
    std::memcpy(component, &value, sizeof(value));
}

void WriteUnsignedNormalizedByte(float value, uint8_t* component)
{
    // The test is negated so that NaN, which fails every comparison, ends here and not in the cast
    // below, where its conversion to an integer would be undefined. Adding 0.5 in the last branch
    // rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    if (!(value > 0.0f))  // NaN too
        *component = 0;
    else if (value > 1.0f)
        *component = 255;
    else
        *component = uint8_t(value * 255.0f + 0.5f);
}

void WriteSignedNormalizedByte(float value, uint8_t* component)
{
    // The floor is needed for negative values, since a cast alone truncates towards zero: -0.25
    // gives -31.75 + 0.5 = -31.25, which floors to -32 where the cast would yield -31. The lower
    // clamp at -1 means the smallest byte written is -127, not -128.
    if (std::isnan(value))
        *component = 0;
    else if (value > 1.0f)
        *component = uint8_t(int8_t(127));
    else
        *component = uint8_t(int8_t(std::floor(std::max(value, -1.0f) * 127.0f + 0.5f)));
}

// Either both pointers are set or both are null, so a caller needs to test only one.
struct Conversion
{
    ReadComponent read = nullptr;
    WriteComponent write = nullptr;
};

// The pairs that convert: half, unsigned and signed bytes to float, and float to either byte.
Conversion FindConversion(uint8_t from, uint8_t to)
{
    if (to == kVertexFormatFloat)
    {
        if (from == kVertexFormatFloat16)
            return {&ReadHalf, &WriteFloat};
        if (from == kVertexFormatColor)
            return {&ReadUnsignedNormalizedByte, &WriteFloat};
        if (from == kVertexFormatByte)
            return {&ReadSignedNormalizedByte, &WriteFloat};
    }
    else if (from == kVertexFormatFloat)
    {
        if (to == kVertexFormatColor)
            return {&ReadFloat, &WriteUnsignedNormalizedByte};
        if (to == kVertexFormatByte)
            return {&ReadFloat, &WriteSignedNormalizedByte};
    }
    // Pairs not listed above, such as float to half, yield null pointers, which CopyChannels turns
    // into an error.
    return {};
}

// Same format: the overlap is copied; a larger destination is zero past it. The common element
// sizes are fixed-size moves rather than a general byte copy.
void CopySameFormat(uint32_t vertexCount, const uint8_t* source, uint32_t sourceStride, uint32_t sourceSize,
                    uint8_t* destination, uint32_t destinationStride, uint32_t destinationSize)
{
    // Sizes are bytes per vertex: three floats into four give 12 copied and 4 cleared, four into
    // three give 12 and 0, which drops the last component.
    const uint32_t copied = std::min(sourceSize, destinationSize);
    const uint32_t cleared = destinationSize - copied;
    for (uint32_t v = 0; v < vertexCount; ++v, source += sourceStride, destination += destinationStride)
    {
        switch (copied)
        {
            case 4:
                std::memcpy(destination, source, 4);
                break;
            case 8:
                std::memcpy(destination, source, 8);
                break;
            case 12:
                std::memcpy(destination, source, 12);
                break;
            default:
                std::memcpy(destination, source, copied);
                break;
        }
        if (cleared != 0)
            std::memset(destination + copied, 0, cleared);
    }
}

void CopyConverted(uint32_t vertexCount, int channel, const Conversion& conversion, const ChannelInfo& from,
                   const uint8_t* source, uint32_t sourceStride, const ChannelInfo& to, uint8_t* destination,
                   uint32_t destinationStride)
{
    const uint32_t sourceComponent = VertexFormatComponentSize(from.format);
    const uint32_t destinationComponent = VertexFormatComponentSize(to.format);
    // Source components past the destination's dimension are dropped; destination components past
    // the source's are filled below.
    const uint32_t converted = std::min(from.dimension, to.dimension);
    // A missing w of a position is 1 so that the point stays a point; every other filler is 0.
    const float filler3 = channel == kVertexChannelPosition ? 1.0f : 0.0f;
    for (uint32_t v = 0; v < vertexCount; ++v, source += sourceStride, destination += destinationStride)
    {
        uint32_t c = 0;
        for (; c < converted; ++c)
            conversion.write(conversion.read(source + c * sourceComponent), destination + c * destinationComponent);
        // Fillers go through the writer too, so they are encoded in the destination's format.
        for (; c < to.dimension; ++c)
            conversion.write(c == 3 ? filler3 : 0.0f, destination + c * destinationComponent);
    }
}
}  // namespace

void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const ChannelInfo* sourceChannels,
                  const StreamInfo* sourceStreams, const uint8_t* sourceData, const StreamInfo* destinationStreams,
                  const ChannelInfo* destinationChannels, uint8_t* destinationData)
{
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if ((channelMask & (1u << channel)) == 0)
            continue;
        const ChannelInfo& from = sourceChannels[channel];
        const ChannelInfo& to = destinationChannels[channel];
        const StreamInfo& sourceStream = sourceStreams[from.stream];
        const StreamInfo& destinationStream = destinationStreams[to.stream];
        // Address of the channel in vertex 0: the stream's start in the block plus the channel's
        // place inside a vertex. The copy loops step from here by each side's own stride.
        const uint8_t* source = sourceData + sourceStream.offset + from.offset;
        uint8_t* destination = destinationData + destinationStream.offset + to.offset;
        // Equal formats can still differ in dimension, which is why both byte sizes are passed on.
        if (from.format == to.format)
        {
            CopySameFormat(vertexCount, source, sourceStream.stride, ChannelByteSize(from.format, from.dimension),
                           destination, destinationStream.stride, ChannelByteSize(to.format, to.dimension));
            continue;
        }
        const Conversion conversion = FindConversion(from.format, to.format);
        if (conversion.read == nullptr)
        {
            // An error skips just this channel; the later ones are still copied.
            ErrorString("Unsupported conversion of vertex formats");
            continue;
        }
        CopyConverted(vertexCount, channel, conversion, from, source, sourceStream.stride, to, destination,
                      destinationStream.stride);
    }
}
