#pragma once

#include <cstdint>

#include "Runtime/MeshesRenderers/PackedBitVector.h"

class Mesh;

// Bit counts of one compression level: positions, normals and tangents, texture coordinates
// (which also grow with their range) and colours.
struct MeshCompressionSettings
{
    int32_t positionBits;
    int32_t normalBits;
    int32_t uvBits;
    int32_t colorBits;
};

// Levels 0 (none, never packed with) to 3; levels above 3 get the row of level 3, the most
// compressed, so that a mesh never silently loses its compressed geometry.
const MeshCompressionSettings& GetMeshCompressionSettings(uint32_t level);

// The stored geometry of a mesh whose "m_MeshCompression" is 1 to 3: positions, texture
// coordinates, normal and tangent x and y with their z (and w) signs, colours, skin weights in
// 31sts with their bone indices, and the 16-bit triangle indices, each a packed vector.
// "m_UVInfo" holds, in bits 4i .. 4i + 3, texture-coordinate set i: bit 2 presence, bits 0-1
// its dimension minus 1 (0 for data stored before the field existed).
//
// Decompress replaces the mesh's indices, vertex data and skin; a record that does not hold
// what it claims (see IsValid) logs "Corrupt compressed mesh" and changes nothing.
class CompressedMesh
{
public:
    CompressedMesh();

    void Compress(const Mesh& mesh, const MeshCompressionSettings& settings);
    // True when the record was decoded into the mesh.
    bool Decompress(Mesh& mesh) const;
    // The consistency of the counts (positions in threes; normals, tangents and colours with
    // their signs, per vertex) and, beyond it, everything decoding relies on: every vector holds
    // its items' bits, at most 65535 vertices, enough texture coordinates, a skin list that
    // covers every vertex exactly, and triangle indices below the vertex count.
    bool IsValid() const;

    static const char* GetTypeString() { return "CompressedMesh"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    PackedFloatVector m_Vertices;
    PackedFloatVector m_UV;
    PackedFloatVector m_Normals;
    PackedIntVector m_NormalSigns;
    PackedFloatVector m_Tangents;
    PackedIntVector m_TangentSigns;
    PackedFloatVector m_FloatColors;
    PackedIntVector m_Weights;
    PackedIntVector m_BoneIndices;
    PackedIntVector m_Triangles;
    uint32_t m_UVInfo = 0;

private:
    uint32_t GetVertexCount() const { return m_Vertices.m_NumItems / 3; }
    // The texture-coordinate sets decoding makes: a channel mask over sets 0-3 and each
    // set's dimension.
    uint32_t GetUvSets(uint8_t* dimensions) const;
    bool CountsAreConsistent() const;
    bool SkinCoversVertices(uint32_t vertexCount) const;
    bool TrianglesAreInRange(uint32_t vertexCount) const;
};
