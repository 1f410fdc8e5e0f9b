#pragma once

#include <cstdint>

#include "Platform/Enlighten/EnlightenObjects.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

namespace Geo
{
class IGeoStream;
class GeoRGBXTexture;
}

// The readers of the precomputed GI files. Each returns a new object (free it with the kit's
// Destroy functions) or null for a wrong magic or version, a failed read, or a block length
// that is negative or beyond the bytes left; nothing is allocated before its size is checked
// and what a failed read allocated is freed. Nothing is logged: the loader names the file.

// Optional blocks of "iws": 0x2, 0x4, 0x8, 0x10 take blocks 1 to 4.
constexpr uint32_t kInputWorkspaceAllBlocks = 0x1E;
// Optional blocks of "rsc": 0x4 takes block 2 and 0x1 block 3; the loader asks for block 2.
constexpr uint32_t kRadSystemCoreLoaderBlocks = 0x4;
// Optional blocks of "rpc": 0x1 block 0, 0x8 block 2, 0x2 block 3, 0x4 block 4, 0x10 block 5.
constexpr uint32_t kRadProbeSetCoreAllBlocks = 0x1F;

Enlighten::VisibilityData* ReadVisibilityData(Geo::IGeoStream& stream);
Enlighten::ClusterAlbedoWorkspaceMaterialData* ReadClusterAlbedoWorkspaceMaterialData(Geo::IGeoStream& stream);
Enlighten::InputWorkspace* ReadInputWorkspace(Geo::IGeoStream& stream, uint32_t flags);
Enlighten::RadSystemCore* ReadRadSystemCore(Geo::IGeoStream& stream, uint32_t flags);
Enlighten::RadProbeSetCore* ReadRadProbeSetCore(Geo::IGeoStream& stream, uint32_t flags);
// The "pos" file: a count, then that many four-float records; false for a short file or a count
// beyond the bytes left.
bool ReadProbeSetPositions(Geo::IGeoStream& stream, dynamic_array<Vector4f>& positions);
// The "rgb" file, read by the kit's texture loader.
bool ReadGITexture(Geo::IGeoStream& stream, Geo::GeoRGBXTexture& texture);
