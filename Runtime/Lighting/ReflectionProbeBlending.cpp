#include "Runtime/Lighting/ReflectionProbeBlending.h"

#include <algorithm>

namespace
{
constexpr float kSmallestVolume = 1e-5f;
// Squared weight differences at or below this count as equal weights.
constexpr float kEqualWeightTolerance = 1e-5f;
// The usage that blends a lone probe with the default reflection by coverage.
constexpr int32_t kUsageBlendWithSkybox = 2;

float SquaredDistance(const Vector3f& a, const Vector3f& b)
{
    const Vector3f d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

float BoxVolume(const AABB& box)
{
    return std::max(8.0f * box.m_Extent.x * box.m_Extent.y * box.m_Extent.z, kSmallestVolume);
}
}  // namespace

float ComputeOverlapVolume(const AABB& a, const AABB& b)
{
    const Vector3f low = Vector3f(std::max(a.GetMin().x, b.GetMin().x), std::max(a.GetMin().y, b.GetMin().y),
                                  std::max(a.GetMin().z, b.GetMin().z));
    const Vector3f high = Vector3f(std::min(a.GetMax().x, b.GetMax().x), std::min(a.GetMax().y, b.GetMax().y),
                                   std::min(a.GetMax().z, b.GetMax().z));
    if (low.x > high.x || low.y > high.y || low.z > high.z)
        return -1.0f;
    return std::max((high.x - low.x) * (high.y - low.y) * (high.z - low.z), kSmallestVolume);
}

bool CompareProbeCandidates(const ProbeCandidate& a, const ProbeCandidate& b, const AABB& aBox, const AABB& bBox,
                            const Vector3f& rendererCenter)
{
    if (a.importance != b.importance)
        return a.importance > b.importance;
    const float difference = a.weight - b.weight;
    if (difference * difference > kEqualWeightTolerance)
        return a.weight > b.weight;
    return SquaredDistance(aBox.m_Center, rendererCenter) < SquaredDistance(bBox.m_Center, rendererCenter);
}

bool IsBoxInside(const AABB& inner, const AABB& outer)
{
    const Vector3f innerMin = inner.GetMin();
    const Vector3f innerMax = inner.GetMax();
    const Vector3f outerMin = outer.GetMin();
    const Vector3f outerMax = outer.GetMax();
    return innerMin.x >= outerMin.x && innerMin.y >= outerMin.y && innerMin.z >= outerMin.z &&
           innerMax.x <= outerMax.x && innerMax.y <= outerMax.y && innerMax.z <= outerMax.z;
}

// Two probes: a more important first probe, or one nested in the second, covers the renderer
// by its share of the renderer's volume; side by side they share by overlap; a more important
// second probe, or one nested in the first, takes its share away from the first. One probe
// blends with the default reflection only for usage 2.
float ComputeBlendFactor(const ProbeCandidate& first, const AABB& firstBox, const ProbeCandidate* second,
                         const AABB* secondBox, const AABB& renderer, int32_t usage)
{
    const float volume = BoxVolume(renderer);
    if (second != nullptr && secondBox != nullptr && second->weight > 0.0f)
    {
        if (second->importance < first.importance)
            return first.weight / volume;
        if (second->importance > first.importance)
            return 1.0f - second->weight / volume;
        if (IsBoxInside(firstBox, *secondBox))
            return first.weight / volume;
        if (IsBoxInside(*secondBox, firstBox))
            return 1.0f - second->weight / volume;
        return first.weight / (first.weight + second->weight);
    }
    if (usage == kUsageBlendWithSkybox)
        return std::clamp(first.weight / volume, 0.0f, 1.0f);
    return 1.0f;
}

AABB GrowBoxToContain(const AABB& box, const Vector3f& point)
{
    const Vector3f low(std::min(box.GetMin().x, point.x), std::min(box.GetMin().y, point.y),
                       std::min(box.GetMin().z, point.z));
    const Vector3f high(std::max(box.GetMax().x, point.x), std::max(box.GetMax().y, point.y),
                        std::max(box.GetMax().z, point.z));
    return AABB((low + high) * 0.5f, (high - low) * 0.5f);
}
