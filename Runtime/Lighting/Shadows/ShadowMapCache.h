#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"

class RenderTexture;

// What one drawn shadow map leaves for the receivers: the map, the world-to-shadow matrix of
// each cascade, the cascade boundaries and the cascade spheres (centre, squared radius).
struct ShadowMapCacheEntry
{
    RenderTexture* shadowMap = nullptr;
    Matrix4x4f worldToShadow[4] = {};
    float splitDistances[5] = {};
    Vector4f splitSpheres[4];
    int32_t cascadeCount = 0;
};

// A camera's shadow maps of the current render, keyed by the light's instance ID, so that a
// light's map is drawn once even when several passes of the camera draw its receivers. The
// camera makes it with itself, empties it (returning the maps to the temporary render-texture
// pool) after each render and deletes it with itself. Main thread only.
class ShadowMapCache
{
public:
    static ShadowMapCache* Create();
    // Frees the entries; the maps are not touched (they went back to the pool after the render).
    static void Delete(ShadowMapCache* cache);

    // The light's entry, or null when its map was not drawn for this render yet.
    ShadowMapCacheEntry* Find(int32_t lightInstanceID);
    // Keeps a copy of the entry; a light that already has one keeps its first, so the map a
    // receiver may already be bound to stays the one that is released.
    void Insert(const ShadowMapCacheEntry& entry, int32_t lightInstanceID);
    // Returns every cached map to the temporary render-texture pool and empties the cache.
    void ReleaseAll();

    size_t GetCount() const { return m_Entries.size(); }

    // Use Create and Delete; public for the labelled allocation.
    ShadowMapCache() = default;
    ShadowMapCache(const ShadowMapCache&) = delete;
    ShadowMapCache& operator=(const ShadowMapCache&) = delete;

private:
    using Entry = std::pair<const int32_t, ShadowMapCacheEntry>;
    std::map<int32_t, ShadowMapCacheEntry, std::less<int32_t>, FixedLabelStlAllocator<Entry, kMemShadow>> m_Entries;
};
