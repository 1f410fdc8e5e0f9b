#pragma once

#include <cstdint>

#include "Platform/Enlighten/GeoGuid.h"
#include "Runtime/SceneGraph/Scenes/Hash128.h"

class EnlightenRuntimeManager;
class RadiosityData;
struct ColorRGBA;

// Renders the albedo (and, with the flag, the emission) of the system's renderers through the
// meta pass into its albedo and emission images and the kit's buffers. Emission mode non-zero
// draws baked emission too. False, writing no message, without loaded data, its albedo
// resources or its material data, or when a rendering fails.
bool RenderSystemAlbedo(EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid, bool emission,
                        int32_t emissionMode);

// Makes the instance's emission dynamic with the colour (sRGB, decoded here) and refills the
// system's emissive buffer. False, writing no message, for missing data or resources or an
// instance the system does not hold.
bool UpdateInstanceEmission(const Hash128& instanceHash, RadiosityData* data, const ColorRGBA& colour);

// Refills the system's albedo and emissive buffers from its images and queues them for the kit.
// False without data, buffers or material data.
bool IssueAlbedoUpdate(EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid);
