#pragma once

#include <cstring>

#include "Platform/Enlighten/GeoGuid.h"
#include "Runtime/SceneGraph/Scenes/Hash128.h"

// The kit's GUIDs and the engine's content hashes are the same 128 bits.
inline Geo::GeoGuid ToGeoGuid(const Hash128& hash)
{
    Geo::GeoGuid guid;
    std::memcpy(&guid, hash.bytes, sizeof(guid));
    return guid;
}

inline Hash128 ToHash128(const Geo::GeoGuid& guid)
{
    Hash128 hash;
    std::memcpy(hash.bytes, &guid, sizeof(guid));
    return hash;
}

// The one environment the runtime gives the kit.
inline constexpr Geo::GeoGuid kGIEnvironmentGuid{0, 8};

// The items of the GI keyed sets; each begins with its 16-byte key.
struct GIDataKey
{
    Hash128 hash;
};

struct GILiveObject
{
    Hash128 hash;
    Geo::GeoGuid guid;
};

struct GILightKey
{
    Hash128 stateHash;
    int32_t instanceID = 0;
};
