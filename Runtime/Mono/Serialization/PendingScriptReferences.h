#pragma once

// Object references of a script's stored fields that a load cannot answer while it reads the
// script: the target is stored later in the same file, or in a file not loaded yet, and a read
// in progress loads nothing. Each is kept as its field slot and the target's instance ID (known
// for every object of a file being read) and stored into the slot once the load's objects are
// all read: the owning behaviour's after-load. The slot's managed block is held by a handle
// meanwhile, so the slot stays valid whatever the script does with its fields.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/CoreServices/Strings/LabelledString.h"
#include "Runtime/Mono/ScriptingWrappers.h"

class PendingScriptReferences
{
public:
    PendingScriptReferences() = default;
    ~PendingScriptReferences();
    PendingScriptReferences(const PendingScriptReferences&) = delete;
    PendingScriptReferences& operator=(const PendingScriptReferences&) = delete;

    // False, nothing kept, when the slot lies outside the managed heap.
    bool Add(ScriptingObjectPtr* slot, int32_t instanceID, ScriptingClassPtr fieldClass, const char* fieldName);
    // Stores each target's wrapper into its slot (null when the target is gone or of another
    // class than the field's) and forgets them all.
    void Resolve();
    // Forgets them all, slots untouched.
    void Clear();
    bool Empty() const { return m_Entries.empty(); }

private:
    struct Entry
    {
        uint32_t blockHandle = 0;
        size_t slotOffset = 0;
        int32_t instanceID = 0;
        ScriptingClassPtr fieldClass = nullptr;
        LabelledString fieldName;
    };
    std::vector<Entry, FixedLabelStlAllocator<Entry, kMemScriptManager>> m_Entries;
};

// The references the calling thread's script-field reads leave pending go to `pending` while
// this lives (the reads of one script component's fields).
class ScopedPendingScriptReferences
{
public:
    explicit ScopedPendingScriptReferences(PendingScriptReferences& pending);
    ~ScopedPendingScriptReferences();
    ScopedPendingScriptReferences(const ScopedPendingScriptReferences&) = delete;
    ScopedPendingScriptReferences& operator=(const ScopedPendingScriptReferences&) = delete;

private:
    PendingScriptReferences* m_Previous;
};

// Null outside a ScopedPendingScriptReferences.
PendingScriptReferences* GetCurrentPendingScriptReferences();
