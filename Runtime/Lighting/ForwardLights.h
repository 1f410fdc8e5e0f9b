#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/SphericalHarmonicsL2.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

struct ActiveLight;
struct ActiveLights;
struct DeviceLightData;
struct LightIndexEntry;
struct PassGlobals;
struct VisibleNode;

// Which lights light one object in the forward loop: a main directional light for the base
// pass, per-pixel lights for additive passes, up to four vertex lights, and the rest folded into
// the object's spherical harmonics. Each object gets one ForwardLightsBlock in a byte buffer the
// loop owns; the block's light pointers follow it in the buffer, additive lights first.
struct ForwardLightsBlock
{
    SphericalHarmonicsL2 sh;
    const ActiveLight* mainLight;
    int32_t additiveLightCount;
    int32_t vertexLightCount;
    float lastAdditiveFade;  // the last additive light's weight; the rest goes to its vertex twin
    float lastVertexFade;    // the last vertex light's weight, so lights fade out rather than pop

    const ActiveLight* const* GetLights() const { return reinterpret_cast<const ActiveLight* const*>(this + 1); }
    const ActiveLight* const* GetAdditiveLights() const { return GetLights(); }
    const ActiveLight* const* GetVertexLights() const { return GetLights() + additiveLightCount; }
    // Bytes of this block with its pointers: the offset of the next block in the buffer.
    size_t GetByteSize() const
    {
        return sizeof(ForwardLightsBlock) + sizeof(const ActiveLight*) * size_t(additiveLightCount + vertexLightCount);
    }
};
static_assert(sizeof(ForwardLightsBlock) % alignof(const ActiveLight*) == 0, "blocks and pointers share one buffer");

// Bits of ForwardLightsOptions::flags.
constexpr uint32_t kForwardLightsLightmapped = 1u << 0;
constexpr uint32_t kForwardLightsVertexLit = 1u << 1;
constexpr uint32_t kForwardLightsNoAdditive = 1u << 2;
constexpr uint32_t kForwardLightsProbeMode1 = 1u << 3;  // the pass accepts light-probe usage 1
constexpr uint32_t kForwardLightsProbeMode2 = 1u << 4;  // ... and usage 2

struct ForwardLightsOptions
{
    uint32_t flags = 0;
    int32_t pixelLightCount = 0;
    SphericalHarmonicsL2 ambientSH;
};

// Appends the object's block to `buffer` (at its end, whose size stays a multiple of 8).
// `lightList` holds the object's `count` lights, most important first; it is not changed.
void BuildForwardObjectLights(dynamic_array<uint8_t>& buffer, const LightIndexEntry* lightList, int32_t count,
                              const ActiveLights& activeLights, const VisibleNode& objectInfo,
                              const ForwardLightsOptions& options);
// Folds a light into the block's harmonics as a directional light from the object's centre.
void AddLightToSH(const VisibleNode& objectInfo, const ActiveLight& light, ForwardLightsBlock& block, float weight);

// The main light and up to four vertex lights of a forward base pass, from the object's block.
void SetupForwardBaseLights(const ForwardLightsBlock& block, PassGlobals& passContext);
// Up to eight vertex lights of a vertex-lit pass, in view space of the device's view matrix.
void SetupVertexLights(int32_t count, const DeviceLightData* records, PassGlobals& passContext);
void SetupVertexLightsFromList(int32_t count, const ActiveLight* const* activeLights, PassGlobals& passContext);

// Whether the renderer's light probes give it coefficients; the probes at its anchor or centre.
bool EvaluateRendererLightProbes(const VisibleNode& objectInfo, SphericalHarmonicsL2& out);
