#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/MeshesRenderers/MeshUserList.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ParticleSystems/Rendering/MeshParticleBatchPlan.h"

class Mesh;
class ParticleSystem;

enum ParticleRenderMode : uint16_t
{
    kParticleRenderBillboard = 0,
    kParticleRenderStretched = 1,
    kParticleRenderHorizontal = 2,
    kParticleRenderVertical = 3,
    kParticleRenderMesh = 4,
};

enum ParticleSortMode : uint16_t
{
    kParticleSortNone = 0,
    kParticleSortByDistance = 1,
    kParticleSortOldestInFront = 2,
    kParticleSortYoungestInFront = 3,
};

enum ParticleRenderAlignment : int32_t
{
    kParticleAlignView = 0,
    kParticleAlignWorld = 1,
    kParticleAlignLocal = 2,
};

// The render settings a geometry job copies as one block.
struct ParticleRendererSettings
{
    static constexpr int kMaxMeshes = 4;

    uint16_t renderMode = kParticleRenderBillboard;
    uint16_t sortMode = kParticleSortNone;
    float minParticleSize = 0.0f;
    float maxParticleSize = 0.5f;
    float cameraVelocityScale = 0.0f;
    float velocityScale = 0.0f;
    float lengthScale = 2.0f;
    float sortingFudge = 0.0f;
    float normalDirection = 1.0f;
    int32_t renderAlignment = kParticleAlignView;
    Vector3f pivot = Vector3f(0.0f, 0.0f, 0.0f);
    float largestMeshRadius = 0.0f;
    Mesh* cachedMeshes[kMaxMeshes] = {};

    // Stored values past the known ones draw as the first (billboard, unsorted, view).
    ParticleRenderMode RenderMode() const
    {
        return renderMode <= kParticleRenderMesh ? ParticleRenderMode(renderMode) : kParticleRenderBillboard;
    }
    ParticleSortMode SortMode() const
    {
        return sortMode <= kParticleSortYoungestInFront ? ParticleSortMode(sortMode) : kParticleSortNone;
    }
    ParticleRenderAlignment RenderAlignment() const
    {
        return renderAlignment >= kParticleAlignView && renderAlignment <= kParticleAlignLocal
                   ? ParticleRenderAlignment(renderAlignment)
                   : kParticleAlignView;
    }
};

// What the last geometry job made for this renderer, and for which view.
struct ParticleRendererGeometry
{
    DynamicVBOChunkHandle chunk;
    uint32_t vertexByteOffset = 0;
    uint32_t indexByteOffset = 0;
    uint32_t particleCount = 0;
    int32_t planMeshCount = 0;
    // The mesh plan's offsets and layout, without its mesh references.
    MeshParticleBatchPlan plan;
    Matrix4x4f simulationToWorld;
    Matrix4x4f worldToClip;
    uint32_t cullingMask = 0;
};

// The renderer (class 199, renderer type 8) that draws the particle system of its game object.
// It stays out of the renderer scene while the game object has no particle system, takes its
// bounds from the system, and keeps triangle lists of up to four particle meshes.
class ParticleSystemRenderer : public Renderer
{
    ORVEX_DECLARE_OBJECT_CLASS(ParticleSystemRenderer, Renderer, 199)
public:
    static constexpr int kMaxMeshes = ParticleRendererSettings::kMaxMeshes;

    ParticleSystemRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleSystemRenderer() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;

    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void UpdateTransformInfo() override;
    void UpdateLocalAABB() override;
    void UpdateSceneRegistration() override;
    void AddToScene() override;
    void Render(int32_t subsetIndex, const VertexInputBindings& bindings) override;
    void RenderBatch(const BatchHandOver& batch, const VertexInputBindings& bindings) override;
    bool CanBatch() const override { return true; }
    float GetSortingDistanceBias() const override { return m_Settings.sortingFudge; }

    // Rebuilds the mesh cache from the four mesh slots.
    void UpdateCachedMeshes();
    // "OnDidModifyMeshDelete": every cached slot of that mesh is cleared.
    void OnMeshDeleted(Mesh& mesh);
    // World-space bounds from the particle system after its update.
    void SetParticleBounds(const AABB& bounds);
    const AABB& GetParticleBounds() const { return m_ParticleBounds; }
    AABB GetLocalParticleBounds();

    ParticleRendererSettings& GetSettings() { return m_Settings; }
    const ParticleRendererSettings& GetSettings() const { return m_Settings; }
    void SetMesh(int slot, PPtr<Mesh> mesh)
    {
        if (slot >= 0 && slot < kMaxMeshes)
            m_Meshes[slot] = mesh;
    }
    Mesh* GetCachedMesh(int index) const { return m_Settings.cachedMeshes[index]; }
    const dynamic_array<uint16_t>& GetCachedIndices(int index) const { return m_CachedIndices[index]; }
    ParticleSystem* GetParticleSystem();
    ParticleRendererGeometry& GetGeometry() { return m_Geometry; }

private:
    void ClearCachedMesh(int index);
    void CacheMesh(int index, Mesh& mesh);

    ParticleRendererSettings m_Settings;
    PPtr<Mesh> m_Meshes[kMaxMeshes];
    MeshUserNode m_MeshUserNodes[kMaxMeshes];
    dynamic_array<uint16_t> m_CachedIndices[kMaxMeshes];
    AABB m_ParticleBounds = AABB::zero;
    ParticleRendererGeometry m_Geometry;
};
