/*
 * Finds the layers that lights leave out, gives the lowest four a stencil bit each, and turns a
 * light's culling mask into the bits of its excluded layers.
 */
#include "Runtime/CameraRendering/RenderLoops/LightLayerStencilMap.h"

#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightManager.h"

void BuildLightLayerStencilMap(LightLayerStencilMap& map, uint32_t excludedLayers)
{
    map = LightLayerStencilMap{};
    map.mask = excludedLayers;
    for (int layer = 0; layer < LightLayerStencilMap::kLayerCount; ++layer)
    {
        if ((excludedLayers & (1u << layer)) == 0)
            continue;
        // If layers 2 and 5 are excluded, layer 2 gets bit 3 and layer 5 gets bit 2.
        if (map.count < LightLayerStencilMap::kStencilBits)
            map.bitOfLayer[layer] = LightLayerStencilMap::kStencilBits - 1 - map.count;
        ++map.count;
    }
}

uint32_t GetLightExcludedLayers()
{
    const LightManager* manager = GetLightManagerPtr();
    if (manager == nullptr)
        return 0;
    // Starting from all ones makes the complement 0 when no light narrows it; one light without
    // layer 2 leaves 0xFFFFFFFB and returns 4.
    uint32_t includedByAll = 0xFFFFFFFFu;
    for (Light* light = manager->First(); light != nullptr; light = manager->Next(*light))
    {
        const uint32_t mask = light->GetLightData().m_CullingMask.m_Bits;
        if (mask != 0)
            includedByAll &= mask;
    }
    return ~includedByAll;
}

uint32_t GetLightStencilLayerBits(uint32_t cullingMask, const LightLayerStencilMap& map)
{
    if (cullingMask == 0xFFFFFFFFu)
        return 0;
    uint32_t bits = 0;
    for (int layer = 0; layer < LightLayerStencilMap::kLayerCount; ++layer)
    {
        if ((cullingMask & (1u << layer)) == 0 && map.bitOfLayer[layer] >= 0)
            bits |= 1u << map.bitOfLayer[layer];
    }
    return bits;
}
