#pragma once

#include <atomic>
#include <cstdint>

// The three textures of one real-time lightmap atlas, shared by every system placed in it:
// slot 0 irradiance, slot 1 directional irradiance, slot 2 static directionality.
struct alignas(16) AtlasTextures
{
    static constexpr int kSlotCount = 3;
    // RGBA32 texels.
    static constexpr int32_t kTexelBytes = 4;

    int32_t texture[kSlotCount] = {0, 0, 0};
    // New texels that are not uploaded yet; main thread only.
    bool dirty[kSlotCount] = {false, false, false};
    // Output textures of live systems pointing into the atlas. Systems are destroyed where the
    // kit runs their removal, which may be its worker, so only atomic changes.
    std::atomic<int32_t> useCount{1};
    // Set when the manager let go of a record still in use: its last system frees it then.
    std::atomic<bool> orphaned{false};
    // Whoever frees an orphaned record first claims it.
    std::atomic<bool> freeClaimed{false};
};

// Destroys the three textures unless the record is still in use, which is an error; returns
// whether they were destroyed.
bool ReleaseAtlasTextures(AtlasTextures& atlas);
// Frees a record whose textures were released.
void FreeAtlasTextures(AtlasTextures* atlas);
// Frees an orphaned record once, whichever of its last system and the manager comes last.
void FreeOrphanedAtlasOnce(AtlasTextures* atlas);
