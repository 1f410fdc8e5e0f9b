#pragma once

#include <cstddef>
#include <set>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Threads/Mutex.h"

// The (message, mode, instance ID) triples already logged through PostLogEntryOnce. The main
// thread and the graphics thread both post once-only entries, so every access is locked.
class LogOnceMessages
{
public:
    // True when the triple was new and is now remembered.
    bool Insert(const std::string& message, LogMode mode, int instanceID);
    void Clear();
    size_t Count();

private:
    struct Entry
    {
        std::string message;
        LogMode mode;
        int instanceID;
    };
    // Instance ID, then mode, then the message bytes (a shorter prefix first).
    struct EntryOrder
    {
        bool operator()(const Entry& a, const Entry& b) const;
    };
    // Set nodes live under "Utility" like the set itself.
    template <typename T>
    struct NodeAllocator
    {
        using value_type = T;
        NodeAllocator() = default;
        template <typename U>
        NodeAllocator(const NodeAllocator<U>&) {}
        T* allocate(size_t count)
        {
            void* memory = AllocateLabeled(count * sizeof(T), kMemUtility, alignof(T), "", __LINE__);
            if (memory == nullptr)
                throw std::bad_alloc();  // std::set cannot take a null node; the caller catches it
            return static_cast<T*>(memory);
        }
        void deallocate(T* pointer, size_t) { FreeLabeled(pointer, kMemUtility); }
        template <typename U>
        bool operator==(const NodeAllocator<U>&) const { return true; }
    };

    Mutex m_Mutex;
    std::set<Entry, EntryOrder, NodeAllocator<Entry>> m_Entries;
};

// The process-wide set; null before the start-up initialisers and after the cleanups.
LogOnceMessages* GetLogOnceMessages();
