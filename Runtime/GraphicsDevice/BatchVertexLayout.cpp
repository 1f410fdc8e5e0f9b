/*
 * Packs the vertex channels of a dynamic batch one after another and converts between channel
 * masks and the short code of defaultable channels. A four-row table ties each code bit to a
 * channel and its fixed format, and the conversions and the packing read that table.
 * PackBatchVertexLayout first drops the code bits the mesh already covers, then adds channels
 * through LayoutPacker, whose running offset ends up as the stride. The order of the Add calls is
 * therefore the memory order of the vertex.
 */
#include "Runtime/GraphicsDevice/BatchVertexLayout.h"

#include "Runtime/GraphicsDevice/VertexChannelLayout.h"

namespace
{
// The default table: for each code bit its channel and the descriptor it packs with.
struct DefaultChannel
{
    int32_t channel;
    uint8_t format;
    uint8_t dimension;
};
// The row index is the code bit, so the rows must stay in step with kNormalBit to kTangentBit in
// PackBatchVertexLayout and with the bits callers pass.
constexpr DefaultChannel kDefaultChannels[] = {
    {kVertexChannelNormal, kVertexFormatFloat, 3},
    {kVertexChannelColor, kVertexFormatColor, 4},
    {kVertexChannelTexCoord0, kVertexFormatFloat, 2},
    {kVertexChannelTangent, kVertexFormatFloat, 4},
};

bool HasChannel(uint32_t mask, int32_t channel)
{
    return (mask & (1u << channel)) != 0;
}

class LayoutPacker
{
public:
    explicit LayoutPacker(VertexChannelLayout& packed) : m_Packed(packed) { m_Packed = {}; }

    void Add(int32_t channel, uint8_t format, uint8_t dimension)
    {
        // The offset is kept in eight bits, so a channel has to start at byte 255 or lower. The
        // entry is stored first because its size is then computed from it.
        m_Packed.channels[channel] = {0, static_cast<uint8_t>(m_Offset), format, dimension};
        m_Offset += VertexChannelSize(m_Packed.channels[channel]);
    }
    void AddFromMesh(const VertexChannelLayout& mesh, int32_t channel)
    {
        Add(channel, mesh.channels[channel].format, mesh.channels[channel].dimension);
    }
    void AddDefault(uint32_t codeBit)
    {
        const DefaultChannel& entry = kDefaultChannels[codeBit];
        Add(entry.channel, entry.format, entry.dimension);
    }
    // The mesh's channel when it has it, else the default when the code asks for it.
    void AddFromMeshOrDefault(const VertexChannelLayout& mesh, uint32_t meshChannels, uint32_t code, uint32_t codeBit)
    {
        const int32_t channel = kDefaultChannels[codeBit].channel;
        if (HasChannel(meshChannels, channel))
            AddFromMesh(mesh, channel);
        else if ((code & (1u << codeBit)) != 0)
            AddDefault(codeBit);
    }
    uint32_t Stride() const { return m_Offset; }

private:
    VertexChannelLayout& m_Packed;
    uint32_t m_Offset = 0;
};
}  // namespace

uint32_t DefaultChannelCode(uint32_t channelMask)
{
    uint32_t code = 0;
    for (uint32_t bit = 0; bit < 4; ++bit)
    {
        if (HasChannel(channelMask, kDefaultChannels[bit].channel))
            code |= 1u << bit;
    }
    return code;
}

uint32_t DefaultChannelMask(uint32_t code)
{
    uint32_t mask = 0;
    for (uint32_t bit = 0; bit < 4; ++bit)
    {
        if ((code & (1u << bit)) != 0)
            mask |= 1u << kDefaultChannels[bit].channel;
    }
    return mask;
}

// All four bits, 0xF, give 12 + 4 + 8 + 16 = 40 bytes.
uint32_t DefaultChannelBytes(uint32_t code)
{
    uint32_t bytes = 0;
    for (uint32_t bit = 0; bit < 4; ++bit)
    {
        if ((code & (1u << bit)) != 0)
            bytes += VertexFormatComponentSize(kDefaultChannels[bit].format) * kDefaultChannels[bit].dimension;
    }
    return bytes;
}

uint32_t PackBatchVertexLayout(const VertexChannelLayout& meshLayout, uint32_t meshChannels, uint32_t defaultCode,
                               VertexChannelLayout& packed)
{
    constexpr uint32_t kNormalBit = 0, kColorBit = 1, kTexCoordBit = 2, kTangentBit = 3;
    // A channel the mesh has is never also filled by default. With a normal in the mesh and
    // defaultCode 0x5, DefaultChannelCode gives 0x1 and 0x4 remains, the texture coordinate alone.
    const uint32_t code = defaultCode & kDefaultChannelCodeBits & ~DefaultChannelCode(meshChannels);
    // The packer clears `packed` at once, so it must not be the same object as `meshLayout`, which
    // is still to be read.
    LayoutPacker packer(packed);
    if (HasChannel(meshChannels, kVertexChannelPosition))
        packer.AddFromMesh(meshLayout, kVertexChannelPosition);
    packer.AddFromMeshOrDefault(meshLayout, meshChannels, code, kNormalBit);
    // With a three-float position and normal, a default texture coordinate and a four-byte mesh
    // colour, the offsets are 0, 12, 24 and 32 and the stride is 36.
    if ((code & (1u << kColorBit)) != 0)
        packer.AddDefault(kColorBit);
    if ((code & (1u << kTexCoordBit)) != 0)
        packer.AddDefault(kTexCoordBit);
    for (int32_t channel = kVertexChannelColor; channel <= kVertexChannelTexCoord3; ++channel)
    {
        if (HasChannel(meshChannels, channel))
            packer.AddFromMesh(meshLayout, channel);
    }
    packer.AddFromMeshOrDefault(meshLayout, meshChannels, code, kTangentBit);
    return packer.Stride();
}
