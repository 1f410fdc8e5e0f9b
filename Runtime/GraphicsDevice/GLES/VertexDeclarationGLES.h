#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

// Where each of the eight vertex channels (0 position, 1 normal, 2 colour, 3-6 texture
// coordinates 0-3, 7 tangent) lives in the vertex streams. Format 2 is the packed 4-byte
// colour (always bound with 4 components), format 4 an integer format; dimension 0 = absent.
struct VertexChannelGLES
{
    uint8_t stream;
    uint8_t offset;
    uint8_t format;
    uint8_t dimension;
};
struct VertexChannelsGLES
{
    static constexpr int kChannelCount = 8;
    VertexChannelGLES channels[kChannelCount] = {};

    bool operator<(const VertexChannelsGLES& other) const
    {
        return std::memcmp(channels, other.channels, sizeof(channels)) < 0;
    }
};

// A vertex declaration of the GLES device: the channel description it was made from.
struct VertexDeclarationGLES
{
    VertexChannelsGLES channels;
};

// One declaration per distinct channel description, kept until the device is destroyed.
class VertexDeclarationCacheGLES
{
public:
    const VertexDeclarationGLES* Get(const VertexChannelsGLES& channels);
    void Clear() { m_Declarations.clear(); }
    size_t Count() const { return m_Declarations.size(); }

private:
    std::map<VertexChannelsGLES, std::unique_ptr<VertexDeclarationGLES>> m_Declarations;
};

// A vertex stream as DrawBuffers takes it.
class GfxBuffer;
struct VertexStreamSourceGLES
{
    GfxBuffer* buffer;
    uint32_t stride;
};

// One draw of DrawBuffers: topology (0 triangles, 1 strip, 2 quads, 3 lines, 4 line strip,
// 5 points), first-index byte offset, index count, base vertex, first vertex, vertex count,
// instance count.
struct DrawBufferRangeGLES
{
    int32_t topology;
    int32_t firstIndexByte;
    int32_t indexCount;
    int32_t baseVertex;
    int32_t firstVertex;
    int32_t vertexCount;
    int32_t instanceCount;
};
