/*
 * Ties mesh data to Bullet and deletes meshes. A triangle mesh hands Bullet pointers into its own
 * vectors, a height field works out its height range once, and release ends an object's life
 * through PxDelete.
 */
#include "Platform/PhysX/PxMeshes.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysX/PxFoundation.h"

namespace physx
{
PxTriangleMesh::PxTriangleMesh(std::vector<PxVec3> vertices, std::vector<PxU32> triangles, std::vector<PxU32> remap)
    : m_Vertices(std::move(vertices)), m_Triangles(std::move(triangles)), m_Remap(std::move(remap))
{
    // Bullet keeps these raw pointers and copies nothing, so both vectors must hold their final
    // contents here and not change size later. Nine indices, for example, give three triangles
    // with a stride of 12 bytes.
    btIndexedMesh part;
    part.m_numTriangles = int(m_Triangles.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_Triangles.data());
    part.m_triangleIndexStride = int(3 * sizeof(PxU32));
    part.m_numVertices = int(m_Vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_Vertices.data());
    part.m_vertexStride = int(sizeof(PxVec3));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    m_Arrays = std::make_unique<btTriangleIndexVertexArray>();
    m_Arrays->addIndexedMesh(part, PHY_INTEGER);
    m_Shape = std::make_unique<btBvhTriangleMeshShape>(m_Arrays.get(), true);
}

// Defaulted here because the header only forward-declares the Bullet types that the unique
// pointers delete.
PxTriangleMesh::~PxTriangleMesh() = default;

void PxTriangleMesh::release()
{
    PxDelete(this);
}

void PxConvexMesh::release()
{
    PxDelete(this);
}

PxHeightField::PxHeightField(PxU32 rows, PxU32 columns, std::vector<float> heights)
    : m_Rows(rows), m_Columns(columns), m_Heights(std::move(heights))
{
    // For an empty range minmax_element returns end iterators, which must not be dereferenced;
    // m_Min and m_Max then stay 0.
    if (!m_Heights.empty())
    {
        auto [low, high] = std::minmax_element(m_Heights.begin(), m_Heights.end());
        m_Min = *low;
        m_Max = *high;
    }
}

PxHeightField::~PxHeightField() = default;

void PxHeightField::release()
{
    PxDelete(this);
}
}  // namespace physx
