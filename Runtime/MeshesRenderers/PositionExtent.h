#pragma once

#include <cstring>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Vector3.h"

// A position at any alignment, read a float at a time: one copy of all twelve bytes goes
// through memory and stalls the float loads that follow it.
inline Vector3f LoadPosition(const void* at)
{
    const auto* bytes = static_cast<const unsigned char*>(at);
    Vector3f p;
    std::memcpy(&p.x, bytes, sizeof(float));
    std::memcpy(&p.y, bytes + sizeof(float), sizeof(float));
    std::memcpy(&p.z, bytes + 2 * sizeof(float), sizeof(float));
    return p;
}

// The least and greatest coordinates of the positions taken in. Each coordinate is compared the
// way std::min and std::max compare, so a NaN taken first stays and later ones are passed over:
// any walk that takes the same first position gives the same extent, whatever order the rest
// come in. A walk keeps its extent in a local of its own and returns a copy: an extent that is
// the caller's return slot stays in memory, stored again for every position.
struct PositionExtent
{
    Vector3f minimum;
    Vector3f maximum;
    bool any = false;

    void Take(const Vector3f& p)
    {
        if (!any)
        {
            minimum = maximum = p;
            any = true;
            return;
        }
        Widen(p);
    }

    // For a walk that has taken its first position.
    void Widen(const Vector3f& p)
    {
        minimum.x = p.x < minimum.x ? p.x : minimum.x;
        minimum.y = p.y < minimum.y ? p.y : minimum.y;
        minimum.z = p.z < minimum.z ? p.z : minimum.z;
        maximum.x = maximum.x < p.x ? p.x : maximum.x;
        maximum.y = maximum.y < p.y ? p.y : maximum.y;
        maximum.z = maximum.z < p.z ? p.z : maximum.z;
    }

    // The box of what was taken; the empty box when nothing was.
    AABB Box() const { return any ? AABB((maximum + minimum) * 0.5f, (maximum - minimum) * 0.5f) : AABB(); }
};
