/*
 * Defines the default channel formats and stream splits, and computes packed layouts by adding up
 * channel sizes in channel order.
 */
#include "Runtime/MeshesRenderers/VertexChannelFormats.h"

const ChannelFormat kDefaultChannelFormats[kVertexChannelCount] = {
    {kVertexFormatFloat, 3}, {kVertexFormatFloat, 3}, {kVertexFormatColor, 4}, {kVertexFormatFloat, 2},
    {kVertexFormatFloat, 2}, {kVertexFormatFloat, 2}, {kVertexFormatFloat, 2}, {kVertexFormatFloat, 4},
};

const uint32_t kDefaultStreamMasks[kMaxVertexDataStreams] = {kAllVertexChannelsMask, 0, 0, 0};
// The masks share no bit, so no channel is placed in two streams. With the default formats the
// strides are 12 + 12 + 16 = 40 and 4 + 4 * 8 = 36 bytes.
const uint32_t kSplitStreamMasks[kMaxVertexDataStreams] = {0x83u, 0x7Cu, 0, 0};

uint32_t CalculateStrideAndOffsets(uint32_t mask, const ChannelFormat* formats, uint8_t* offsets)
{
    uint32_t stride = 0;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if ((mask & (1u << channel)) == 0)
            continue;
        // The offset is the stride so far: mask 0x83 with the default formats gives 0, 12 and 24.
        // Entries outside the mask are not written.
        if (offsets != nullptr)
            offsets[channel] = uint8_t(stride);
        stride += ChannelByteSize(formats[channel].format, formats[channel].dimension);
    }
    return stride;
}

uint32_t BuildMergedChannelLayout(uint32_t maskA, const ChannelFormat* formatsA, uint32_t maskB,
                                  const ChannelFormat* formatsB, ChannelInfo* channels)
{
    uint32_t stride = 0;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        const uint32_t bit = 1u << channel;
        if (((maskA | maskB) & bit) == 0)
            continue;
        const ChannelFormat& format = (maskA & bit) != 0 ? formatsA[channel] : formatsB[channel];
        channels[channel] = {0, uint8_t(stride), format.format, format.dimension};
        stride += ChannelByteSize(format.format, format.dimension);
    }
    return stride;
}

uint32_t BuildPackedChannelLayout(uint32_t mask, const ChannelFormat* formats, ChannelInfo* channels)
{
    // With an empty mask B the second format array is never read.
    return BuildMergedChannelLayout(mask, formats, 0, formats, channels);
}
