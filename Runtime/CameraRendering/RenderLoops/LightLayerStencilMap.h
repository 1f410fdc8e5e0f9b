#pragma once

#include <cstdint>

// Which stencil bit of the deferred paths marks each layer that some light excludes: the first
// four such layers, in ascending order, get bits 3, 2, 1 and 0; later ones get none, so their
// objects are lit even by lights that exclude them. Built once per camera render.
struct LightLayerStencilMap
{
    static constexpr int kLayerCount = 32;
    static constexpr int kStencilBits = 4;

    uint32_t mask = 0;
    int32_t bitOfLayer[kLayerCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Layers in the mask; may exceed the four bits.
    int32_t count = 0;
};

void BuildLightLayerStencilMap(LightLayerStencilMap& map, uint32_t excludedLayers);
// The layers that at least one enabled light's culling mask leaves out (lights with an empty
// mask are not counted); 0 without such lights.
uint32_t GetLightExcludedLayers();
// The stencil bits of the layers a light's culling mask excludes; 0 for a light of every layer.
uint32_t GetLightStencilLayerBits(uint32_t cullingMask, const LightLayerStencilMap& map);
