#pragma once

#include <cstdint>

#include "Platform/Enlighten/GeoGuid.h"
#include "Runtime/SceneGraph/Scenes/Hash128.h"

class AtlasedSystem;
class EnlightenRuntimeManager;
class Texture2D;
struct EnlightenSystemAtlasInformation;

// The atlas a system is placed in by the current scene mapping, or null.
const EnlightenSystemAtlasInformation* FindAtlasPlacement(const Geo::GeoGuid& systemGuid);
// The address of the system's first texel of that output inside its atlas texture, with a use
// of the atlas taken and stored in the system; null (no atlas stored) when the system or its
// atlas is not in the scene mapping.
void* AcquireAtlasOutput(EnlightenRuntimeManager& manager, AtlasedSystem& system, int32_t outputIndex);
// The atlas texture of a live system found by its data hash; null when anything is missing.
Texture2D* FindSystemTexture(EnlightenRuntimeManager& manager, const Hash128& dataHash, int32_t slot);
// Hands the lightmap settings one texture triple per atlas of the scene mapping.
void AssignOutputTextures(EnlightenRuntimeManager& manager);
// Uploads every dirty slot; returns whether any was dirty.
bool UploadDirtyAtlases(EnlightenRuntimeManager& manager);
void ReleaseUnusedAtlases(EnlightenRuntimeManager& manager);
// Lets go of every record; one still in use keeps its textures until its last system is gone.
void ReleaseAllAtlases(EnlightenRuntimeManager& manager);
