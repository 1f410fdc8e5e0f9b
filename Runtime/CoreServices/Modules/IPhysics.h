#pragma once

#include <cstddef>

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

class Mesh;
struct Matrix4x4f;
// A collision mesh the physics module cooked: a convex or a triangle mesh, opaque to the core.
class CollisionMesh;

// What the core asks of the 3D physics module (PhysicsModule). The module adds the operations its
// callers use.
class IPhysics
{
public:
    virtual ~IPhysics() = default;

    // Cooks the mesh's geometry, transformed by `transform`, into a convex (`convex` true) or a
    // triangle collision mesh; null when cooking fails.
    virtual CollisionMesh* CookMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, int flags) = 0;
    // The collision mesh that cooked bytes describe; null when the physics module refuses them.
    virtual CollisionMesh* CreateMeshFromCookedData(bool convex, const void* bytes, size_t byteCount) = 0;
    virtual void ReleaseTriangleMesh(CollisionMesh* mesh) = 0;
    virtual void ReleaseConvexMesh(CollisionMesh* mesh) = 0;
};
