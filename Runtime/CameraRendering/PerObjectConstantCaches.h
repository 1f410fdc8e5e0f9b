#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/SphericalHarmonicsL2.h"
#include "Runtime/Lighting/ProbeBlendRecord.h"

class BaseRenderer;
class DrawBatcher;
class ShaderPropertySheet;

// The per-object constants a loop sets between objects, one cache of each kind per loop call.
// Each writes into its batcher's pending properties, and only when the value differs from the
// one last sent; a change first flushes the batcher's open run, so a run never spans two values.

// "orvex_SHAr" ... "orvex_SHC" from 27 coefficients (red 0-8, green 9-17, blue 18-26).
void SetSHConstants(ShaderPropertySheet& sheet, const float coefficients[SphericalHarmonicsL2::kCoefficientCount]);

class SHConstantCache
{
public:
    // Sends all-zero coefficients.
    void Init(DrawBatcher& batcher);
    void Apply(const float coefficients[SphericalHarmonicsL2::kCoefficientCount]);
    void Apply(const SphericalHarmonicsL2& sh) { Apply(sh.sh); }

private:
    DrawBatcher* m_Batcher = nullptr;
    float m_Last[SphericalHarmonicsL2::kCoefficientCount] = {};
};

// "orvex_LightmapST" and "orvex_DynamicLightmapST": a lightmapped renderer's own scale-offsets,
// else (1, 1, 0, 0), which is sent once and then stays until a renderer changes it.
class LightmapSTCache
{
public:
    // Sends the default.
    void Init(DrawBatcher& batcher);
    // `staticBatchKey` non-zero: the geometry is pre-transformed into lightmap space, so the
    // default applies.
    void Apply(const BaseRenderer& renderer, int32_t staticBatchKey);

private:
    void Send(const Vector4f& lightmapST, const Vector4f& dynamicST);

    DrawBatcher* m_Batcher = nullptr;
    bool m_DefaultIsCurrent = false;
};

// "orvex_SpecCube0"/"orvex_SpecCube1" with their HDR, box and position vectors.
class ReflectionProbeCache
{
public:
    // Sends `defaultRecord`.
    void Init(DrawBatcher& batcher, const ProbeBlendRecord& defaultRecord);
    void Apply(const ProbeBlendRecord& record);

private:
    void Send(const ProbeBlendRecord& record);

    DrawBatcher* m_Batcher = nullptr;
    ProbeBlendRecord m_Last = {};
};
