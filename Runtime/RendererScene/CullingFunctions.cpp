/*
 * Narrows scene nodes down to the indices a camera or a shadow pass keeps, by layer, LOD, planes,
 * distance and shadow casting. The range functions append passing indices behind those already in
 * the array; the others compact an index list in place. Both return the new count, so one pass can
 * feed the next. Nodes and boxes are parallel arrays read with the same index.
 */
#include "Runtime/RendererScene/CullingFunctions.h"

#include <cmath>

#include "Runtime/RendererScene/BaseRenderer.h"
#include "Runtime/RendererScene/DeviceMatrixScope.h"
#include "Runtime/RendererScene/ShadowCullData.h"

namespace
{
constexpr uint16_t kLightmapIndexNone = 0xFFFF;
// Both values mean that a renderer has no lightmap; IsShadowCaster has to test for each.
constexpr uint16_t kLightmapIndexNoneAlternative = 0xFFFE;

bool BoxOutsidePlane(const AABB& box, const Plane& plane)
{
    const Vector3f& n = plane.m_Normal;
    // Measures the box corner farthest along the normal, so a box is outside only when all of it
    // lies behind the plane. With normal (1, 0, 0), distance 0 and centre x at -3, an extent of 2
    // gives -1 and is outside, while 4 gives 1 and is kept. A box that just touches, at 0, is
    // kept.
    const float d = plane.m_Distance + n.x * box.m_Center.x + n.y * box.m_Center.y + n.z * box.m_Center.z +
                    std::fabs(n.x) * box.m_Extent.x + std::fabs(n.y) * box.m_Extent.y + std::fabs(n.z) * box.m_Extent.z;
    return d < 0.0f;
}

float SqrDistance(const Vector3f& a, const Vector3f& b)
{
    const Vector3f d = a - b;
    return Dot(d, d);
}
}  // namespace

void SceneCullingParameters::SetCullingPlanes(const Plane* planes, int count)
{
    // Planes beyond the array's capacity are dropped, which can only let more boxes through.
    planeCount = count < kMaxCullingPlaneCount ? count : kMaxCullingPlaneCount;
    for (int i = 0; i < planeCount; ++i)
        cullingPlanes[i] = planes[i];
    // The box tests read simdPlanes while the planar layer test reads cullingPlanes, so both must
    // be filled together. Writing to cullingPlanes alone would leave the box tests on the old
    // planes.
    simdPlaneCount = PrepareOptimizedPlanes(cullingPlanes, planeCount, simdPlanes);
}

// The planes come out in the space the matrix maps from: a view-projection gives world planes, and
// the same matrix times a world matrix gives planes in the renderer's local space.
void ExtractClipPlanes(const Matrix4x4f& clip, Plane planes[6])
{
    Vector4f raw[6];
    ExtractFrustumPlanes(clip, raw);
    for (int i = 0; i < 6; ++i)
        planes[i] = Plane(raw[i].x, raw[i].y, raw[i].z, raw[i].w);
}

bool NodePassesLayerAndLOD(const SceneNode& node, const SceneCullingParameters& parameters)
{
    // Layer 5 tests bit 32 of the mask; the `& 31u` keeps the shift within the word.
    if ((parameters.cullingMask & (1u << (node.layer & 31u))) == 0 || node.renderer == nullptr || node.removalPending)
        return false;
    // A node without a LOD mask takes no part in LOD selection and passes on its layer alone.
    if (node.lodMask == 0)
        return true;
    // A node whose LOD manager or group is unknown to this camera is treated like a zero mask.
    if (parameters.lodData == nullptr || node.lodDataIndex >= parameters.lodDataCount)
        return false;
    const CameraLODData& lod = parameters.lodData[node.lodDataIndex];
    if (lod.masks == nullptr || node.lodGroupIndex >= lod.count)
        return false;
    // One shared bit is enough: node mask 2 passes against a camera mask of 3 and fails against 4.
    // Only the low eight bits of the node's mask count.
    return (lod.masks[node.lodGroupIndex] & uint8_t(node.lodMask & 0xffu)) != 0;
}

