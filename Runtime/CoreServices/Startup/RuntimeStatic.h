#pragma once

#include <cstddef>
#include <new>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"

// When a runtime static's object is created.
enum RuntimeStaticMode : int
{
    kRuntimeStaticCreateAtOnce = 0,       // when the record is initialised
    kRuntimeStaticCreateAtStartup = 1,    // by the registered initialisers
    kRuntimeStaticCreateOnDemand = 2,     // by the first EnsureCreated
};

// A process-wide object that the language's static initialisation does not construct: it is
// allocated on the engine heap under a memory label, created through the init/cleanup
// registry or on demand, and destroyed at shutdown. The record names it for memory reports.
class RuntimeStaticRecord
{
public:
    static constexpr int kNameCapacity = 32;  // 31 characters and the terminating 0

    const char* RootName() const { return m_RootName; }
    const char* AreaName() const { return m_AreaName; }
    MemoryLabel Label() const { return m_Label; }
    size_t Alignment() const { return m_Alignment; }

protected:
    constexpr RuntimeStaticRecord(MemoryLabel label, size_t alignment) : m_Label(label), m_Alignment(alignment) {}

    // Copies the names (null gives "") and registers the cleanup, and for mode 1 the
    // creation, with the registry.
    void Register(const char* rootName, const char* areaName, int mode, int order, InitCleanupFunction ensureCreated,
                  InitCleanupFunction destroy, void* userData, InitCleanupRegistry& registry);

    void* m_Instance = nullptr;
    MemoryLabel m_Label;
    size_t m_Alignment;
    char m_RootName[kNameCapacity] = {};
    char m_AreaName[kNameCapacity] = {};
};

template <typename T>
class RuntimeStatic : public RuntimeStaticRecord
{
public:
    constexpr RuntimeStatic(MemoryLabel label, size_t alignment) : RuntimeStaticRecord(label, alignment) {}

    // Placed in a static initialiser:
    //   static RuntimeStatic<Foo> s_Foo(kMemManager, 16, nullptr, nullptr, kRuntimeStaticCreateAtStartup, 0);
    RuntimeStatic(MemoryLabel label, size_t alignment, const char* rootName, const char* areaName, int mode, int order,
                  InitCleanupRegistry& registry = GlobalInitCleanupRegistry())
        : RuntimeStaticRecord(label, alignment)
    {
        Initialize(rootName, areaName, mode, order, registry);
    }

    RuntimeStatic(const RuntimeStatic&) = delete;
    RuntimeStatic& operator=(const RuntimeStatic&) = delete;

    void Initialize(const char* rootName, const char* areaName, int mode, int order,
                    InitCleanupRegistry& registry = GlobalInitCleanupRegistry())
    {
        Register(rootName, areaName, mode, order, &RuntimeStatic::EnsureCreatedCallback, &RuntimeStatic::DestroyCallback,
                 this, registry);
        if (mode == kRuntimeStaticCreateAtOnce)
            Create();
    }

    // Allocates and value-initialises the object (a plain struct comes out all zero).
    void Create()
    {
        void* memory = AllocateLabeled(sizeof(T), m_Label, m_Alignment < alignof(T) ? alignof(T) : m_Alignment, "",
                                       __LINE__);
        m_Instance = memory != nullptr ? new (memory) T() : nullptr;
    }

    void EnsureCreated()
    {
        if (m_Instance == nullptr)
            Create();
    }

    void Destroy()
    {
        if (m_Instance == nullptr)
            return;
        T* object = static_cast<T*>(m_Instance);
        object->~T();
        FreeLabeled(object, m_Label);
        m_Instance = nullptr;
    }

    T* Get() const { return static_cast<T*>(m_Instance); }

private:
    static void EnsureCreatedCallback(void* record) { static_cast<RuntimeStatic*>(record)->EnsureCreated(); }
    static void DestroyCallback(void* record) { static_cast<RuntimeStatic*>(record)->Destroy(); }
};
