#pragma once

#include <cstdint>
#include <set>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"

class MemoryPool;
class RenderTexture;

// The engine-wide pool of temporary render textures. Callers ask for a texture of a size and
// format for a frame and hand it back; a returned texture waits on the free list for the next
// request with exactly the same settings (oldest first), so a steady per-frame pattern reuses
// the same textures, and is destroyed once it has waited more than the collection's maximum
// age (the player loop collects with 15 every frame, a scene integration with 0). Textures are
// held by instance ID: one destroyed elsewhere no longer resolves and is skipped. Main thread
// only.
class RenderBufferManager
{
public:
    // Request flags.
    static constexpr uint32_t kCubeMap = 1;
    // Make the device surfaces when first bound; a reused texture has its contents discarded.
    static constexpr uint32_t kNoSurfacesNow = 2;
    static constexpr uint32_t kPoolDepthSurface = 4;
    // Read/write modes: sRGB when rendering is linear, linear, sRGB.
    static constexpr int32_t kReadWriteDefault = 0;
    static constexpr int32_t kReadWriteLinear = 1;
    static constexpr int32_t kReadWriteSRGB = 2;

    RenderBufferManager();
    ~RenderBufferManager();
    RenderBufferManager(const RenderBufferManager&) = delete;
    RenderBufferManager& operator=(const RenderBufferManager&) = delete;

    // A width or height below 1 takes the current camera's size, divided by -edge for a
    // negative edge. Null for unsuitable requests (no camera to size by, an anti-aliasing other
    // than 1, 2, 4 or 8, a cube that is not square and a power of two).
    RenderTexture* GetTempBuffer(int32_t width, int32_t height, int32_t depthFormat, int32_t colorFormat,
                                 uint32_t flags, int32_t readWrite, int32_t antiAliasing);
    void ReleaseTempBuffer(RenderTexture* texture);
    void GarbageCollect(int32_t maximumAge);
    // Destroys every texture of the pool, taken or free.
    void Cleanup();

    int32_t GetFreeCount() const { return m_FreeCount; }
    int32_t GetCreatedCount() const { return m_CreationCount; }

private:
    struct FreeEntry
    {
        int32_t instanceID;
        int32_t releaseFrame;
        FreeEntry* previous;
        FreeEntry* next;
    };
    void RemoveFreeEntry(FreeEntry* entry);

    MemoryPool* m_EntryPool = nullptr;
    FreeEntry* m_FreeHead = nullptr;  // oldest release first
    FreeEntry* m_FreeTail = nullptr;
    int32_t m_FreeCount = 0;
    std::set<int32_t, std::less<int32_t>, FixedLabelStlAllocator<int32_t, kMemTexture>> m_Taken;
    int32_t m_CreationCount = 0;
    int32_t m_FrameCount = 0;
};

// The pool, made on first use.
RenderBufferManager& GetRenderBufferManager();
// Engine clean-up: Cleanup, then the pool itself goes.
void DestroyRenderBufferManager();