int32_t CullNodeRangeByLayerAndLOD(const SceneCullingParameters& parameters, const SceneNode* nodes, int32_t first,
                                   int32_t end, int32_t* indices, int32_t count)
{
    // Writing starts at `count`, so the array needs room for that many entries plus the whole
    // range.
    for (int32_t i = first; i < end; ++i)
        if (NodePassesLayerAndLOD(nodes[i], parameters))
            indices[count++] = i;
    return count;
}

bool AABBOutsidePlanes(const AABB& box, const SceneCullingParameters& parameters)
{
    return !IntersectAABBOptimizedPlanes(box, parameters.simdPlanes, parameters.simdPlaneCount);
}

int32_t CullRangeByPlanes(const SceneCullingParameters& parameters, const AABB* boxes, int32_t first, int32_t end,
                          int32_t* indices, int32_t count)
{
    for (int32_t i = first; i < end; ++i)
        if (!AABBOutsidePlanes(boxes[i], parameters))
            indices[count++] = i;
    return count;
}

int32_t CullIndicesByPlanes(const SceneCullingParameters& parameters, const AABB* boxes, int32_t* indices,
                            int32_t count)
{
    // The write position never overtakes the read position, so the list can be compacted in place
    // with its order kept. If box 7 is outside, {4, 7, 9} becomes {4, 9} and 2 is returned.
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        if (!AABBOutsidePlanes(boxes[indices[i]], parameters))
            indices[kept++] = indices[i];
    return kept;
}

bool NodePassesLayerDistance(const SceneNode& node, const AABB& box, const SceneCullingParameters& parameters)
{
    const float distance = parameters.layerFarDistances[node.layer & 31u];
    // Zero means no limit in this mode. Only the box centre is measured, and squares are compared
    // to avoid a root: a centre offset of (6, 8, 0) gives 100 and just passes a distance of 10.
    if (parameters.layerCullMode == kLayerCullSpherical)
        return distance == 0.0f || SqrDistance(parameters.lodReferencePosition, box.m_Center) <= distance * distance;
    // Here the layer's value is used as the distance term of a plane with the far plane's normal,
    // not as a length from the eye. The far plane must have been set beforehand.
    if (parameters.layerCullMode == kLayerCullPlanar)
        return !BoxOutsidePlane(box, Plane(parameters.cullingPlanes[kPlaneFar].m_Normal, distance));
    return true;
}

int32_t CullIndicesByLayerDistance(const SceneCullingParameters& parameters, const SceneNode* nodes,
                                   const AABB* boxes, int32_t* indices, int32_t count)
{
    // In other modes every node would pass, so the list is returned untouched.
    if (parameters.layerCullMode != kLayerCullPlanar && parameters.layerCullMode != kLayerCullSpherical)
        return count;
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        if (NodePassesLayerDistance(nodes[indices[i]], boxes[indices[i]], parameters))
            indices[kept++] = indices[i];
    return kept;
}

int32_t CullIndicesByLayerAndDistance(const SceneCullingParameters& parameters, const SceneNode* nodes,
                                      const AABB* boxes, int32_t* indices, int32_t count)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t index = indices[i];
        // The layer test comes first and also drops nodes that have no renderer or are waiting for
        // removal.
        if (NodePassesLayerAndLOD(nodes[index], parameters) &&
            NodePassesLayerDistance(nodes[index], boxes[index], parameters))
            indices[kept++] = index;
    }
    return kept;
}

