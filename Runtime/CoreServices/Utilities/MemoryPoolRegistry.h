#pragma once

class MemoryPool;

// Takes a pool allocated under "PoolAlloc" (NewLabeled<MemoryPool>(kMemPoolAlloc, ...)) and
// destroys it at runtime shutdown.
void RegisterMemoryPoolForCleanup(MemoryPool* pool);
// Start-up cleanup: destroys and frees every registered pool, then the registry.
void DestroyRegisteredMemoryPools();
