#pragma once

#include <cstdint>

class VertexBuffer;

// One vertex stream of a draw: the buffer, the bytes per vertex and the byte offset of the
// first vertex.
struct VertexStreamSource
{
    VertexBuffer* buffer;
    uint32_t stride;
    uint32_t offset;
};

constexpr int kMaxVertexStreams = 4;

// One range of a buffer draw: indexCount 16-bit indices from byte firstByte of the index
// buffer when the draw has an index buffer, otherwise vertexCount vertices from firstVertex.
// vertexCount is also the number of vertices the range reads (the size of the default streams
// for channels a mesh lacks). An instance count of 0 or 1 draws one instance.
struct DrawBuffersRange
{
    int32_t topology;
    uint32_t firstByte;
    uint32_t indexCount;
    int32_t baseVertex;
    uint32_t firstVertex;
    uint32_t vertexCount;
    uint32_t instanceCount;
};
static_assert(sizeof(DrawBuffersRange) == 28, "draw ranges are 28-byte records");

// How many primitives a range of `count` indices (or vertices, when not indexed) draws: a quad
// counts as one primitive here.
inline uint32_t CountRangePrimitives(int32_t topology, uint32_t count)
{
    switch (topology)
    {
        case 0:  // triangles
            return count / 3;
        case 1:  // triangle strip
            return count >= 2 ? count - 2 : 0;
        case 2:  // quads
            return count / 4;
        case 3:  // lines
            return count / 2;
        case 4:  // line strip
            return count >= 1 ? count - 1 : 0;
        case 5:  // points
            return count;
        default:
            return 0;
    }
}
