/*
 * Connects a particle system to the renderer scene: it stores the render settings, keeps a cache
 * of drawable meshes, passes on visibility and bounds, and hands single or batched renderers to
 * DrawParticleRenderers. The particle bounds arrive in world space through SetParticleBounds, and
 * the local box is derived from them. The mesh cache is built from the serialized slots after
 * loading and loses entries when a mesh is deleted. Most entry points look up the particle system
 * on the game object anew and cope with its absence.
 */
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Support/TriangleStrip.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ParticleSystems/Rendering/ParticleGeometryJobs.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/RendererScene/DrawBatcher.h"
#include "Runtime/RendererScene/RenderingCameraSeam.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr uint32_t kPivotMetaFlags = 0x200000;
// Names under which the four mesh slots are stored. The first has no number, so the names can't be
// formed from the slot index alone.
const char* const kMeshFieldNames[ParticleSystemRenderer::kMaxMeshes] = {"m_Mesh", "m_Mesh1", "m_Mesh2", "m_Mesh3"};

// Registered for this class id only, which makes the static_cast of the receiver valid. A message
// object that is not a mesh is ignored.
void HandleParticleRendererMeshDeleted(Object* receiver, int, MessageData& data)
{
    if (auto* mesh = dynamic_cast<Mesh*>(data.Get<Object*>()))
        static_cast<ParticleSystemRenderer*>(receiver)->OnMeshDeleted(*mesh);
}

// The sub-mesh's indices as a triangle list: strips are unrolled, other topologies give none.
void CopyTriangleList(const Mesh& mesh, dynamic_array<uint16_t>& out)
{
    // Cleared before any return, so a mesh without index data or with another topology leaves an
    // empty list and not the previous mesh's triangles.
    out.clear();
    // Reading sub-mesh 0 alone is enough, because UpdateCachedMeshes admits only meshes with
    // exactly one.
    const SubMesh& subMesh = mesh.GetSubMesh(0);
    const uint16_t* indices = mesh.GetSubMeshIndexData(0);
    if (indices == nullptr)
        return;
    // The strip helpers take a signed count, so the unsigned index count is capped before the
    // conversion.
    const int32_t count = int32_t(std::min<uint32_t>(subMesh.indexCount, INT32_MAX));
    if (subMesh.topology == kPrimitiveTriangles)
    {
        out.resize(size_t(count));
        std::copy(indices, indices + count, out.data());
    }
    else if (subMesh.topology == kPrimitiveTriangleStrip)
    {
        // The triangles are counted first because the unrolling writes into a buffer that must
        // already have room for three indices each.
        out.resize(size_t(CountTrianglesInStrip(indices, count)) * 3);
        StripToTriangles16(indices, count, out.data());
    }
}
}  // namespace

// Serves reading and writing alike. The mesh cache and the largest radius are not stored, since
// AfterLoad derives them from the mesh slots. Modes are stored raw; the accessors in the settings
// map unknown values to defaults.
template <class TransferFunction>
void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Settings.renderMode, "m_RenderMode");
    transfer.Transfer(m_Settings.sortMode, "m_SortMode");
    transfer.Transfer(m_Settings.minParticleSize, "m_MinParticleSize");
    transfer.Transfer(m_Settings.maxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_Settings.cameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_Settings.velocityScale, "m_VelocityScale");
    transfer.Transfer(m_Settings.lengthScale, "m_LengthScale");
    transfer.Transfer(m_Settings.sortingFudge, "m_SortingFudge");
    transfer.Transfer(m_Settings.normalDirection, "m_NormalDirection");
    transfer.Transfer(m_Settings.renderAlignment, "m_RenderAlignment");
    transfer.Transfer(m_Settings.pivot, "m_Pivot", kPivotMetaFlags);
    for (int i = 0; i < kMaxMeshes; ++i)
        transfer.Transfer(m_Meshes[i], kMeshFieldNames[i]);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(ParticleSystemRenderer)

ParticleSystemRenderer::ParticleSystemRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererParticleSystem, label, mode),
      m_MeshUserNodes{MeshUserNode(this), MeshUserNode(this), MeshUserNode(this), MeshUserNode(this)},
      m_CachedIndices{dynamic_array<uint16_t>(kMemDynamicArray), dynamic_array<uint16_t>(kMemDynamicArray),
                      dynamic_array<uint16_t>(kMemDynamicArray), dynamic_array<uint16_t>(kMemDynamicArray)}
{
}

