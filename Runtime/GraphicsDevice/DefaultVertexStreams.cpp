/*
 * Works out which kinds of default vertex stream a draw still needs and appends their device
 * buffers after the streams it already has. Counting and appending share one mask walk, so for the
 * same masks the count read beforehand matches what is later added.
 */
#include "Runtime/GraphicsDevice/DefaultVertexStreams.h"

#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/VertexChannelLayout.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr int kNormalTangentKind = 1;
constexpr int kOtherKind = 0;

int KindOfChannel(int channel)
{
    return channel == kVertexChannelNormal || channel == kVertexChannelTangent ? kNormalTangentKind : kOtherKind;
}

// The kinds needed, in the order their streams are appended.
int NeededKinds(uint32_t requested, uint32_t available, int kinds[2])
{
    const uint32_t missing = requested & ~available & GetGraphicsCaps().defaultStreamChannels;
    bool seen[2] = {false, false};
    int count = 0;
    // The walk goes up through the channels and stops once the bit exceeds the mask: with missing
    // 0b11, channels 0 and 1 are looked at and channel 2 ends it, since 4 > 3.
    for (int channel = 0; channel < kVertexChannelCount && (1u << channel) <= missing; ++channel)
    {
        if ((missing & (1u << channel)) == 0)
            continue;
        const int kind = KindOfChannel(channel);
        if (!seen[kind])
        {
            seen[kind] = true;
            kinds[count++] = kind;
        }
    }
    return count;
}
}  // namespace

int32_t CountDefaultVertexStreams(uint32_t requested, uint32_t available)
{
    int kinds[2];
    return NeededKinds(requested, available, kinds);
}

bool AddDefaultVertexStreams(GfxDevice& device, VertexStreamSource* streams, int32_t& streamCount, int32_t capacity,
                             uint32_t vertexCount, uint32_t requested, uint32_t available)
{
    int kinds[2];
    const int needed = NeededKinds(requested, available, kinds);
    if (streamCount + needed > capacity)
        return false;
    for (int k = 0; k < needed; ++k)
    {
        uint32_t stride = 0;
        VertexBuffer* buffer = device.GetDefaultVertexStream(kinds[k], vertexCount, stride);
        // A failure on the second kind leaves the first one appended and counted in streamCount.
        if (buffer == nullptr)
            return false;
        streams[streamCount++] = VertexStreamSource{buffer, stride, 0};
    }
    return true;
}
