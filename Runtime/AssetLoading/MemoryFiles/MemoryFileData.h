#pragma once

#include <cstdint>

#include "Runtime/AssetLoading/FileSystem/SharedFileObject.h"
#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/CoreServices/Threads/Mutex.h"

// The shared byte store behind memory files. Each kind serialises its operations with its
// own mutex; Lock keeps the mutex until Unlock.
class MemoryFileData : public SharedFileObject
{
public:
    // A contiguous view of all bytes (null when empty), valid until Unlock.
    virtual bool Lock(void** view) = 0;
    virtual void Unlock(void* view) = 0;
    // Copies out; never waits. Answers the bytes copied.
    virtual uint64_t Read(uint64_t position, uint64_t size, void* destination) = 0;
    // Copies in, growing when the kind allows. Answers the bytes copied.
    virtual uint64_t Write(uint64_t position, uint64_t size, const void* source) = 0;
    virtual void SetSize(uint64_t size) = 0;
    virtual uint64_t GetSize() = 0;

    MemoryLabel GetMemoryLabel() const { return m_Label; }

protected:
    explicit MemoryFileData(MemoryLabel label) : m_Label(label) {}

    MemoryLabel m_Label;
    Mutex m_Mutex;
};
