/*
 * Queues object references by instance ID and writes them into their slots when Resolve runs. Each
 * entry owns a garbage collector handle, which Resolve or Clear frees. The current list is a
 * thread-local pointer that nested scopes set and put back, so scopes must end in reverse order on
 * the thread that opened them.
 */
#include "Runtime/Mono/Serialization/PendingScriptReferences.h"

#include "Platform/Xelcor/GarbageCollector.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/Serialization/ScriptFieldReference.h"

namespace
{
constinit thread_local PendingScriptReferences* t_CurrentPendingScriptReferences = nullptr;
}  // namespace

PendingScriptReferences::~PendingScriptReferences()
{
    Clear();
}

bool PendingScriptReferences::Add(ScriptingObjectPtr* slot, int32_t instanceID, ScriptingClassPtr fieldClass,
                                  const char* fieldName)
{
    auto* block = static_cast<char*>(xelcor::BlockStart(slot));
    // False means nothing was queued and no handle was taken.
    if (block == nullptr)
        return false;
    Entry entry;
    entry.blockHandle = ScriptingGCHandleNew(reinterpret_cast<ScriptingObjectPtr>(block));
    // The slot is kept as block plus offset: one 24 bytes into its block stores 24, which Resolve
    // adds to the handle's target.
    entry.slotOffset = static_cast<size_t>(reinterpret_cast<char*>(slot) - block);
    entry.instanceID = instanceID;
    entry.fieldClass = fieldClass;
    entry.fieldName = fieldName != nullptr ? fieldName : "";
    m_Entries.push_back(std::move(entry));
    return true;
}

void PendingScriptReferences::Resolve()
{
    // Resolving may load another file, whose scripts keep references of their own: this list
    // is taken first so that nothing is added to it while it is walked.
    auto entries = std::move(m_Entries);
    // A moved-from container has no promised content; once cleared it can take entries added
    // during the walk, which stay for a later Resolve or Clear.
    m_Entries.clear();
    for (Entry& entry : entries)
    {
        if (auto* block = reinterpret_cast<char*>(ScriptingGCHandleGetTarget(entry.blockHandle)))
        {
            auto* slot = reinterpret_cast<ScriptingObjectPtr*>(block + entry.slotOffset);
            *slot = ScriptFieldObjectOfClass(GetManagedWrapperFromInstanceID(entry.instanceID), entry.fieldClass,
                                             entry.fieldName.c_str());
        }
        // Freed even when the target is gone and the slot was skipped.
        ScriptingGCHandleFree(entry.blockHandle);
    }
}

void PendingScriptReferences::Clear()
{
    for (const Entry& entry : m_Entries)
        ScriptingGCHandleFree(entry.blockHandle);
    m_Entries.clear();
}

ScopedPendingScriptReferences::ScopedPendingScriptReferences(PendingScriptReferences& pending)
    : m_Previous(t_CurrentPendingScriptReferences)
{
    t_CurrentPendingScriptReferences = &pending;
}

ScopedPendingScriptReferences::~ScopedPendingScriptReferences()
{
    t_CurrentPendingScriptReferences = m_Previous;
}

PendingScriptReferences* GetCurrentPendingScriptReferences()
{
    return t_CurrentPendingScriptReferences;
}
