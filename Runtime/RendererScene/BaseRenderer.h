#pragma once

#include <cstdint>

#include "Runtime/RendererScene/SceneNode.h"
#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/ObjectModel/PPtr.h"

class Material;
class ShaderPropertySheet;
class Transform;
struct VertexInputBindings;
class RenderNodeQueue;
struct BatchHandOver;

// Renderer type codes that culling and the render loops tell renderers apart by.
enum RendererType : uint8_t
{
    kRendererMesh = 1,
    kRendererSprite = 4,
    kRendererTrail = 6,
    kRendererLine = 7,
    kRendererParticleSystem = 8,
    kRendererIntermediate = 10,
};
constexpr int kRendererTypeCount = 11;

// Where a renderer is and how big, in world space; rebuilt by UpdateTransformInfo when stale.
struct TransformInfo
{
    Matrix4x4f worldMatrix;
    AABB worldAABB;
    AABB localAABB;
    int32_t transformType = 0;
};

// What culling and the render loops see of anything drawable, be it a Renderer component or a
// one-frame intermediate renderer. Loops never draw a renderer directly: AddAsRenderNode copies
// what drawing needs into a RenderNodeQueue, which may then be sorted and drawn elsewhere.
class BaseRenderer
{
public:
    explicit BaseRenderer(uint8_t rendererType);
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;
    virtual ~BaseRenderer();

    // Draws one material slot's geometry; the pass is already applied.
    virtual void Render(int32_t subsetIndex, const VertexInputBindings& bindings) = 0;
    // Draws a run of the draw batcher whose entries are all renderers of this one's kind; this
    // renderer is the first entry's. By default each entry is drawn alone.
    virtual void RenderBatch(const BatchHandOver& batch, const VertexInputBindings& bindings);
    // Appends this renderer's node to the queue; returns its index there.
    virtual int32_t AddAsRenderNode(RenderNodeQueue& queue, int32_t listIndex, int32_t nodeIndex, int32_t tagID);
    virtual bool CanBatch() const { return false; }
    virtual void BecameVisible() { m_IsVisible = 1; }
    virtual void BecameInvisible() { m_IsVisible = 0; }
    virtual int32_t GetLayer() const = 0;
    // Subtracted from the sorting distance.
    virtual float GetSortingDistanceBias() const { return 0.0f; }
    virtual int32_t GetMaterialCount() const = 0;
    virtual PPtr<Material> GetMaterial(int32_t index) const = 0;
    virtual int32_t GetSubsetIndex(int32_t index) const { return index; }
    // Values handed to the render loops' draw records: two geometry keys and a sort value.
    virtual uint32_t GetFirstGeometryKey() const { return 0; }
    virtual uint32_t GetSecondGeometryKey() const { return 0; }
    virtual uint16_t GetDrawRecordSortValue() const { return 0; }
    virtual void UpdateTransformInfo() = 0;
    // Renderers kept in the RendererScene store the handle the table gives them.
    virtual void SetSceneHandle(SceneHandle handle) { (void)handle; }

    // Bounds, refreshed first when the transform or the bounds were marked stale.
    const AABB& GetWorldAABB();
    const AABB& GetLocalAABB();
    void GetWorldAABB(AABB& out) { out = GetWorldAABB(); }
    void GetLocalAABB(AABB& out) { out = GetLocalAABB(); }
    const TransformInfo& GetTransformInfo();
    const TransformInfo& PeekTransformInfo() const { return m_TransformInfo; }

    uint8_t GetRendererType() const { return m_RendererType; }
    bool IsVisible() const { return m_IsVisible != 0; }
    uint8_t GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(uint8_t mode) { m_CastShadows = mode; }
    bool GetReceiveShadows() const { return m_ReceiveShadows != 0; }
    void SetReceiveShadows(bool receive) { m_ReceiveShadows = receive ? 1 : 0; }
    uint32_t GetReflectionProbeUsage() const { return m_ReflectionProbeUsage; }
    uint16_t GetLightmapIndex() const { return m_LightmapIndex; }
    uint16_t GetRealtimeLightmapIndex() const { return m_RealtimeLightmapIndex; }
    void SetLightmapIndex(uint16_t index) { m_LightmapIndex = index; }
    void SetRealtimeLightmapIndex(uint16_t index) { m_RealtimeLightmapIndex = index; }
    // Both indices as one word, the static one in the low half.
    uint32_t GetLightmapIndices() const { return uint32_t(m_LightmapIndex) | (uint32_t(m_RealtimeLightmapIndex) << 16); }
    const Vector4f& GetLightmapST() const { return m_LightmapST; }
    const Vector4f& GetRealtimeLightmapST() const { return m_RealtimeLightmapST; }
    void SetLightmapST(const Vector4f& st) { m_LightmapST = st; }
    void SetRealtimeLightmapST(const Vector4f& st) { m_RealtimeLightmapST = st; }
    uint32_t GetSortingKey() const { return m_SortingKey; }
    uint32_t GetUseLightProbes() const { return m_UseLightProbes; }
    PPtr<Transform> GetProbeAnchor() const { return m_ProbeAnchor; }
    void SetProbeAnchor(PPtr<Transform> anchor) { m_ProbeAnchor = anchor; }
    ShaderPropertySheet* GetCustomProperties() const { return m_CustomProperties; }
    bool IsTransformDirty() const { return m_TransformDirty != 0; }
    bool IsBoundsDirty() const { return m_BoundsDirty != 0; }

protected:
    void RefreshTransformInfoIfStale();

    Vector4f m_LightmapST;
    Vector4f m_RealtimeLightmapST;
    uint16_t m_LightmapIndex;
    uint16_t m_RealtimeLightmapIndex;
    uint8_t m_RendererType;
    uint8_t m_CastShadows;          // 2: two-sided shadow casting
    uint8_t m_ReceiveShadows;
    uint8_t m_IsVisible;
    uint32_t m_ReflectionProbeUsage;
    uint8_t m_TransformDirty;
    uint8_t m_BoundsDirty;
    TransformInfo m_TransformInfo;
    ShaderPropertySheet* m_CustomProperties;  // one reference held, or null
    uint32_t m_SortingKey;          // (layer value + 32768) << 16 | (order + 32768)
    uint32_t m_UseLightProbes;
    PPtr<Transform> m_ProbeAnchor;
};

// The sort key of a sorting-layer value and an order; both halves are biased by 32768 so that
// unsigned comparison orders by layer value, then by order, negative values included.
inline uint32_t ComputeSortingKey(int16_t layerValue, int16_t order)
{
    return (uint32_t(uint16_t(int32_t(layerValue) + 32768)) << 16) | uint32_t(uint16_t(int32_t(order) + 32768));
}

// The box that contains `local` placed by `matrix`: the centre transformed, the extent through
// the matrix's absolute values.
AABB TransformBoundsByMatrix(const AABB& local, const Matrix4x4f& matrix);

// Looks up the reflection probe of an anchor's game object: true with the probe's data and slot
// when it has an enabled probe with a valid slot. Null until reflection probes exist.
using ReflectionProbeAnchorQuery = bool (*)(Transform& anchor, int64_t& probeData, int32_t& probeIndex);
void SetReflectionProbeAnchorQuery(ReflectionProbeAnchorQuery query);
