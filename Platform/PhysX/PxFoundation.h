#pragma once

#include <cstddef>
#include <new>
#include <utility>

#include "Platform/PhysX/PxMath.h"

namespace physx
{
constexpr PxU32 PX_PHYSICS_VERSION = 0x03030100;

// Error codes the kit reports through its error callback.
struct PxErrorCode
{
    enum Enum : PxU32
    {
        eNO_ERROR = 0,
        eDEBUG_INFO = 1,
        eDEBUG_WARNING = 2,
        eINVALID_PARAMETER = 4,
        eINVALID_OPERATION = 8,
        eOUT_OF_MEMORY = 16,
        eINTERNAL_ERROR = 32,
        eABORT = 64,
        ePERF_WARNING = 128,
        eMASK_ALL = 0xFFFFFFFF,
    };
};

class PxAllocatorCallback
{
public:
    virtual ~PxAllocatorCallback() = default;
    // 16-byte aligned blocks.
    virtual void* allocate(size_t size, const char* typeName, const char* filename, int line) = 0;
    virtual void deallocate(void* pointer) = 0;
};

class PxErrorCallback
{
public:
    virtual ~PxErrorCallback() = default;
    virtual void reportError(PxErrorCode::Enum code, const char* message, const char* file, int line) = 0;
};

class PxFoundation
{
public:
    PxAllocatorCallback& getAllocatorCallback() const { return *m_Allocator; }
    PxErrorCallback& getErrorCallback() const { return *m_ErrorCallback; }
    void setErrorLevel(PxU32 mask) { m_ErrorMask = mask; }
    PxU32 getErrorLevel() const { return m_ErrorMask; }
    PxU32 getVersion() const { return m_Version; }
    void release();

    PxFoundation(PxU32 version, PxAllocatorCallback& allocator, PxErrorCallback& errors)
        : m_Version(version), m_Allocator(&allocator), m_ErrorCallback(&errors) {}

private:
    PxU32 m_Version;
    PxAllocatorCallback* m_Allocator;
    PxErrorCallback* m_ErrorCallback;
    PxU32 m_ErrorMask = PxErrorCode::eMASK_ALL;
};

// Null for another version, and while a foundation exists: the kit allows one per process.
PxFoundation* PxCreateFoundation(PxU32 version, PxAllocatorCallback& allocator, PxErrorCallback& errors);
// The live foundation, or null.
PxFoundation* PxGetFoundation();

// Hands a message to the error callback when the foundation's mask lets its code through.
void PxReportError(PxErrorCode::Enum code, const char* message, const char* file, int line);

// The kit's own objects live in blocks of the foundation's allocator (plain heap without one).
void* PxAllocate(size_t size, const char* typeName);
void PxDeallocate(void* pointer);

template <class T, class... Args>
T* PxNew(Args&&... args)
{
    void* memory = PxAllocate(sizeof(T), "PxObject");
    return memory != nullptr ? new (memory) T(std::forward<Args>(args)...) : nullptr;
}

template <class T>
void PxDelete(T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    PxDeallocate(object);
}
}  // namespace physx
