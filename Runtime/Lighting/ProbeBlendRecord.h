#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Vector3.h"

// One reflection probe as an object samples it: its box (centre, extent), its cube texture, the
// texture's HDR decode values, and its position with the box-projection flag (1 or 0).
struct ProbeBlendEntry
{
    Vector3f boxCenter;
    Vector3f boxExtent;
    int32_t textureID;
    float hdrDecode[4];
    Vector3f position;
    float boxProjection;
};

// The two probes an object blends between and the blend weight. Compared as raw memory, so a
// record is always built from a zeroed one (a cleared record has every field 0).
struct ProbeBlendRecord
{
    ProbeBlendEntry entries[2];
    float blend;
};
static_assert(sizeof(ProbeBlendEntry) == 60, "eleven floats and a texture ID, no padding");
static_assert(sizeof(ProbeBlendRecord) == 124, "two entries and the blend, no padding");
