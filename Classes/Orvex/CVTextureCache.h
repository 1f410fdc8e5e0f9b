#pragma once

#include <cstdint>

struct OrvexDisplaySurfaceBase;

// Video texture caches: pixel buffers turned into textures of the selected rendering API
// without a copy. Caches, cache textures and pixel buffers are the platform's reference-counted
// objects; the caller owns what a create function returns and releases it with CVRelease.

// A cache for the shell's Metal device or the main display's context; null (with
// "Error at CVOpenGLESTextureCacheCreate: %d" printed) when it cannot be made.
void* CreateCVTextureCache();
void FlushCVTextureCache(void* cache);
// A cache texture over plane 0 of the image; null on failure.
void* CreateTextureFromCVTextureCache(void* cache, void* image, unsigned width, unsigned height);
unsigned GetGLTextureFromCVTextureCache(void* texture);
void* GetMetalTextureFromCVTextureCache(void* texture);
// The Metal texture under Metal, else the GL name widened to a pointer.
uintptr_t GetTextureFromCVTextureCache(void* texture);
// A 32BGRA pixel buffer of that size, compatible with the selected API.
void* CreatePixelBufferForCVTextureCache(unsigned width, unsigned height);
// A pixel buffer (stored in pixelBuffer) and a cache texture over it; null on failure.
void* CreateReadableRTFromCVTextureCache(void* cache, unsigned width, unsigned height, void** pixelBuffer);

// Releases a display target's cache texture, pixel buffer and cache and clears the three fields.
void ReleaseCVTextureCacheTarget(OrvexDisplaySurfaceBase* surface);
