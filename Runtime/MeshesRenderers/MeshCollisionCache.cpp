/*
 * Creates, holds and releases up to two collision meshes for one mesh by way of the physics
 * interface, which is fetched again in each call that needs it. CreateRequested fills empty slots,
 * the Adopt methods replace what a slot holds, and Release empties both. A null slot means that
 * nothing is held, so the code tests a slot before it creates or releases.
 */
#include "Runtime/MeshesRenderers/MeshCollisionCache.h"

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Modules/IPhysics.h"
#include "Runtime/MeshesRenderers/Mesh.h"

namespace
{
constexpr int32_t kConvexMeshUsage = 2;
constexpr int32_t kTriangleMeshUsage = 4;
}  // namespace

void MeshCollisionCache::Init()
{
    m_Reserved[0] = 0;
    m_Reserved[1] = 0;
    m_ConvexMesh = nullptr;
    m_TriangleMesh = nullptr;
    m_Dirty = 0;
}

void MeshCollisionCache::CreateRequested(Mesh& mesh)
{
    IPhysics* physics = GetPhysicsInterface();
    if (physics == nullptr)
        return;
    // The flags form a bit mask: 6 passes both tests below, while 2 asks for the convex mesh
    // alone.
    const int32_t usage = mesh.GetMeshUsageFlags();
    Matrix4x4f identity;
    identity.SetIdentity();
    if ((usage & kTriangleMeshUsage) != 0 && m_TriangleMesh == nullptr)
        m_TriangleMesh = physics->CreateCollisionMesh(mesh, false, identity, 0);
    if ((usage & kConvexMeshUsage) != 0 && m_ConvexMesh == nullptr)
        m_ConvexMesh = physics->CreateCollisionMesh(mesh, true, identity, 0);
}

void MeshCollisionCache::Release()
{
    IPhysics* physics = GetPhysicsInterface();
    if (physics == nullptr)
        return;
    if (m_TriangleMesh != nullptr)
    {
        // Each kind has its own release call. Clearing the slot afterwards keeps a second Release
        // from handing over the same pointer again.
        physics->ReleaseTriangleMesh(m_TriangleMesh);
        m_TriangleMesh = nullptr;
    }
    if (m_ConvexMesh != nullptr)
    {
        physics->ReleaseConvexMesh(m_ConvexMesh);
        m_ConvexMesh = nullptr;
    }
}

void MeshCollisionCache::MarkDirty()
{
    if (HasCollisionMesh())
        m_Dirty = 1;
}

void MeshCollisionCache::AdoptConvexMesh(CollisionMesh* mesh)
{
    IPhysics* physics = GetPhysicsInterface();
    // Adopting the mesh that is already held must not release it, or the slot would keep a
    // released pointer.
    if (m_ConvexMesh != nullptr && m_ConvexMesh != mesh && physics != nullptr)
        physics->ReleaseConvexMesh(m_ConvexMesh);
    m_ConvexMesh = mesh;
}

void MeshCollisionCache::AdoptTriangleMesh(CollisionMesh* mesh)
{
    IPhysics* physics = GetPhysicsInterface();
    if (m_TriangleMesh != nullptr && m_TriangleMesh != mesh && physics != nullptr)
        physics->ReleaseTriangleMesh(m_TriangleMesh);
    m_TriangleMesh = mesh;
}
