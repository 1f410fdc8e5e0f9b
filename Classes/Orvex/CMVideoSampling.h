#pragma once

#include <cstddef>
#include <cstdint>

// A video sample turned into a texture of the selected rendering API through a CoreVideo
// texture cache, without copying its pixels. Holds at most one image buffer and one cache
// texture: each new sample replaces the previous pair.
struct CMVideoSampling
{
    void* cvTextureCache = nullptr;
    void* cvTextureCacheTexture = nullptr;
    void* cvImageBuffer = nullptr;
};

// Clears the record and makes its texture cache (left null, with the cache's message, when
// that fails).
void CMVideoSamplingInitialize(CMVideoSampling* sampling);
// Releases image buffer, texture and cache, each when present, and clears them.
void CMVideoSamplingUninitialize(CMVideoSampling* sampling);
// The sample's image as a texture: its native handle (0 when it cannot be made) and the
// image's size. Under OpenGL ES the texture filters linearly and clamps to the edge; the
// texture bound to the 2D target stays bound. The cache's context must be current.
intptr_t CMVideoSamplingSampleBuffer(CMVideoSampling* sampling, void* sampleBuffer, size_t* width, size_t* height);
// The native handle of the last texture made, 0 before the first.
intptr_t CMVideoSamplingLastSampledTexture(const CMVideoSampling* sampling);