ParticleSystemRenderer::~ParticleSystemRenderer() = default;

void ParticleSystemRenderer::InitializeClass()
{
    RegisterMessageCallback(kClassID, kOnDidModifyMeshDelete, &HandleParticleRendererMeshDeleted,
                            kOnDidModifyMeshDelete.parameterClassID);
}

// The nodes were built with a pointer to this renderer, so they leave the meshes' user lists
// before the renderer goes away.
void ParticleSystemRenderer::CleanupBeforeDestroy()
{
    for (MeshUserNode& node : m_MeshUserNodes)
        node.Unlink();
    Renderer::CleanupBeforeDestroy();
}

// The slots hold their loaded references only now, so the cache is built here and not during the
// transfer.
void ParticleSystemRenderer::AfterLoad(int mode)
{
    Renderer::AfterLoad(mode);
    UpdateCachedMeshes();
}

// The minimum is settled first because the maximum is held against it: 0.2 and 0.1 become 0.2 and
// 0.2. The comparisons are written so that a NaN size fails them and takes the lower limit. The
// normal direction needs its own NaN test, because a NaN would pass through both the comparison
// and std::min.
void ParticleSystemRenderer::CheckConsistency()
{
    Renderer::CheckConsistency();
    ParticleRendererSettings& s = m_Settings;
    s.minParticleSize = s.minParticleSize > 0.0f ? s.minParticleSize : 0.0f;
    s.maxParticleSize = s.maxParticleSize > s.minParticleSize ? s.maxParticleSize : s.minParticleSize;
    if (std::isnan(s.normalDirection))
        s.normalDirection = 1.0f;
    else
        s.normalDirection = s.normalDirection < 0.0f ? 0.0f : std::min(s.normalDirection, 1.0f);
}

void ParticleSystemRenderer::Reset()
{
    Renderer::Reset();
    for (int i = 0; i < kMaxMeshes; ++i)
    {
        // Has to run before the settings are replaced below: that assignment nulls the cached
        // pointers but would leave the user nodes linked and the index lists filled.
        ClearCachedMesh(i);
        m_Meshes[i] = PPtr<Mesh>();
    }
    m_Settings = ParticleRendererSettings();
    m_ParticleBounds = AABB::zero;
}

// Looks the system up on every call and returns null without a game object or a system. The search
// by exact class id is what makes the static_cast valid.
ParticleSystem* ParticleSystemRenderer::GetParticleSystem()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return nullptr;
    return static_cast<ParticleSystem*>(gameObject->FindComponentByExactClassID(ParticleSystem::kClassID));
}

void ParticleSystemRenderer::RendererBecameVisible()
{
    Renderer::RendererBecameVisible();
    if (ParticleSystem* system = GetParticleSystem())
        system->BecameVisible();
}

void ParticleSystemRenderer::RendererBecameInvisible()
{
    Renderer::RendererBecameInvisible();
    // Only a system whose renderer the cameras cull may stop while unseen.
    if (ParticleSystem* system = GetParticleSystem(); system != nullptr && IsInScene())
        system->BecameInvisible();
}

// Converts the world-space particle box into the space of the game object's transform. The result
// encloses the transformed corners, so under rotation it can be larger than the particles need.
// Without a transform the world box is returned unchanged.
AABB ParticleSystemRenderer::GetLocalParticleBounds()
{
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    if (transform == nullptr)
        return m_ParticleBounds;
    AABB local;
    TransformAABBByCorners(m_ParticleBounds, transform->GetWorldToLocalMatrix(), local);
    return local;
}

void ParticleSystemRenderer::UpdateLocalAABB()
{
    m_TransformInfo.localAABB = GetLocalParticleBounds();
}

// The bounds flow from world to local here: the world box is taken straight from the particle
// bounds on every call, whatever the dirty flags say, and never computed from the local box and
// the matrix.
void ParticleSystemRenderer::UpdateTransformInfo()
{
    Transform* transform = GetRenderTransform();
    if (m_TransformDirty != 0)
    {
        if (transform != nullptr)
            m_TransformInfo.transformType = transform->GetLocalToWorldMatrix(m_TransformInfo.worldMatrix);
        else
            m_TransformInfo.worldMatrix.SetIdentity(), m_TransformInfo.transformType = 0;
    }
    if (m_BoundsDirty != 0)
        UpdateLocalAABB();
    m_TransformInfo.worldAABB = m_ParticleBounds;
}

