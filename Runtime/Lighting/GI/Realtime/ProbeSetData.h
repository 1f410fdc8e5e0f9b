#pragma once

#include "Platform/Enlighten/EnlightenObjects.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// The positions of a probe set's probes, one four-float record each.
using ProbeSetPositions = dynamic_array<Vector4f>;

// The precomputed data of one probe set; frees what it holds when destroyed.
class ProbeSetData
{
public:
    ProbeSetData() = default;
    ~ProbeSetData();
    ProbeSetData(const ProbeSetData&) = delete;
    ProbeSetData& operator=(const ProbeSetData&) = delete;

    Enlighten::RadProbeSetCore* probeSet = nullptr;
    ProbeSetPositions* positions = nullptr;
};

// Probe positions live in the kit's allocator like the rest of a probe set's data.
ProbeSetPositions* CreateProbeSetPositions();
void DestroyProbeSetPositions(ProbeSetPositions* positions);