bool IsShadowCaster(const ShadowCasterCullParameters& parameters, const SceneNode& node, const AABB& box)
{
    const BaseRenderer* renderer = node.renderer;
    if (renderer == nullptr || renderer->GetCastShadows() == 0)
        return false;
    if (parameters.excludeLightmapped)
    {
        const uint16_t index = renderer->GetLightmapIndex();
        // Any other index, 0 included, counts as lightmapped.
        if (index != kLightmapIndexNone && index != kLightmapIndexNoneAlternative)
            return false;
    }
    const uint32_t layer = node.layer & 31u;
    if ((parameters.layerMask & (1u << layer)) == 0)
        return false;
    const ShadowCullData* data = parameters.shadowCullData;
    // Without shadow cull data no distance limit applies, and the layer mask has already been
    // checked.
    if (data == nullptr)
        return true;
    const float distance = data->layerCullDistances[layer];
    if (distance == 0.0f)
        return true;
    if (data->layerCullSpherical)
        return SqrDistance(data->eyePosition, box.m_Center) <= distance * distance;
    // The plane facing back along the view direction, distance ahead of the eye.
    const Vector3f normal = -data->viewDir;
    // With the eye at the origin, looking along +z with distance 50, a box of extent 5 centred at
    // z 60 gives -60 + 50 + 5 = -5 and is dropped; at z 54 it gives 1 and stays. The view
    // direction must have unit length for the distance to hold in world units.
    const Plane plane(normal, Dot(data->viewDir, data->eyePosition) + distance);
    return !BoxOutsidePlane(box, plane);
}

int32_t CullShadowCasters(const ShadowCasterCullParameters& parameters, const SceneNode* nodes, const AABB* boxes,
                          int32_t* indices, int32_t count)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        if (IsShadowCaster(parameters, nodes[indices[i]], boxes[indices[i]]))
            indices[kept++] = indices[i];
    return kept;
}

int32_t CullPointLightShadowCasters(const ShadowCasterCullParameters& parameters, const SceneNode* nodes,
                                    const AABB* boxes, int32_t* indices, int32_t count, const Sphere& lightSphere)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t index = indices[i];
        if (IsShadowCaster(parameters, nodes[index], boxes[index]) && IntersectAABBSphere(boxes[index], lightSphere))
            indices[kept++] = index;
    }
    return kept;
}

int32_t CullSpotLightShadowCasters(const ShadowCasterCullParameters& parameters, const SceneNode* nodes,
                                   const AABB* boxes, int32_t* indices, int32_t count,
                                   const SpotLightCasterParameters& spot)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t index = indices[i];
        // The cheaper world-space tests run first. IsShadowCaster also rejects a null renderer,
        // which the code below relies on when it reads the transform info.
        if (!IsShadowCaster(parameters, nodes[index], boxes[index]) ||
            !IntersectAABBPlaneBounds(boxes[index], spot.worldPlanes, 6))
            continue;
        // The world box of a rotated renderer is loose; its local box in the light's clip space
        // is the tight test.
        const TransformInfo& info = nodes[index].renderer->PeekTransformInfo();
        Matrix4x4f clip = spot.lightViewProjection;
        // The world matrix is applied first and the light's matrix after it, so the product takes
        // local points to clip space. PeekTransformInfo refreshes nothing, so the cached matrix
        // and local box must be up to date before this pass.
        clip *= info.worldMatrix;
        Plane local[6];
        ExtractClipPlanes(clip, local);
        if (IntersectAABBPlaneBounds(info.localAABB, local, 6))
            indices[kept++] = index;
    }
    return kept;
}

bool IntersectShadowCullBounds(const ShadowCullData& data, const AABB& box)
{
    // Without sphere culling, the far plane alone decides.
    if (!data.useSphereCulling)
        return !BoxOutsidePlane(box, data.shadowCullPlanes[kPlaneFar]);
    // A centre inside the sphere settles it early. A box centred outside can still reach in: with
    // radius 10, a centre 12 away along x and an extent of 3, its near face is at 9. The stored
    // radius and squared radius must agree.
    if (SqrDistance(data.shadowCullCenter, box.m_Center) < data.shadowCullSquaredRadius)
        return true;
    return IntersectAABBSphere(box, Sphere(data.shadowCullCenter, data.shadowCullRadius));
}
