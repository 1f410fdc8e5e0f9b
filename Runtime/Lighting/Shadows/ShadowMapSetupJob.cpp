/*
 * Fills a ShadowMapJobHeader with what its drawing needs. ShadowMapSetupJob copies the light's
 * values, collects the casters and their drawable parts, and takes one of three paths by light
 * type. The directional path measures the camera frustum, fits a light-space box to each cascade,
 * culls casters per cascade and places the cascades in the atlas; spot and point lights need only
 * their view and projection matrices. The order matters: the fits use the caster bounds, and the
 * culling uses the fits. All results stay in the job for the drawing side.
 */
#include "Runtime/Lighting/Shadows/ShadowMaps.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Math/FrustumGeometry.h"
#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/Lighting/Shadows/ShadowCasterCulling.h"
#include "Runtime/Lighting/Shadows/ShadowMapMath.h"
#include "Runtime/RendererScene/CullingParameters.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderAssets/SharedMaterialData.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"

// The set-up job of a shadow map: its casters, then one projection per cascade, cube face or
// spot light.
namespace
{
constexpr int32_t kStableFit = 1;
}  // namespace

namespace
{
// The sub-shader a caster's slot draws its shadow with: the replacement rules of the camera,
// else the material shader's active sub-shader; -1 for none.
int32_t CasterSubShader(const ShadowCullData& cullData, const RenderNodeMaterial& slot, Shader*& usedShader)
{
    SharedMaterialData* material = slot.sharedMaterialData;
    Shader* own = material != nullptr ? material->shader : nullptr;
    if (cullData.replacementShader == nullptr)
    {
        usedShader = own;
        return own != nullptr ? own->GetActiveSubShaderIndex() : -1;
    }
    usedShader = cullData.replacementShader;
    if (cullData.replacementTag < 0)
        return 0;
    // A negative slot value means no tag value is at hand, so it is looked up in the material's
    // own shader; if that fails too, the slot casts no shadow under the replacement.
    int32_t value = slot.tagValue;
    if (value < 0 && own != nullptr && own->GetRuntimeShader() != nullptr)
        value = own->GetRuntimeShader()->GetTag(cullData.replacementTag, true);
    return value < 0 ? -1 : cullData.replacementShader->GetSubShaderWithTagValue(cullData.replacementTag, value);
}

void CollectCasters(ShadowMapJobHeader& job)
{
    Vector3f outsideMin(kShadowInfinity, kShadowInfinity, kShadowInfinity);
    Vector3f outsideMax(-kShadowInfinity, -kShadowInfinity, -kShadowInfinity);
    const bool directional = job.lightType == kLightDirectional;
    for (size_t n = 0; n < job.nodes.GetNodeCount(); ++n)
    {
        const RenderNode& node = job.nodes.GetNode(n);
        const RenderNodeMaterial* materials = job.nodes.GetMaterials(node);
        const int32_t* subsets = job.nodes.GetSubsetIndices(node);
        // A caster owns the parts from firstPart up to, but not including, endPart, which works
        // because its parts are appended in one run. Starting at 10, three slots of which one has
        // no caster pass give 10 and 12.
        const int32_t firstPart = int32_t(job.casterParts.size());
        for (int32_t slot = 0; slot < node.materialCount; ++slot)
        {
            Shader* shader = nullptr;
            const int32_t subShader = CasterSubShader(job.cullData, materials[slot], shader);
            int32_t passIndex = 0;
            if (subShader < 0 || shader == nullptr || materials[slot].sharedMaterialData == nullptr ||
                shader->GetShadowCasterPass(subShader, passIndex) == nullptr)
                continue;
            ShadowCasterPart part;
            part.subMeshIndex = subsets[slot];
            part.subShaderIndex = subShader;
            part.shader = shader;
            part.materialData = materials[slot].sharedMaterialData;
            job.casterParts.push_back(part);
        }
        if (int32_t(job.casterParts.size()) == firstPart)
            continue;
        ShadowCasterRecord record;
        record.nodeIndex = int32_t(n);
        record.worldBounds = node.worldBounds;
        record.lodFade = n < job.nodeLodFades.size() ? job.nodeLodFades[n] : 0.0f;
        record.firstPart = firstPart;
        record.endPart = int32_t(job.casterParts.size());
        job.casters.push_back(record);
        // Casters outside the view are still recorded, but they grow a separate box, so a far-off
        // one does not stretch the directional depth range. Point and spot casters all take the
        // second branch and are merged below.
        if (directional && IntersectAABBFrustum(node.worldBounds, job.cullData.cameraPlanes))
            GrowShadowBox(job.casterBoundsMin, job.casterBoundsMax, node.worldBounds);
        else
            GrowShadowBox(outsideMin, outsideMax, node.worldBounds);
    }
    // A directional light whose casters all lie outside the view still shadows from them.
    if ((!directional || IsEmptyShadowBox(job.casterBoundsMin, job.casterBoundsMax)) && !IsEmptyShadowBox(outsideMin, outsideMax))
        GrowShadowBox(job.casterBoundsMin, job.casterBoundsMax,
                AABB((outsideMin + outsideMax) * 0.5f, (outsideMax - outsideMin) * 0.5f));
}

void MarkCascadeInvalid(ShadowCascadeInfo& cascade)
{
    cascade.valid = false;
    cascade.lightBasis.SetIdentity();
    cascade.projection.SetOrtho(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 10.0f);
}

// The frustum corners the cascades are cut from and the fraction of the projection's depth range
// the shadows cover; false when that range collapses.
struct CascadeFrustum
{
    Vector3f corners[8];
    bool viewSpace = false;
    float rangeFraction = 0.0f;
};

// Finds the frustum corners and how much of the near-to-far range is shadowed. In the perspective
// stable fit the corners are in camera space, which keeps the slice spheres free of the camera's
// movement; otherwise they are in world space and ToWorld passes them through.
bool ComputeCascadeFrustum(const ShadowMapJobHeader& job, CascadeFrustum& out)
{
    const ShadowCullData& cull = job.cullData;
    float m = 1.0f;
    out.viewSpace = false;
    if (job.shadowProjection == kStableFit)
    {
        Matrix4x4f projection;
        if (job.camera.orthographic)
            projection = cull.cullingWorldToClip;
        else
            projection.SetPerspective(job.camera.fieldOfView, job.camera.aspect, cull.projectionNear, cull.projectionFar);
        Matrix4x4f inverse;
        InvertMatrix4x4Full(projection, inverse);
        // The fourth coordinate of the far corner (1, 1, 1) after the inverse; the corner below
        // has to be divided by it.
        const float w = inverse.Get(3, 0) + inverse.Get(3, 1) + inverse.Get(3, 2) + inverse.Get(3, 3);
        if (!job.camera.orthographic && std::fabs(w) > 1e-7f)
        {
            const Vector3f corner = inverse.MultiplyPoint3(Vector3f(1.0f, 1.0f, 1.0f)) / w;
            const float k = Magnitude(corner) / cull.projectionFar;
            const float s = job.camera.sphereOffset;
            // With k the far corner's distance over the far plane's, m is the depth, in shadow
            // distances, where the frustum's corner edge leaves a sphere centred at s with radius
            // 1 - s. For s = 0 it is 1 / k: with k = 1.25 and a distance of 100, shadows end at
            // depth 80, where the corner is 100 from the eye. The max keeps a negative number out
            // of the root.
            m = (s + std::sqrt(std::max(s * s + (1.0f - s) * (1.0f - s) * k * k - s * s * k * k, 0.0f))) / (k * k);
            GetFrustumCornersFromMatrix(inverse, out.corners);
            out.viewSpace = true;
        }
    }
    if (!out.viewSpace)
        GetFrustumCornersFromMatrix(cull.clipToWorld, out.corners);
    out.rangeFraction = (cull.shadowDistance * m - cull.projectionNear) / (cull.projectionFar - cull.projectionNear);
    return out.rangeFraction > 1e-5f;
}

Vector3f ToWorld(const ShadowMapJobHeader& job, const CascadeFrustum& frustum, const Vector3f& p)
{
    return frustum.viewSpace ? job.camera.cameraToWorld.MultiplyPoint3(p) : p;
}

struct LightAxes
{
    Vector3f x, y, forward;
};

LightAxes AxesOf(const ShadowMapJobHeader& job)
{
    return {job.lightToWorld.GetAxis(0), job.lightToWorld.GetAxis(1), job.lightDirection};
}

// Fits cascade k's orthographic projection; false leaves it invalid.
bool FitCascade(ShadowMapJobHeader& job, const CascadeFrustum& frustum, int32_t k)
{
    ShadowCascadeInfo& cascade = job.cascades[k];
    const ShadowCullData& cull = job.cullData;
    const float depthRange = cull.projectionFar - cull.projectionNear;
    // The split fractions run over the shadowed range, not the whole frustum. With a range
    // fraction of 0.5 and planes at 1 and 101, fractions 0 and 0.25 become 0 and 0.125, so the
    // slice spans depths 1 to 13.5.
    const float nearFraction = frustum.rangeFraction * job.splitFractions[k];
    const float farFraction = frustum.rangeFraction * job.splitFractions[k + 1];
    cascade.splitNear = cull.projectionNear + depthRange * nearFraction;
    cascade.splitFar = cull.projectionNear + depthRange * farFraction;
    Vector3f slice[8];
    GetFrustumSliceCorners(frustum.corners, slice, nearFraction, farFraction);

    const bool stable = job.shadowProjection == kStableFit;
    dynamic_array<Vector3f> clipped(kMemTempJobAlloc);
    if (!stable)
    {
        Vector3f worldSlice[8];
        for (int i = 0; i < 8; ++i)
            worldSlice[i] = ToWorld(job, frustum, slice[i]);
        ClipBoxAndExtrudeToBounds(worldSlice, job.lightDirection, MinMaxAABB(job.receiverBounds), clipped);
        if (clipped.empty())
            return false;
    }

    const LightAxes axes = AxesOf(job);
    const Vector3f casterCenter = (job.casterBoundsMin + job.casterBoundsMax) * 0.5f;
    const float halfDiagonal = 0.5f * Magnitude(job.casterBoundsMax - job.casterBoundsMin);
    // A reference point outside the caster box, on the light's side; distances along the axes are
    // measured from it. The caster box must not be empty, or this would be infinite or NaN, so the
    // caller tests that first.
    const Vector3f eye = casterCenter - axes.forward * (halfDiagonal * 1.2f);

    // Depth extent over both boxes.
    Vector3f unionMin = job.casterBoundsMin;
    Vector3f unionMax = job.casterBoundsMax;
    GrowShadowBox(unionMin, unionMax, job.receiverBounds);
    Vector3f boxCorners[8];
    GetMinMaxAABBCorners(MinMaxAABB(unionMin, unionMax), boxCorners);
    float depthMin = kShadowInfinity, depthMax = -kShadowInfinity;
    for (const Vector3f& corner : boxCorners)
    {
        const float d = Dot(corner - eye, axes.forward);
        depthMin = std::min(depthMin, d);
        depthMax = std::max(depthMax, d);
    }
    const float h = 0.5f * (depthMin + depthMax);
    const float u = 0.5f * (depthMax - depthMin);

    float xMin, xMax, yMin, yMax;
    if (stable)
    {
        Vector3f center;
        float radius = 0.0f;
        CalculateFrustumSliceBoundingSphere(slice, center, radius);
        cascade.splitFar = std::min(cull.shadowDistance, std::fabs(center.z) + radius);
        const Vector3f worldCenter = ToWorld(job, frustum, center);
        cascade.sphereCenter = worldCenter;
        cascade.sphereRadius = radius;
        // A sphere is equally wide from any side, so the box keeps its size while the camera
        // turns, and the texel size stays constant with it.
        const float cx = Dot(worldCenter - eye, axes.x);
        const float cy = Dot(worldCenter - eye, axes.y);
        xMin = cx - radius, xMax = cx + radius, yMin = cy - radius, yMax = cy + radius;
    }
    else
    {
        xMin = yMin = kShadowInfinity;
        xMax = yMax = -kShadowInfinity;
        for (const Vector3f& p : clipped)
        {
            const float x = Dot(p - eye, axes.x);
            const float y = Dot(p - eye, axes.y);
            xMin = std::min(xMin, x), xMax = std::max(xMax, x);
            yMin = std::min(yMin, y), yMax = std::max(yMax, y);
        }
    }
    float width = xMax - xMin;
    float height = yMax - yMin;
    if (job.cascadeCount > 1)
    {
        // Leaves about five spare texels on each side, so filtered lookups stay clear of the
        // neighbouring tile. A box 102.4 wide on a 1024 tile grows by 1 to 103.4.
        width += width / float(job.tileWidth) * 10.0f;
        height += height / float(job.tileHeight) * 10.0f;
    }
    // Written negated so that NaN sizes fail as well as zero ones.
    if (!(width > 0.0f) || !(height > 0.0f))
        return false;
    cascade.texelSizeX = width / float(job.tileWidth);
    cascade.texelSizeY = height / float(job.tileHeight);

    // Snapping the centre to whole texels along the light's axes keeps the map still while the
    // camera moves by less than a texel.
    const Vector3f center = eye + axes.x * (0.5f * (xMin + xMax)) + axes.y * (0.5f * (yMin + yMax)) + axes.forward * h;
    // A centre at 10.37 with texels of 0.25 has a remainder of 0.12 and moves to 10.25. The
    // remainder keeps the sign, so negative coordinates also land on a whole multiple.
    const double rx = std::fmod(double(Dot(center, axes.x)), double(cascade.texelSizeX));
    const double ry = std::fmod(double(Dot(center, axes.y)), double(cascade.texelSizeY));
    // Here u is half the depth extent and h its middle. The eye sits 1.1 u before the middle,
    // which puts the contents between 0.1 u and 2.1 u: for u = 5 that is 0.5 to 10.5, inside
    // planes at 0.5 and 11.
    const Vector3f snappedEye = center - axes.x * float(rx) - axes.y * float(ry) - axes.forward * (u * 1.1f);
    cascade.lightBasis.SetBasisAndPosition(snappedEye, axes.x, axes.y, axes.forward);

    // A positive offset moves the near plane toward or behind the eye, which an orthographic
    // projection allows, and takes in casters nearer the light; a negative offset is ignored.
    cascade.lightNear = 0.1f * u - std::max(job.shadowNearPlaneOffset, 0.0f);
    cascade.lightFar = 2.2f * u;
    cascade.projection.SetOrtho(-width * 0.5f, width * 0.5f, -height * 0.5f, height * 0.5f, cascade.lightNear,
                                cascade.lightFar);
    Matrix4x4f viewToWorld;
    viewToWorld.SetBasisAndPosition(snappedEye, axes.x, axes.y, -axes.forward);
    InvertMatrix4x4Full(viewToWorld, cascade.view);
    cascade.worldToClip = ShadowMatrixProduct(cascade.projection, cascade.view);
    cascade.worldToShadow = ShadowMatrixProduct(ShadowClipToTextureSpace(), cascade.worldToClip);
    return true;
}

void PlaceCascadesInAtlas(ShadowMapJobHeader& job)
{
    for (int32_t k = 0; k < job.cascadeCount; ++k)
    {
        if (!job.cascades[k].valid)
        {
            job.worldToShadow[k].SetZero();
            continue;
        }
        const int32_t column = k % job.tilesX;
        const int32_t row = k / job.tilesX;
        // Applied after the texture-space matrix, this scales [0, 1] down to the tile and shifts
        // it there. In a 2 by 2 atlas, cascade 3 maps x = 0.5 to 0.75.
        Matrix4x4f tile;
        tile.SetIdentity();
        tile.Get(0, 0) = 1.0f / float(job.tilesX);
        tile.Get(1, 1) = 1.0f / float(job.tilesY);
        tile.Get(0, 3) = float(column) / float(job.tilesX);
        tile.Get(1, 3) = float(row) / float(job.tilesY);
        job.worldToShadow[k] = ShadowMatrixProduct(tile, job.cascades[k].worldToShadow);
    }
    // Slots without a valid cascade get the first valid one's matrix. If none is valid, the last
    // slot is read, which holds zeros from the loop above or from the constructor.
    int32_t lowestValid = kMaxShadowCascades - 1;
    for (int32_t k = 0; k < job.cascadeCount; ++k)
        if (job.cascades[k].valid)
        {
            lowestValid = k;
            break;
        }
    const Matrix4x4f fallback = job.worldToShadow[lowestValid];
    for (int32_t k = 0; k < kMaxShadowCascades; ++k)
        if (k >= job.cascadeCount || !job.cascades[k].valid)
            job.worldToShadow[k] = fallback;
}

void SetupDirectionalCascades(ShadowMapJobHeader& job)
{
    const int32_t n = job.cascadeCount;
    // Two cascades lie side by side and four form a square: a 2048 by 2048 map gives tiles of 1024
    // by 2048 or 1024 by 1024.
    job.tilesX = n >= 2 ? 2 : 1;
    job.tilesY = n == 4 ? 2 : 1;
    job.tileWidth = n >= 2 ? job.mapWidth / 2 : job.mapWidth;
    job.tileHeight = n == 4 ? job.mapHeight / 2 : job.mapHeight;
    CascadeFrustum frustum;
    const bool rangeUsable = ComputeCascadeFrustum(job, frustum);
    for (int32_t k = 0; k < n; ++k)
    {
        ShadowCascadeInfo& cascade = job.cascades[k];
        cascade.lightBasis.SetIdentity();
        cascade.sphereCenter = Vector3f(0.0f, 0.0f, 0.0f);
        cascade.sphereRadius = -1e9f;
        MarkCascadeInvalid(cascade);
        if (!IsEmptyShadowBox(job.casterBoundsMin, job.casterBoundsMax) && rangeUsable)
            cascade.valid = FitCascade(job, frustum, k);
        if (!cascade.valid)
            MarkCascadeInvalid(cascade);
        job.splitSpheres[k] = Vector4f(cascade.sphereCenter.x, cascade.sphereCenter.y, cascade.sphereCenter.z,
                                       cascade.sphereRadius * cascade.sphereRadius);
        job.cascadesDone = k + 1;
    }
    // Needs the spheres, split distances and valid flags that the loop leaves behind, so it has to
    // follow the fits.
    CullCastersPerCascade(job);
    PlaceCascadesInAtlas(job);
}

float LocalLightNear(const ShadowMapJobHeader& job)
{
    // The light's own near plane wins when it is larger. Otherwise the result is 1% of the range,
    // at most 0.1: 0.05 for a range of 5, and 0.1 for 50.
    return std::max(job.lightNearPlane, std::min(job.lightRange * 0.01f, 0.1f));
}

void SetupSpotLight(ShadowMapJobHeader& job)
{
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    job.spotView = ShadowMatrixProduct(flip, job.worldToLight);
    job.spotProjection.SetPerspectiveCotan(job.cotanHalfSpotAngle, LocalLightNear(job), job.lightRange);
    job.worldToShadow[0] = ShadowMatrixProduct(ShadowClipToTextureSpace(), ShadowMatrixProduct(job.spotProjection, job.spotView));
}

void SetupPointLight(ShadowMapJobHeader& job)
{
    // The rows are the view's x, y and z axes for the faces +X, -X, +Y, -Y, +Z, -Z. The third
    // points against the view, so the face direction is its negative: (-1, 0, 0) gives +X.
    static const Vector3f kFaceRows[6][3] = {
        {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    };
    Matrix4x4f toLight;
    toLight.SetTranslate(-job.lightPosition);
    const float nearPlane = LocalLightNear(job);
    for (int face = 0; face < 6; ++face)
    {
        Matrix4x4f rotation;
        rotation.SetBasisTransposed(kFaceRows[face][0], kFaceRows[face][1], kFaceRows[face][2]);
        job.cubeViews[face] = ShadowMatrixProduct(rotation, toLight);
        job.cubeFaceDirections[face] = -kFaceRows[face][2];
        // Six square 90 degree views meet edge to edge around the light. The far plane lies 1%
        // past the range, at 10.1 for 10, so casters at the very limit are not clipped.
        job.cubeProjections[face].SetPerspective(90.0f, 1.0f, nearPlane, job.lightRange * 1.01f);
    }
}
}  // namespace

void ShadowMapSetupJob(void* data)
{
    ShadowMapJobHeader& job = *static_cast<ShadowMapJobHeader*>(data);
    const SharedLightData& light = *job.light->lightData;
    job.lightType = light.m_Type;
    job.lightRange = light.m_Range;
    job.shadowType = light.m_Shadows.m_Type;
    job.shadowBias = light.m_Shadows.m_Bias;
    job.shadowNormalBias = light.m_Shadows.m_NormalBias;
    job.lightNearPlane = light.m_Shadows.m_NearPlane;
    job.lightToWorld = light.localToWorld;
    job.worldToLight = light.worldToLocal;
    job.lightPosition = light.localToWorld.GetPosition();
    job.lightDirection = light.localToWorld.GetAxis(2);
    job.cotanHalfSpotAngle = light.cotanHalfSpotAngle;

    CollectCasters(job);
    if (job.casters.empty())
        return;
    if (job.lightType == kLightDirectional)
        SetupDirectionalCascades(job);
    else if (job.lightType == kLightSpot)
        SetupSpotLight(job);
    else if (job.lightType == kLightPoint)
        SetupPointLight(job);
}

void CullCastersPerCascade(ShadowMapJobHeader& job)
{
    const int32_t n = job.cascadeCount;
    // One bit per cascade, so 15 for four. The masks are set before the early return because
    // RenderShadowCasters tests them in any case.
    const int32_t allCascades = (1 << n) - 1;
    for (ShadowCasterRecord& caster : job.casters)
        caster.cascadeMask = allCascades;
    const bool stable = job.shadowProjection == kStableFit;
    if (n == 1 && !stable)
        return;
    const ShadowCullData& cull = job.cullData;
    Plane planes[kMaxShadowCascades][kMaxShadowCasterPlanes];
    int planeCounts[kMaxShadowCascades] = {};
    for (int32_t k = 0; k < n && n > 1; ++k)
    {
        const ShadowCascadeInfo& cascade = job.cascades[k];
        Plane region[6];
        std::copy(cull.shadowCullPlanes, cull.shadowCullPlanes + 6, region);
        // Both planes move to the cascade's own near and far distance from the eye.
        region[kPlaneNear].m_Distance -= cascade.splitNear - job.camera.nearClip;
        region[kPlaneFar].m_Distance += cascade.splitFar - cull.shadowDistance;
        bool skip[6] = {true, true, true, true, k == 0, k == n - 1};
        planeCounts[k] = CalculateShadowCasterCullPlanes(
            job.camera.orthographic, region, cull.clipToWorld, cull.eyePosition, kLightDirectional, job.lightDirection,
            planes[k], skip, cascade.splitNear / cull.projectionNear, cascade.splitFar / cull.projectionFar);
    }
    const LightAxes axes = AxesOf(job);
    for (ShadowCasterRecord& caster : job.casters)
    {
        const Vector3f center = caster.worldBounds.m_Center;
        const float extent = Magnitude(caster.worldBounds.m_Extent);
        for (int32_t k = 0; k < n; ++k)
        {
            const ShadowCascadeInfo& cascade = job.cascades[k];
            // The bit stays set, which has no effect, as DrawDirectionalCascades passes over
            // invalid cascades.
            if (!cascade.valid)
                continue;
            if (stable)
            {
                // Compares circles in the plane across the light; depth is ignored, because a
                // caster can shadow the sphere from far up the light's path. With extent 2 and
                // radius 10 the reach is 12, so offsets of 9 and 9 (162 > 144) drop the caster.
                const float dx = Dot(center, axes.x) - Dot(cascade.sphereCenter, axes.x);
                const float dy = Dot(center, axes.y) - Dot(cascade.sphereCenter, axes.y);
                const float reach = extent + cascade.sphereRadius;
                if (dx * dx + dy * dy > reach * reach)
                    caster.cascadeMask &= ~(1 << k);
            }
            if (n > 1 && (caster.cascadeMask & (1 << k)) != 0 &&
                !IntersectAABBPlaneBounds(caster.worldBounds, planes[k], planeCounts[k]))
                caster.cascadeMask &= ~(1 << k);
        }
    }
}

ShadowCascadeInfo::ShadowCascadeInfo()
{
    lightBasis.SetZero();
    view.SetZero();
    projection.SetZero();
    worldToClip.SetZero();
    worldToShadow.SetZero();
}
