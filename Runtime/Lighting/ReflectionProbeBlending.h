#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/AABB.h"

// How a renderer's box chooses between the probes that overlap it.

// A probe that overlaps the renderer's box: its index among the cube probes, the overlap volume
// and its importance.
struct ProbeCandidate
{
    int32_t index;
    float weight;
    int32_t importance;
};

// The volume of the boxes' intersection (touching counts, at least 1e-5), or -1 when they do
// not meet.
float ComputeOverlapVolume(const AABB& a, const AABB& b);

// Whether candidate a comes before b: higher importance first, then (when the weights differ by
// more than about 0.0032) the larger overlap, then the probe whose box centre is nearer to the
// renderer's centre.
bool CompareProbeCandidates(const ProbeCandidate& a, const ProbeCandidate& b, const AABB& aBox, const AABB& bBox,
                            const Vector3f& rendererCenter);

// Whether every side of `inner` lies within `outer` (equal sides count).
bool IsBoxInside(const AABB& inner, const AABB& outer);

// The weight of the first probe against the second (or, without one, against the default
// reflection) for a renderer box: see the cases in the source.
float ComputeBlendFactor(const ProbeCandidate& first, const AABB& firstBox, const ProbeCandidate* second,
                         const AABB* secondBox, const AABB& renderer, int32_t usage);

// The box grown to contain the point.
AABB GrowBoxToContain(const AABB& box, const Vector3f& point);
