/*
 * Builds the list of lights that matter to one camera. CullLights gathers the usable lights, adds
 * the directional ones directly, tests the bounding spheres of point and spot lights in jobs, and
 * then appends the results on the calling thread. The list runs in sections: directional lights
 * with the main one first, spots in view, points in view, offscreen spots, offscreen points, and
 * the counts in ActiveLights give the section lengths. Each entry holds a reference to its light's
 * shared data until ActiveLights::Clear drops it.
 */
#include "Runtime/Lighting/ActiveLights.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Runtime/RendererScene/CullingFunctions.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Jobs/JobRangeSplit.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/FrustumGeometry.h"
#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightAttenuation.h"
#include "Runtime/Lighting/LightManager.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/RendererScene/ShadowCullData.h"

namespace
{
constexpr int64_t kMinimumLightsPerJob = 16;

// Result of comparing d, the sphere centre's distance outside the culling planes, with the radius
// r: in view when d < r, fading from r up to 2r, outside from there on.
enum LightOutcome : uint8_t
{
    kLightOutside = 0,
    kLightInView = 1,
    kLightFading = 2,
};

// One gathered point or spot light and what its visibility job found.
struct PointSpotCandidate
{
    const SharedLightData* light;
    // Centre in x, y and z, radius in w.
    Vector4f sphere;
    uint8_t outcome;
    // False also for a light in view whose shape leaves nothing to project; CullLights then moves
    // it to the fading list.
    bool rectValid;
    float fade;
    Rectf rect;
};

// Shared by the jobs of one CullLights call and kept on that call's stack, so the jobs must finish
// before it goes out of scope.
struct VisibilityJobData
{
    const LightCullingInput* camera;
    PointSpotCandidate* candidates;
    JobRange ranges[kMaxJobRanges];
};

// Writes just the candidates of its own range, so jobs over separate ranges need no lock.
void VisibilityJob(void* userData, uint32_t index)
{
    VisibilityJobData& data = *static_cast<VisibilityJobData*>(userData);
    const JobRange& range = data.ranges[index];
    for (int64_t i = range.start; i < range.start + range.count; ++i)
    {
        PointSpotCandidate& candidate = data.candidates[i];
        candidate.rectValid = false;
        candidate.outcome = kLightOutside;
        const Vector3f centre(candidate.sphere.x, candidate.sphere.y, candidate.sphere.z);
        const float radius = candidate.sphere.w;
        const float d = DistanceOutsidePlanes(centre, data.camera->cullingPlanes, data.camera->planeCount);
        if (d < radius)
        {
            candidate.outcome = kLightInView;
            candidate.fade = 1.0f;
            candidate.rectValid = ComputeLightScreenRect(*data.camera, *candidate.light, candidate.rect);
        }
        else if (d < 2.0f * radius)
        {
            candidate.outcome = kLightFading;
            // Falls linearly from 1 at d = radius towards 0 at twice the radius: radius 10 and d =
            // 15 give 0.5.
            candidate.fade = 1.0f - (d - radius) / radius;
        }
    }
}

Vector3f LightPosition(const SharedLightData& light)
{
    return Vector3f(light.localToWorld.Get(0, 3), light.localToWorld.Get(1, 3), light.localToWorld.Get(2, 3));
}

// The apex and the four far corners of a spot light's cone.
void SpotCorners(const SharedLightData& light, Vector3f corners[5])
{
    GetPyramidCorners(light.localToWorld, corners, light.m_Range, light.cotanHalfSpotAngle);
}

// Takes the reference that ActiveLights::Clear releases, so a filled entry must end up in the list
// or the reference leaks.
void FillCommon(const SharedLightData& light, ActiveLight& entry)
{
    light.AddRef();
    entry.lightData = &light;
    entry.lightmapMode = LightmapModeOf(light);
    entry.cullingMask = light.m_CullingMask.m_Bits;
    entry.hasCookie = light.hasCookie;
    entry.renderMode = light.m_RenderMode;
    entry.lightType = light.m_Type;
    entry.luminance = LightLuminance(light);
}

void AddDirectional(const SharedLightData& light, ActiveLights& lights)
{
    ActiveLight entry;
    FillCommon(light, entry);
    entry.shadowCandidate = true;
    entry.visible = true;
    // A directional light reaches everywhere, so its bounds are infinite and its rectangle covers
    // the whole screen.
    entry.bounds = AABB(Vector3f(0, 0, 0), Vector3f(INFINITY, INFINITY, INFINITY));
    entry.screenRect = Rectf(0, 0, 1, 1);
    entry.fade = 1.0f;
    lights.lights.push_back(entry);
    ++lights.numDirLights;
    if (light.m_Shadows.m_Type != 0)
        lights.hasShadowedDirLight = true;
}

// Appends one entry even when the checks below hide it, because CullLights counts each call and
// the section lengths must match the list.
void AddPointOrSpot(const LightCullingInput& camera, const PointSpotCandidate& candidate, int32_t lightIndex,
                    bool visible, const Rectf& rect, float fade, ActiveLights& lights)
{
    const SharedLightData& light = *candidate.light;
    ActiveLight entry;
    FillCommon(light, entry);
    entry.visible = visible;
    entry.offscreen = !visible;
    entry.screenRect = rect;
    entry.fade = fade;
    entry.lightIndex = lightIndex;
    entry.position = LightPosition(light);
    entry.range = light.m_Range;

    const Vector3f& view = camera.viewDirection;
    const float viewOffset = Dot(view, camera.position);
    const float u = Dot(view, entry.position) - viewOffset;
    const float range = light.m_Range;
    // Lower bound of the light's depth along the view direction, measured from the camera; the
    // spot branch tightens it.
    float nearDepth = u - range;
    if (light.m_Type == kLightPoint)
    {
        entry.bounds = AABB(entry.position, Vector3f(range, range, range));
        // The widened range makes both flags err towards true. With near clip 0.3, u = 5 and range
        // 4 the sphere starts at depth 1, yet 5 - 5.08 is below the near plane and the flag is
        // set.
        entry.intersectsNear = camera.nearClip * 1.001f >= u - 1.27f * range;
        entry.intersectsFar = camera.farClip * 0.999f <= u + 1.27f * range;
    }
    else
    {
        Vector3f corners[5];
        SpotCorners(light, corners);
        float minDepth = FLT_MAX, maxDepth = -FLT_MAX;
        Vector3f low = corners[0], high = corners[0];
        for (const Vector3f& p : corners)
        {
            const float depth = Dot(view, p) - viewOffset;
            minDepth = std::min(minDepth, depth);
            maxDepth = std::max(maxDepth, depth);
            low = Vector3f(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high = Vector3f(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        }
        entry.intersectsNear = minDepth <= camera.nearClip * 1.001f;
        entry.intersectsFar = maxDepth >= camera.farClip * 0.999f;
        // The larger bound is the closer one: a spot at depth 50 with range 20 that points away
        // from the camera has a sphere starting at 30 but no corner nearer than 50.
        nearDepth = std::max(nearDepth, minDepth);
        if (nearDepth > camera.farClip)
        {
            entry.visible = false;
            entry.screenRect = Rectf();
        }
        entry.bounds = AABB((low + high) * 0.5f, (high - low) * 0.5f);
    }

    const bool shadowsPossible = camera.shadowDistance > camera.nearClip;
    // The light starts at or beyond the shadow distance, so nothing it lights can show its
    // shadows.
    if (nearDepth >= camera.shadowDistance)
    {
        entry.shadowCandidate = false;
    }
    else
    {
        entry.shadowCandidate = shadowsPossible;
        const ShadowCullData* shadow = camera.shadowCullData;
        if (entry.shadowCandidate && shadow != nullptr && shadow->useSphereCulling)
        {
            const Vector3f d = entry.position - shadow->shadowCullCenter;
            const float reach = range + shadow->shadowCullRadius;
            // Compares squares to avoid a root: centres 30 apart with range 10 and cull radius 15
            // give 900 > 625, so the light is no candidate. The bounds test runs just for lights
            // that pass this one.
            if (Dot(d, d) > reach * reach)
                entry.shadowCandidate = false;
            else if (!IntersectShadowCullBounds(*shadow, entry.bounds))
                entry.shadowCandidate = false;
        }
    }
    // Mode 1 is a lightmapped light that IsLightUsable still lets through; it stays visible only
    // while it can cast shadows. This must come after shadowCandidate has its final value.
    if (entry.lightmapMode == 1 && !entry.shadowCandidate)
    {
        entry.visible = false;
        entry.screenRect = Rectf();
    }
    lights.lights.push_back(entry);
}
}  // namespace

// Releases the references before dropping the entries that hold them. CullLights calls this first,
// so one ActiveLights can be reused from call to call.
void ActiveLights::Clear()
{
    for (ActiveLight& light : lights)
        if (light.lightData != nullptr)
            light.lightData->Release();
    lights.clear();
    numDirLights = numSpotLights = numPointLights = numOffscreenSpotLights = numOffscreenPointLights = 0;
    hasMainLight = hasShadowedDirLight = false;
}

// The weights add up to 1, so a white light's luminance equals its intensity.
float LightLuminance(const SharedLightData& light)
{
    const ColorRGBA& c = light.m_Color;
    return light.m_Intensity * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
}

// Returns 0 for a light that is not lightmapped, 1 for a lightmapped one with m_Lightmapping 1,
// and 2 for other lightmapped lights and area lights. IsLightUsable refuses the lights of mode 2,
// so entries made by CullLights carry 0 or 1.
int32_t LightmapModeOf(const SharedLightData& light)
{
    if (light.m_Type == kLightArea)
        return 2;
    if (light.m_ActuallyLightmapped)
        return light.m_Lightmapping == 1 ? 1 : 2;
    return 0;
}

bool IsLightUsable(const SharedLightData& light, uint32_t cameraCullingMask)
{
    if (light.m_Type == kLightArea)
        return false;
    if (light.m_ActuallyLightmapped && light.m_Lightmapping != 1)
        return false;
    // The light must share at least one layer bit with the camera; a light with an empty mask is
    // refused whatever the camera's mask.
    if ((light.m_CullingMask.m_Bits & cameraCullingMask) == 0)
        return false;
    if (light.m_Intensity < 0.001f)
        return false;
    return LightHasExtent(light);
}

// Returns the index of the best light, or -1 when there is none or all have render mode 2.
// Starting below zero lets a black light win if it is alone, and the strict comparison keeps the
// earlier of two equal lights.
int32_t FindBrightestLight(const SharedLightData* const* lights, int32_t count)
{
    int32_t best = -1;
    float bestScore = -1.0f;
    for (int32_t i = 0; i < count; ++i)
    {
        const SharedLightData& light = *lights[i];
        if (light.m_RenderMode == 2)
            continue;
        // Shadows outweigh brightness: a shadowed light of luminance 0.1 scores 1.6 and beats an
        // unshadowed one of 1.5.
        const float score = LightLuminance(light) * (light.m_Shadows.m_Type != 0 ? 16.0f : 1.0f);
        if (score > bestScore)
        {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

Light* FindBrightestDirectionalLight(bool onlyUsable)
{
    LightManager* manager = GetLightManagerPtr();
    if (manager == nullptr)
        return nullptr;
    // The two arrays grow in step, so the index found among the records also names the owning
    // light.
    dynamic_array<Light*> owners(kMemTempAlloc);
    dynamic_array<const SharedLightData*> records(kMemTempAlloc);
    for (Light* light = manager->First(); light != nullptr; light = manager->Next(*light))
    {
        const SharedLightData& data = light->GetLightData();
        if (data.m_Type != kLightDirectional || (onlyUsable && !IsLightUsable(data, 0xffffffffu)))
            continue;
        owners.push_back(light);
        records.push_back(&data);
    }
    const int32_t best = FindBrightestLight(records.data(), int32_t(records.size()));
    return best >= 0 ? owners[size_t(best)] : nullptr;
}

// Clips the faces of the light's box or pyramid against the near plane, projects the points that
// remain and returns their bounds. The result is not clamped to the screen, and false means that
// the projected points span no extent in x or y.
bool ComputeLightScreenRect(const LightCullingInput& camera, const SharedLightData& light, Rectf& rect)
{
    const Vector3f& view = camera.viewDirection;
    // The near plane's position along the view direction, measured from the world origin. The push
    // below grows with the scene's scale: range 10 and b = 100 move the plane by 0.011.
    const float b = Dot(camera.position + view * camera.nearClip, view);
    const float range = light.m_Range;
    // Keep what lies beyond the near plane, pushed out a little so that nothing on the plane
    // projects to infinity.
    const Plane clip(view, -(b + 0.0001f * (range + std::fabs(b))));

    // Sized for the larger case, a point light's 6 faces of 4 corners; a spot needs 4 + 4 * 3 = 16
    // points in 5 polygons.
    Vector3f points[24];
    uint8_t counts[6];
    int polygonCount = 0;
    int pointCount = 0;
    if (light.m_Type == kLightPoint)
    {
        const Vector3f p = LightPosition(light);
        Vector3f c[8];
        GetAABBCorners(AABB(p, Vector3f(range, range, range)), c);
        // These indices depend on the order in which GetAABBCorners writes the corners.
        static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        for (const auto& face : kFaces)
        {
            for (int k = 0; k < 4; ++k)
                points[pointCount++] = c[face[k]];
            counts[polygonCount++] = 4;
        }
    }
    else
    {
        Vector3f c[5];
        SpotCorners(light, c);
        for (int k = 1; k <= 4; ++k)
            points[pointCount++] = c[k];
        counts[polygonCount++] = 4;
        // The four sides, each a triangle from the apex c[0] to two neighbouring far corners;
        // after corner 4 the ring closes at corner 1.
        for (int k = 1; k <= 4; ++k)
        {
            points[pointCount++] = c[0];
            points[pointCount++] = c[k];
            points[pointCount++] = c[k == 4 ? 1 : k + 1];
            counts[polygonCount++] = 3;
        }
    }

    // The inverted start values make the validity test below fail when clipping removes all
    // polygons.
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    const Vector3f* polygon = points;
    for (int i = 0; i < polygonCount; ++i)
    {
        Vector3f kept[8];
        Vector3f cuts[4];
        int keptCount = 0, cutCount = 0;
        if (ClipPolygonByPlane(counts[i], polygon, clip, keptCount, kept, cutCount, cuts))
        {
            for (int k = 0; k < keptCount; ++k)
            {
                const Matrix4x4f& m = camera.worldToClip;
                const Vector3f& v = kept[k];
                const float w = m.Get(3, 0) * v.x + m.Get(3, 1) * v.y + m.Get(3, 2) * v.z + m.Get(3, 3);
                Vector3f projected(0, 0, 0);
                if (std::fabs(w) > 1e-7f)
                    projected = m.MultiplyPoint3(v) * (1.0f / w);
                minX = std::min(minX, projected.x);
                minY = std::min(minY, projected.y);
                maxX = std::max(maxX, projected.x);
                maxY = std::max(maxY, projected.y);
            }
        }
        // Advances past rejected polygons too, otherwise the next count would be applied to the
        // wrong points.
        polygon += counts[i];
    }
    const bool valid = maxX > minX || maxY > minY;
    // Maps clip space from -1..1 to 0..1. Sizes are halved without an offset: x from -0.5 to 0.5
    // becomes a start of 0.25 and a width of 0.5.
    if (valid)
        rect = Rectf((minX + 1.0f) * 0.5f, (minY + 1.0f) * 0.5f, (maxX - minX) * 0.5f, (maxY - minY) * 0.5f);
    else
        rect = Rectf();
    return valid;
}

// Fills spheres with one entry per usable point or spot light, culled ones included, so the
// lightIndex of a point or spot entry is an index into it. Both outputs are emptied first and stay
// empty when no light is registered.
void CullLights(const LightCullingInput& camera, ActiveLights& lights, dynamic_array<Vector4f>& spheres)
{
    lights.Clear();
    spheres.clear();
    LightManager* manager = GetLightManagerPtr();
    if (manager == nullptr || manager->IsEmpty())
        return;

    // 1. Split the usable lights into directional and point/spot lists.
    const size_t registered = manager->Count();
    spheres.reserve(registered);
    dynamic_array<const SharedLightData*> directional(kMemTempAlloc);
    dynamic_array<PointSpotCandidate> candidates(kMemTempJobAlloc);
    directional.reserve(registered);
    candidates.reserve(registered);
    for (Light* owner = manager->First(); owner != nullptr; owner = manager->Next(*owner))
    {
        const SharedLightData& light = owner->GetLightData();
        if (!IsLightUsable(light, camera.cullingMask))
            continue;
        if (light.m_Type == kLightDirectional)
        {
            directional.push_back(&light);
        }
        else if (light.m_Type == kLightPoint || light.m_Type == kLightSpot)
        {
            const Vector3f p = LightPosition(light);
            // A spot's sphere is centred on the apex and must reach the rim of the cone's base,
            // which is farther away than the range: range 10 with an inverse cosine of 2 gives
            // radius 20.
            const float radius = light.m_Type == kLightPoint ? light.m_Range : light.m_Range * light.invCosHalfSpotAngle;
            PointSpotCandidate candidate = {&light, Vector4f(p.x, p.y, p.z, radius), kLightOutside, false, 0.0f, Rectf()};
            candidates.push_back(candidate);
            spheres.push_back(candidate.sphere);
        }
        else
        {
            // Area lights never get here because IsLightUsable refuses them; a light of another
            // type is reported and left out.
            ErrorStringObject("Unsupported light type", owner->GetInstanceID());
        }
    }
    // Enough for the whole call, since a light adds at most one entry.
    lights.lights.reserve(directional.size() + candidates.size());

    // 2. Directional lights, the main one first.
    const int32_t main = FindBrightestLight(directional.data(), int32_t(directional.size()));
    // Without a main light, the loop below adds all directional lights in gathering order and
    // hasMainLight stays false.
    if (main >= 0)
    {
        AddDirectional(*directional[size_t(main)], lights);
        lights.hasMainLight = true;
    }
    for (size_t i = 0; i < directional.size(); ++i)
        if (int32_t(i) != main)
            AddDirectional(*directional[i], lights);

    // 3. Visibility of the point and spot lights, in range jobs over disjoint candidates.
    if (!candidates.empty())
    {
        VisibilityJobData data;
        data.camera = &camera;
        data.candidates = candidates.data();
        const int jobCount = PrepareRangeJobs(data.ranges, int64_t(candidates.size()), kMinimumLightsPerJob);
        if (HasGlobalJobScheduler() && jobCount > 1)
        {
            JobWaitHandle handle;
            ScheduleIndexedJobs(handle, &VisibilityJob, &data, uint32_t(jobCount), nullptr);
            // The results are read right after this block, and data lives on this stack frame, so
            // the wait cannot be moved further down.
            WaitForJobWaitHandle(handle);
        }
        else
        {
            for (int j = 0; j < jobCount; ++j)
                VisibilityJob(&data, uint32_t(j));
        }
    }

    // The joined lists in gathering order; a light in view without a screen rectangle joins the
    // fading list with fade 1.
    dynamic_array<int32_t> visible(kMemTempJobAlloc), fading(kMemTempJobAlloc);
    dynamic_array<float> fadingValues(kMemTempJobAlloc);
    // Walking the candidates by index makes the order independent of which job finished first.
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        if (candidates[i].outcome == kLightInView)
            visible.push_back(int32_t(i));
        else if (candidates[i].outcome == kLightFading)
        {
            fading.push_back(int32_t(i));
            fadingValues.push_back(candidates[i].fade);
        }
    }

    // 5a. Lights in view: spots first, then points.
    const int32_t types[2] = {kLightSpot, kLightPoint};
    dynamic_array<int32_t> extraFading(kMemTempJobAlloc);
    // The outer loop over types keeps spots and points in separate sections, each in gathering
    // order.
    for (int32_t type : types)
    {
        for (int32_t index : visible)
        {
            const PointSpotCandidate& candidate = candidates[size_t(index)];
            if (candidate.light->m_Type != type)
                continue;
            if (!candidate.rectValid)
            {
                extraFading.push_back(index);
                continue;
            }
            // A light with a valid but vanishingly thin rectangle is dropped altogether: it gets
            // no entry and is not counted, unlike one without a rectangle, which moves to the
            // fading list.
            if (candidate.rect.width > 1e-5f && candidate.rect.height > 1e-5f)
            {
                AddPointOrSpot(camera, candidate, index, true, candidate.rect, 1.0f, lights);
                ++(type == kLightSpot ? lights.numSpotLights : lights.numPointLights);
            }
        }
    }
    // Lights in view that have no rectangle go behind the fading ones, in visible order.
    for (int32_t index : extraFading)
    {
        fading.push_back(index);
        fadingValues.push_back(1.0f);
    }
    // 5b. Fading lights: spots first, then points.
    for (int32_t type : types)
    {
        for (size_t k = 0; k < fading.size(); ++k)
        {
            const PointSpotCandidate& candidate = candidates[size_t(fading[k])];
            if (candidate.light->m_Type != type)
                continue;
            // These entries have an empty rectangle and are marked offscreen, but still go through
            // the shadow checks and keep their candidate index.
            AddPointOrSpot(camera, candidate, fading[k], false, Rectf(), fadingValues[k], lights);
            ++(type == kLightSpot ? lights.numOffscreenSpotLights : lights.numOffscreenPointLights);
        }
    }
}
