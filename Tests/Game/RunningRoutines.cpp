/*
 * Resolves a managed script to its native object by instance ID, then counts the links in its
 * coroutine list.
 */
#include "Tests/Game/RunningRoutines.h"

#include "Managed/EngineAPI/Component.h"
#include "Runtime/Mono/MonoBehaviour.h"

namespace RunningRoutines
{
int Count(OrvexEngine::MonoBehaviour* script)
{
    auto* native = static_cast<MonoBehaviour*>(Object::IDToPointer(script->GetInstanceID()));
    if (native == nullptr)
        return 0;
    BehaviourListLinks& head = native->GetCoroutineList();
    int count = 0;
    // The list is circular and its head holds no coroutine, so a head linked to itself counts 0.
    for (BehaviourListLinks* link = head.next; link != &head; link = link->next)
        ++count;
    return count;
}
}  // namespace RunningRoutines
