/*
 * Connects the unused-asset collection to the managed heap through a table of callbacks. BeginScan
 * opens a liveness state, script instances and static fields are then fed to it as roots, and the
 * engine objects reached come back in batches whose instance IDs are marked. gLivenessState ties
 * the steps together: no root is walked unless a state is open, and EndScan closes it.
 */
#include "Runtime/Mono/ManagedHeapLivenessScan.h"

#include "Runtime/CoreServices/Memory/MemoryManager.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/SceneGraph/Scenes/UnloadUnusedAssets.h"

namespace
{
// One scan at a time: the collection runs on the main thread and never nests.
void* gLivenessState = nullptr;

void ReportLiveObjects(XelcorObject** objects, int32_t count, void* userData)
{
    auto& markingContext = *static_cast<GenericSlowGarbageCollector*>(userData);
    for (int32_t i = 0; i < count; ++i)
        MarkInstanceID(GetInstanceIDFromManagedObject(objects[i]), markingContext);
}

void StopWorld()
{
    MemoryManager::OnLivenessScanBegin();
}

void StartWorld()
{
    MemoryManager::OnLivenessScanEnd();
}

bool BeginScan(GenericSlowGarbageCollector& markingContext, int32_t maximumCount)
{
    // A begin while a state is already open is refused, so the running scan keeps its own state
    // and marking context.
    if (gLivenessState != nullptr || !HasCoreScriptingClasses())
        return false;
    ScriptingClassPtr engineObjectClass = GetCoreScriptingClasses().object;
    if (engineObjectClass == nullptr)
        return false;
    gLivenessState =
        ScriptingLivenessBegin(engineObjectClass, maximumCount, &ReportLiveObjects, &markingContext, &StopWorld, &StartWorld);
    return gLivenessState != nullptr;
}

void MarkScriptObject(Object& scriptObject, GenericSlowGarbageCollector& markingContext)
{
    auto* behaviour = dynamic_cast<MonoBehaviour*>(&scriptObject);
    if (behaviour == nullptr)
        return;
    // The script asset is marked whether or not a scan is open; only the walk from the instance
    // needs the state.
    MarkInstanceID(behaviour->GetScript().GetInstanceID(), markingContext);
    if (gLivenessState != nullptr && behaviour->HasInstance())
        ScriptingLivenessFromRoot(behaviour->GetInstance(), gLivenessState);
}

void WalkStatics()
{
    if (gLivenessState != nullptr)
        ScriptingLivenessFromStatics(gLivenessState);
}

void EndScan()
{
    if (gLivenessState != nullptr)
        ScriptingLivenessEnd(gLivenessState);
    // Cleared so that the next BeginScan is not refused.
    gLivenessState = nullptr;
}

void WillUnloadScriptObject(Object& scriptObject)
{
    if (auto* behaviour = dynamic_cast<MonoBehaviour*>(&scriptObject))
        behaviour->WillUnloadScriptableObject();
}

const ManagedHeapCollector kManagedHeapCollector = {&BeginScan, &MarkScriptObject, &WalkStatics, &EndScan,
                                                    &WillUnloadScriptObject};
}  // namespace

void InstallManagedHeapLivenessScan()
{
    SetManagedHeapCollector(&kManagedHeapCollector);
}

void RemoveManagedHeapLivenessScan()
{
    SetManagedHeapCollector(nullptr);
}
