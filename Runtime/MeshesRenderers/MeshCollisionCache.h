#pragma once

#include <cstdint>

class CollisionMesh;
class Mesh;

// The collision meshes the physics module cooked from one mesh: a triangle mesh and a convex
// mesh, made on demand from the mesh's usage flags, released with the mesh, and marked dirty
// when the mesh's geometry changes while either exists. Without a physics module it cooks and
// releases nothing.
class MeshCollisionCache
{
public:
    MeshCollisionCache() { Init(); }

    void Init();
    // Cooks what the mesh's usage flags ask for and does not exist yet: the triangle mesh (flag
    // value 4) first, then the convex mesh (flag value 2). A failed cook stays null and is tried
    // again on the next call.
    void CreateRequested(Mesh& mesh);
    void Release();
    void MarkDirty();
    // Takes a collision mesh the physics module made from baked bytes, releasing the one of that
    // kind it held before.
    void AdoptConvexMesh(CollisionMesh* mesh);
    void AdoptTriangleMesh(CollisionMesh* mesh);

    bool HasCollisionMesh() const { return m_ConvexMesh != nullptr || m_TriangleMesh != nullptr; }
    CollisionMesh* GetConvexMesh() const { return m_ConvexMesh; }
    CollisionMesh* GetTriangleMesh() const { return m_TriangleMesh; }
    bool IsDirty() const { return m_Dirty != 0; }

private:
    uint32_t m_Reserved[2];
    CollisionMesh* m_ConvexMesh;
    CollisionMesh* m_TriangleMesh;
    uint8_t m_Dirty;
};
