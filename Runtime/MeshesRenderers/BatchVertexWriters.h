#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"

class VertexData;
struct SpriteVertex;

// Writers of already transformed vertices into batch buffers, so that many small meshes and
// sprites draw with one draw call and an identity world matrix.

// The channels a sprite draw writes for a pass that reads `passChannels`: position, colour and
// the first texture coordinate always; the normal when the pass reads it; the tangent only
// together with the normal, since the sprite layouts have no tangent without a normal and the
// declared stride must match what the writer fills.
uint32_t SpriteChannelMask(uint32_t passChannels);
// Bytes of one written sprite vertex: 24 plain, 36 with a normal, 52 with normal and tangent.
uint32_t SpriteVertexStride(bool withNormal, bool withTangent);
uint32_t SpriteVertexStrideForMask(uint32_t channelMask);

// One output vertex per source vertex: position M x p, the normal (the negated third column of
// M, the same for every vertex), the colour, the texture coordinate and the tangent (the first
// column of M, w -1). The tangent is written only with the normal. Returns the end of what was
// written.
uint8_t* WriteSpriteVertices(void* out, const Matrix4x4f& matrix, uint32_t count, const SpriteVertex* source,
                             ColorRGBA32 color, bool withNormal, bool withTangent);

// A mesh's vertices [firstVertex, firstVertex + vertexCount) transformed by `matrix` into
// packed vertices at `destination`: position, the normal when the mask has it (bit 1), the
// channels 2-6 of the mask copied unchanged as one block, the tangent (bit 7), plus what the
// fill-in flags add (TransformVertices.h). Channels the mask names and the data lacks are not
// read. Returns the number of vertices written: 0 when the range is not inside the data, or
// the normal, tangent or copied block do not lie where one transform can read them (the
// normal and tangent in the positions' stream, the block in one stream). The transform's fast
// kernels may write up to 16 bytes past the last vertex: the destination must have that room.
uint32_t TransformBatchVertices(void* destination, const Matrix4x4f& matrix, const VertexData& vertices,
                                uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask,
                                uint32_t channelFlags);