// Takes the renderer out of the scene when its system has disappeared, the counterpart of the
// check in AddToScene that keeps it from entering.
void ParticleSystemRenderer::UpdateSceneRegistration()
{
    if (GetParticleSystem() == nullptr)
    {
        RemoveFromScene();
        return;
    }
    Renderer::UpdateSceneRegistration();
}

void ParticleSystemRenderer::AddToScene()
{
    // Without a system there is nothing to draw: the cameras never see this renderer.
    if (GetParticleSystem() == nullptr)
        return;
    Renderer::AddToScene();
}

// Draws this renderer as a batch of one; the subset index is not used. The per-type callback runs
// before the draw and only while a camera is rendering.
void ParticleSystemRenderer::Render(int32_t, const VertexInputBindings& bindings)
{
    BaseRenderer* self = this;
    if (Camera* camera = GetCurrentRenderingCamera())
        GetGlobalCallbacks().rendererType[kRendererParticleSystem].Invoke(&self, size_t(1), *camera);
    DrawParticleRenderers(&self, 1, bindings);
}

// Collects the batch into a dense array, leaving out entries without a renderer, so the array may
// be shorter than the batch count.
void ParticleSystemRenderer::RenderBatch(const BatchHandOver& batch, const VertexInputBindings& bindings)
{
    dynamic_array<BaseRenderer*> renderers(kMemTempAlloc);
    renderers.reserve(batch.count);
    for (uint32_t i = 0; i < batch.count; ++i)
        if (batch.first[i].renderer != nullptr)
            renderers.push_back(batch.first[i].renderer);
    DrawParticleRenderers(renderers.data(), renderers.size(), bindings);
}

void ParticleSystemRenderer::SetParticleBounds(const AABB& bounds)
{
    m_ParticleBounds = bounds;
    SetDirty();
}

// Resets the pointer, the user node and the index list of one entry together, as they describe the
// same mesh. The serialized slot and the largest radius stay as they are.
void ParticleSystemRenderer::ClearCachedMesh(int index)
{
    m_Settings.cachedMeshes[index] = nullptr;
    m_MeshUserNodes[index].Unlink();
    m_CachedIndices[index].clear();
}

void ParticleSystemRenderer::CacheMesh(int index, Mesh& mesh)
{
    m_Settings.cachedMeshes[index] = &mesh;
    CopyTriangleList(mesh, m_CachedIndices[index]);
    // One mesh may fill several entries, but only the first registers as its user. With A, A, B
    // the nodes of entries 0 and 2 are linked. The search looks at lower indices only, so entries
    // have to be filled in ascending order.
    bool alreadyUser = false;
    for (int i = 0; i < index; ++i)
        alreadyUser |= m_Settings.cachedMeshes[i] == &mesh;
    if (!alreadyUser)
        mesh.AddUser(m_MeshUserNodes[index]);
    m_Settings.largestMeshRadius = std::max(m_Settings.largestMeshRadius, Magnitude(mesh.GetLocalAABB().m_Extent));
}

// Packs the usable meshes to the front: slots empty, A, a mesh with two sub-meshes, B give the
// cache A, B. A cache index is therefore not a slot index. Everything is cleared first, so that
// old nodes are unlinked and the radius, which CacheMesh only ever raises, starts from zero.
void ParticleSystemRenderer::UpdateCachedMeshes()
{
    m_Settings.largestMeshRadius = 0.0f;
    for (int i = 0; i < kMaxMeshes; ++i)
        ClearCachedMesh(i);
    int usable = 0;
    for (int slot = 0; slot < kMaxMeshes; ++slot)
    {
        Mesh* mesh = m_Meshes[slot];
        if (mesh == nullptr || mesh->GetSubMeshCount() != 1)
            continue;
        CacheMesh(usable++, *mesh);
    }
}

// Checks every entry because only the first of several equal ones is registered with the mesh. The
// rest are not packed again: deleting A from A, B, A leaves null, B, null until the next rebuild.
void ParticleSystemRenderer::OnMeshDeleted(Mesh& mesh)
{
    for (int i = 0; i < kMaxMeshes; ++i)
        if (m_Settings.cachedMeshes[i] == &mesh)
            ClearCachedMesh(i);
}
