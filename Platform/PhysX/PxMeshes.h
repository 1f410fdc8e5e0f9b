/*
 * Holds collision geometry that is fixed once constructed: triangle meshes, convex point sets and
 * height grids. The objects own their data in vectors moved in by the caller, and the accessors
 * hand out pointers or references into them, valid until release deletes the object. A triangle
 * mesh also owns the Bullet shape built over its vectors, while the sample and description structs
 * are plain input for making a height field.
 */
#pragma once

#include <memory>
#include <vector>

#include "Platform/PhysX/PxMath.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;
class btHeightfieldTerrainShape;

namespace physx
{
// A cooked triangle mesh: positions, 32-bit triangles and, per triangle, the index of the
// source triangle it came from.
class PxTriangleMesh
{
public:
    PxTriangleMesh(std::vector<PxVec3> vertices, std::vector<PxU32> triangles, std::vector<PxU32> remap);
    ~PxTriangleMesh();
    void release();
    PxU32 getNbVertices() const { return PxU32(m_Vertices.size()); }
    const PxVec3* getVertices() const { return m_Vertices.data(); }
    PxU32 getNbTriangles() const { return PxU32(m_Triangles.size() / 3); }
    // Three vertex indices per triangle, so the array holds 3 * getNbTriangles() entries.
    const PxU32* getTriangles() const { return m_Triangles.data(); }
    const PxU32* getTrianglesRemap() const { return m_Remap.data(); }

    btBvhTriangleMeshShape* bulletShape() const { return m_Shape.get(); }

private:
    std::vector<PxVec3> m_Vertices;
    std::vector<PxU32> m_Triangles;
    std::vector<PxU32> m_Remap;
    // Members are destroyed in reverse order: the shape goes before the array it reads, and the
    // array before the vectors it points into. Keep this declaration order.
    std::unique_ptr<btTriangleIndexVertexArray> m_Arrays;
    std::unique_ptr<btBvhTriangleMeshShape> m_Shape;
};

class PxConvexMesh
{
public:
    explicit PxConvexMesh(std::vector<PxVec3> vertices) : m_Vertices(std::move(vertices)) {}
    void release();
    PxU32 getNbVertices() const { return PxU32(m_Vertices.size()); }
    const PxVec3* getVertices() const { return m_Vertices.data(); }

private:
    std::vector<PxVec3> m_Vertices;
};

struct PxHeightFieldSample
{
    int16_t height = 0;
    PxU8 materialIndex0 = 0;
    PxU8 materialIndex1 = 0;
};

struct PxHeightFieldDesc
{
    PxU32 nbRows = 0;
    PxU32 nbColumns = 0;
    // Borrowed and read by byte offset, samplesStride bytes apart, so samples may sit inside
    // larger records.
    const PxHeightFieldSample* samples = nullptr;
    PxU32 samplesStride = sizeof(PxHeightFieldSample);
};

// Rows run along x, columns along z, one unit apart; heights as stored.
class PxHeightField
{
public:
    PxHeightField(PxU32 rows, PxU32 columns, std::vector<float> heights);
    ~PxHeightField();
    void release();
    PxU32 getNbRows() const { return m_Rows; }
    PxU32 getNbColumns() const { return m_Columns; }
    float minHeight() const { return m_Min; }
    float maxHeight() const { return m_Max; }
    const std::vector<float>& heights() const { return m_Heights; }

private:
    PxU32 m_Rows;
    PxU32 m_Columns;
    // Stored with x fastest: the height at a row and column is element column * m_Rows + row.
    std::vector<float> m_Heights;
    float m_Min = 0.0f;
    float m_Max = 0.0f;
};
}  // namespace physx
