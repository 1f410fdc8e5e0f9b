/*
 * Connects native playables with their script objects: it calls the script callbacks, ties the two
 * objects together and takes them apart again. A playable stores a method index, which is turned
 * into a method table through the director manager at each call. A script object is either
 * attached, which queues the playable with the manager as created, or lent, which can be undone
 * while the native playable lives on. Release cuts the script object's pointer first and leaves
 * deletion to the manager's queue when there is a manager.
 */
#include "Runtime/AnimationClips/Playables/PlayableScriptCallbacks.h"

#include "Runtime/AnimationClips/Director/DirectorManager.h"
#include "Runtime/AnimationClips/Playables/Playable.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/ScriptingInvocation.h"

namespace kinetra
{
namespace animation
{
namespace
{
// The value "PrepareFrame" and "ProcessFrame" receive by address.
struct ManagedFrameData
{
    int32_t updateId;
    double time;
    double previousTime;
    float timeScale;
};

// Callers must handle null, which is the result when there is no director manager.
const PlayableScriptMethods* ScriptMethodsOf(int16_t index)
{
    DirectorManager* manager = GetDirectorManagerPtr();
    return manager != nullptr ? manager->GetScriptMethods(index) : nullptr;
}

void InvokeFrameCallback(ScriptingMethodHandle method, ScriptingObjectPtr target, const FrameData& frameData,
                         ScriptingObjectPtr playerData, bool withPlayerData)
{
    // The argument is passed by address, so this local copy has to stay alive until Invoke
    // returns.
    ManagedFrameData managed{int32_t(frameData.m_UpdateId), frameData.m_Time, frameData.m_PreviousTime,
                             frameData.m_TimeScale};
    ScriptingInvocation invocation(method);
    invocation.object = target;
    invocation.arguments.AddStruct(&managed);
    // The flag, not a null test, decides on the second argument: ProcessFrame passes its player
    // data even when that is null, while PrepareFrame passes none.
    if (withPlayerData)
        invocation.arguments.AddObject(playerData);
    invocation.TrimArgumentsToMethod();
    invocation.Invoke();
}
}  // namespace

bool InvokeSetTime(Playable& playable, float time)
{
    const PlayableScriptMethods* methods = ScriptMethodsOf(playable.GetScriptMethodIndex());
    if (methods == nullptr || methods->onSetTime.IsEmpty())
        return false;
    ScriptingInvocation invocation(methods->onSetTime);
    invocation.object = playable.GetScriptObject();
    invocation.arguments.AddFloat(time);
    invocation.TrimArgumentsToMethod();
    invocation.Invoke();
    return true;
}

bool InvokeSetPlayState(Playable& playable, int32_t state)
{
    const PlayableScriptMethods* methods = ScriptMethodsOf(playable.GetScriptMethodIndex());
    if (methods == nullptr || methods->onSetPlayState.IsEmpty())
        return false;
    ScriptingInvocation invocation(methods->onSetPlayState);
    invocation.object = playable.GetScriptObject();
    invocation.arguments.AddEnum(state);
    invocation.TrimArgumentsToMethod();
    invocation.Invoke();
    return true;
}

void Playable::PrepareFrame(FrameData& frameData)
{
    // Zero stands for an index not looked up yet and -1 is stored when there was no manager, so
    // neither may reach the table lookup.
    if (m_ScriptMethodIndex <= 0)
        return;
    const PlayableScriptMethods* methods = ScriptMethodsOf(m_ScriptMethodIndex);
    if (methods != nullptr && !methods->prepareFrame.IsEmpty())
        InvokeFrameCallback(methods->prepareFrame, m_ScriptObject, frameData, nullptr, false);
}

void Playable::ProcessFrame(int32_t, FrameData& frameData, Object*, void*)
{
    // A lent object arrives without a method index, because LendScriptObject does not look one up.
    // The first ProcessFrame resolves it here; until then PrepareFrame returns early for such a
    // playable.
    if (m_ScriptMethodIndex == 0 && m_ScriptObject != nullptr)
        if (DirectorManager* manager = GetDirectorManagerPtr())
            m_ScriptMethodIndex = manager->GetMethodIndex(ScriptingObjectGetClass(m_ScriptObject));
    if (m_ScriptMethodIndex <= 0)
        return;
    const PlayableScriptMethods* methods = ScriptMethodsOf(m_ScriptMethodIndex);
    if (methods != nullptr && !methods->processFrame.IsEmpty())
        InvokeFrameCallback(methods->processFrame, m_ScriptObject, frameData,
                            static_cast<ScriptingObjectPtr>(frameData.m_PlayerData), true);
}

void Playable::ReleaseScriptObject()
{
    if (m_GCHandle != 0)
        ScriptingGCHandleFree(m_GCHandle);
    // Zeroing the handle makes a second call do nothing instead of freeing the same handle twice.
    m_GCHandle = 0;
}

void Playable::AttachScriptObject(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return;
    m_ScriptObject = object;
    m_GCHandle = ScriptingGCHandleNew(object);
    SetManagedPlayablePointer(object, this);
    DirectorManager* manager = GetDirectorManagerPtr();
    // The index is set before the playable is queued, so the manager receives one that is fully
    // set up.
    m_ScriptMethodIndex = manager != nullptr ? manager->GetMethodIndex(ScriptingObjectGetClass(object)) : -1;
    if (manager != nullptr)
        manager->QueueCreatedPlayable(this);
}

void Playable::DetachScriptObject()
{
    // The script object may point at another playable by now, so the pointer is cleared only if it
    // still names this one. A null script object reads back as null and is left alone.
    if (GetManagedPlayablePointer(m_ScriptObject) == this)
        SetManagedPlayablePointer(m_ScriptObject, nullptr);
}

void Playable::LendScriptObject(ScriptingObjectPtr object)
{
    // A playable that already has a script object keeps it, as overwriting the handle below would
    // lose the existing pin.
    if (object == nullptr || m_ScriptObject != nullptr)
        return;
    m_ScriptObject = object;
    m_GCHandle = ScriptingGCHandleNew(object);
    m_LentToScript = true;
    SetManagedPlayablePointer(object, this);
}

void Playable::ForgetLentScriptObject()
{
    if (!m_LentToScript)
        return;
    // Detaching reads m_ScriptObject, so it has to come before that field is cleared.
    DetachScriptObject();
    // Only the pin goes: an owner's override of the release would tear down what it still uses.
    Playable::ReleaseScriptObject();
    m_ScriptObject = nullptr;
    m_LentToScript = false;
}

// For a lent playable a release from script ends the loan and nothing more; the native object is
// not deleted. Others, null included, go on to ReleasePlayable.
void ReleasePlayableFromScript(Playable* playable)
{
    if (playable != nullptr && playable->IsLentToScript())
    {
        playable->ForgetLentScriptObject();
        return;
    }
    ReleasePlayable(playable);
}

void ReleasePlayable(Playable* playable)
{
    if (playable == nullptr || !playable->MarkReleased())
        return;
    // Done at once even though deletion may come later, so script code stops reaching a playable
    // that is waiting in the queue.
    playable->DetachScriptObject();
    if (DirectorManager* manager = GetDirectorManagerPtr())
    {
        manager->QueueReleasedPlayable(playable);
        return;
    }
    // Without a manager there is no queue, so the handle is freed and the playable deleted on the
    // spot.
    playable->ReleaseScriptObject();
    DeleteLabeled(playable, kMemDirector);
}
}  // namespace animation
}  // namespace kinetra
