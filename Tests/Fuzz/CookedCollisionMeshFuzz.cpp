// Links: PhysicsIntegration PhysX MeshesRenderers SceneGraph ObjectModel CoreServices
// Cooked collision-mesh bytes as mesh files carry them: read back as a triangle mesh and as a
// convex mesh; a mesh that comes back is hit by a ray and released. The input is the bytes.
#include <cstdint>

#include "Platform/PhysX/PxGeometryQuery.h"
#include "Platform/PhysX/PxMeshes.h"
#include "Runtime/PhysicsIntegration/CollisionMeshData.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
bool StartOnce()
{
    StartQuietRuntimeForFuzzing();
    InitPhysicsSystem();
    return true;
}

template <class Geometry, class Mesh>
void HitAndRelease(Mesh* mesh)
{
    if (mesh == nullptr)
        return;
    physx::PxRaycastHit hit;
    physx::PxGeometryQuery::raycast(physx::PxVec3(-10.0f, 0.1f, 0.2f), physx::PxVec3(1.0f, 0.0f, 0.0f), Geometry(mesh),
                                    physx::PxTransform(), 100.0f, physx::PxHitFlag::eDEFAULT, 1, &hit);
    mesh->release();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = StartOnce();
    (void)started;
    HitAndRelease<physx::PxTriangleMeshGeometry>(
        reinterpret_cast<physx::PxTriangleMesh*>(CreateCollisionMeshFromData(false, data, size)));
    HitAndRelease<physx::PxConvexMeshGeometry>(
        reinterpret_cast<physx::PxConvexMesh*>(CreateCollisionMeshFromData(true, data, size)));
    return 0;
}
