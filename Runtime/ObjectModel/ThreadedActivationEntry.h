#pragma once

#include <atomic>
#include <cstdint>

class Object;
class TypeTree;

// An object read (or being read) from its file and waiting to be entered into the registry on
// the main thread. Pointers first: with the key, a hash bucket is 32 bytes, two to a cache line.
struct ThreadedActivationEntry
{
    Object* object = nullptr;
    const TypeTree* storedTypeTree = nullptr;
    // The object's, kept here so that sorting the entries for integration need not reach into
    // objects written long ago.
    int32_t classID = 0;
    bool usedCheckedReader = false;
    // Set last, once the object is read. An entry of an open load range is completed by the
    // loading thread without the queue's lock, so the flag is stored with release and read with
    // acquire: whoever sees it set also sees the object's read fields and the entry's.
    bool completed = false;
    bool readRequested = false;

    bool IsCompleted() const
    {
        return std::atomic_ref<bool>(const_cast<bool&>(completed)).load(std::memory_order_acquire);
    }
    void SetCompleted(bool value) { std::atomic_ref<bool>(completed).store(value, std::memory_order_release); }
};
