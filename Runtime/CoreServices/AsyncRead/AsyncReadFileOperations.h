#pragma once

#include <cstdint>

// How the read manager reaches files. The engine's file layer lives above the core services
// and installs these when the file system is created; the manager holds the opaque handles.
struct AsyncReadFileOperations
{
    // Opens the path for reading without retries; null when it cannot.
    void* (*openForRead)(const char* path);
    // Reads `size` bytes at `offset`; answers the bytes read.
    uint64_t (*readAt)(void* file, uint64_t offset, void* buffer, uint64_t size);
    void (*close)(void* file);
};

// Null uninstalls; without operations every open fails.
void SetAsyncReadFileOperations(const AsyncReadFileOperations* operations);
const AsyncReadFileOperations* GetAsyncReadFileOperations();
