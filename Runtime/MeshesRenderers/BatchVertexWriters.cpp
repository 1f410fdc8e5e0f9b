/*
 * Turns sprite and mesh vertices into transformed, packed vertices for a batch buffer. The sprite
 * functions share one rule for which channels exist, so the mask, the stride and the chosen writer
 * stay in step. The mesh function does no vertex maths itself: it checks the range and the stream
 * layout, describes the source as pointers, strides and offsets, and hands that to
 * TransformVertices(). A layout it cannot describe that way gives 0 before anything is written.
 */
#include "Runtime/MeshesRenderers/BatchVertexWriters.h"

#include <cstring>

#include "Runtime/CoreServices/Math/TransformVertices.h"
#include "Runtime/CoreServices/Math/VertexTransformKernels.h"
#include "Runtime/MeshesRenderers/SpriteVertex.h"
#include "Runtime/MeshesRenderers/VertexData.h"

namespace
{
constexpr uint32_t kNormalBit = 1u << kVertexChannelNormal;
constexpr uint32_t kTangentBit = 1u << kVertexChannelTangent;
constexpr uint32_t kSpriteFixedChannels = (1u << kVertexChannelPosition) | (1u << kVertexChannelColor) |
                                          (1u << kVertexChannelTexCoord0);
}  // namespace

uint32_t SpriteChannelMask(uint32_t passChannels)
{
    uint32_t mask = (passChannels & (kNormalBit | kTangentBit)) | kSpriteFixedChannels;
    // A pass that reads the tangent but not the normal gets neither, just the three fixed
    // channels.
    if ((mask & kNormalBit) == 0)
        mask &= ~kTangentBit;
    return mask;
}

// The normal adds 12 bytes (three floats) and the tangent 16 (four floats): 24, 36, 52. A tangent
// without a normal still gives 24, which matches the plain writer that WriteSpriteVertices() picks
// for that case.
uint32_t SpriteVertexStride(bool withNormal, bool withTangent)
{
    if (!withNormal)
        return 24;
    return withTangent ? 52 : 36;
}

uint32_t SpriteVertexStrideForMask(uint32_t channelMask)
{
    return SpriteVertexStride((channelMask & kNormalBit) != 0, (channelMask & kTangentBit) != 0);
}

uint8_t* WriteSpriteVertices(void* out, const Matrix4x4f& matrix, uint32_t count, const SpriteVertex* source,
                             ColorRGBA32 color, bool withNormal, bool withTangent)
{
    // The colour's bytes are copied as they lie in memory, so their order does not depend on the
    // machine's byte order.
    uint32_t packed;
    std::memcpy(&packed, &color, sizeof(packed));
    const SpriteVertex* end = source + count;
    if (withNormal && withTangent)
        TransformSpriteVerticesPNT(source, end, matrix, out, packed);
    else if (withNormal)
        TransformSpriteVerticesPN(source, end, matrix, out, packed);
    else
        TransformSpriteVerticesP(source, end, matrix, out, packed);
    // Lets a caller append the next sprite directly: four vertices with a normal end 4 * 36 = 144
    // bytes after `out`.
    return static_cast<uint8_t*>(out) + static_cast<size_t>(count) * SpriteVertexStride(withNormal, withTangent);
}

uint32_t TransformBatchVertices(void* destination, const Matrix4x4f& matrix, const VertexData& vertices,
                                uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask,
                                uint32_t channelFlags)
{
    const uint8_t* data = vertices.GetDataPtr();
    // The range is tested by subtraction because a sum could wrap: with first vertex 10 and count
    // 0xFFFFFFFF, the 32-bit sum is 9 and would seem to fit. Once the first test has passed, the
    // subtraction cannot go below zero.
    if (vertexCount == 0 || data == nullptr || !vertices.HasChannel(kVertexChannelPosition) ||
        firstVertex > vertices.GetVertexCount() || vertexCount > vertices.GetVertexCount() - firstVertex)
        return 0;
    const ChannelInfo& position = vertices.GetChannel(kVertexChannelPosition);
    const StreamInfo& positionStream = vertices.GetStream(position.stream);

    VertexTransformSource source;
    source.stride = positionStream.stride;
    source.vertices = data + positionStream.offset + position.offset + static_cast<size_t>(firstVertex) * source.stride;
    // The normal and tangent are read beside the position, so they must share its stream.
    auto offsetInPositionStream = [&](int channel, int32_t& offset) {
        // A channel that is not wanted or not present is no failure; its offset in `source` keeps
        // its default.
        if ((channelMask & (1u << channel)) == 0 || !vertices.HasChannel(channel))
            return true;
        const ChannelInfo& info = vertices.GetChannel(channel);
        if (info.stream != position.stream)
            return false;
        // Signed, because the channel may lie before the position: a normal at 0 with the position
        // at 12 gives -12.
        offset = int32_t(info.offset) - int32_t(position.offset);
        return true;
    };
    if (!offsetInPositionStream(kVertexChannelNormal, source.normalOffset) ||
        !offsetInPositionStream(kVertexChannelTangent, source.tangentOffset))
        return 0;

    // Colour and texture coordinates go through unchanged as one block of their stream.
    int blockStream = -1;
    uint32_t blockStart = 0;
    uint32_t blockEnd = 0;
    // Grows one block from the wanted channels, each of which must start where the one before it
    // ended. With a 4-byte colour at 12 and texture coordinates of 8 bytes at 16 and 24, taking
    // all three gives the block 12 to 32. Leaving out the middle one makes the next start at 24
    // instead of 16, and the result is 0.
    for (int channel = kVertexChannelColor; channel <= kVertexChannelTexCoord3; ++channel)
    {
        if ((channelMask & (1u << channel)) == 0 || !vertices.HasChannel(channel))
            continue;
        const ChannelInfo& info = vertices.GetChannel(channel);
        const uint32_t size = ChannelByteSize(info.format, info.dimension);
        if (blockStream < 0)
        {
            blockStream = info.stream;
            blockStart = info.offset;
        }
        else if (info.stream != blockStream || info.offset != blockEnd)
        {
            return 0;
        }
        blockEnd = info.offset + size;
    }
    if (blockStream >= 0 && blockEnd > blockStart)
    {
        const StreamInfo& stream = vertices.GetStream(blockStream);
        // The block has its own stride because its stream may differ from the positions' stream.
        source.extraStride = stream.stride;
        source.extraSize = blockEnd - blockStart;
        source.extra = data + stream.offset + blockStart + static_cast<size_t>(firstVertex) * stream.stride;
    }
    TransformVertices(destination, matrix, vertexCount, source, channelFlags);
    return vertexCount;
}
