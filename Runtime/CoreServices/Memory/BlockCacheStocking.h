#pragma once

// While one lives on a thread, a request its block cache cannot serve takes a few more blocks of
// the size class at once, carved from one C-library chunk, and keeps them in the cache, recorded
// under one lock. Meant for a thread that allocates many objects which other threads free (a
// loading thread): its cache never fills from its own frees, so every request would otherwise
// pay the C library, the allocator's lock and its bookkeeping alone. The stocked blocks stay
// bounded by the cache's limits and are released with the thread's other cached blocks; a
// chunk goes back to the C library with the last of its blocks.
class BlockCacheStocking
{
public:
    BlockCacheStocking();
    ~BlockCacheStocking();
    BlockCacheStocking(const BlockCacheStocking&) = delete;
    BlockCacheStocking& operator=(const BlockCacheStocking&) = delete;

    static bool IsOnForCallingThread();

private:
    bool m_WasOn;
};
