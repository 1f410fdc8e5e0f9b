#pragma once

#include <cstdint>

#include "Platform/Enlighten/GeoGuid.h"
#include "Runtime/SceneGraph/Scenes/Hash128.h"

class EnlightenRuntimeManager;
class Texture2D;
struct ColorRGBA32;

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
// A new texture (the caller's) showing the system's GI data of that type, named
// "Orvex GI textype:<type> (<width>x<height>)"; a terrain's first system shows all its chunks.
// Null, writing no message, for an unsupported type or missing data.
Texture2D* CreateGIDebugTexture(EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid, int32_t textype);
// Writes count texels of the system's albedo (1), emission (2) or input lighting (7); false for
// any other type, missing data, or a count that does not fit the image.
bool FillGIDebugTexels(EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid, int32_t textype,
                       ColorRGBA32* destination, size_t count);

// Changes whenever the system's debug texture of that type would show something new: after a
// frame that sent albedo (types 1 and 2) or uploaded output (the others).
Hash128 GetGIDebugTextureHash(const EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid,
                              int32_t textype);
