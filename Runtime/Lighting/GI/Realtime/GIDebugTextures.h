#pragma once

#include <cstdint>

#include "Platform/Enlighten/GeoGuid.h"
#include "Runtime/SceneGraph/Scenes/Hash128.h"

class EnlightenRuntimeManager;

// The kinds of GI debug texture of one system.
enum GIDebugTextureType : int32_t
{
    kGIDebugNone = 0,
    kGIDebugAlbedo = 1,
    kGIDebugEmission = 2,
    kGIDebugIrradiance = 3,
    kGIDebugDirectionality = 4,
    kGIDebugInputLighting = 7,
};

// The size a system's debug texture of that type has; false for an unknown type or a system
// without the data it shows.
bool GetGIDebugTextureSize(EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid, int32_t textype,
                           int32_t& width, int32_t& height);
// Changes whenever the system's debug texture of that type would show something new: after a
// frame that sent albedo (types 1 and 2) or uploaded output (the others).
Hash128 GetGIDebugTextureHash(const EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid,
                              int32_t textype);
