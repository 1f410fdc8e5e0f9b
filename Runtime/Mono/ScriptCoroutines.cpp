/*
 * Starts a script component's coroutines, hands them to managed code as handles, and stops them. A
 * start puts a record on the component's circular list, runs its first step and wraps the record
 * only if it is still running. A stop first cancels matching delayed continuations, then stops the
 * record. Records are reference counted: the creating function drops its own reference after the
 * first step, and a managed handle gives its share back through Coroutine_ReleaseCoroutine.
 */
#include "Runtime/Mono/ScriptCoroutineStarter.h"

#include <cstring>

#include "Managed/EngineAPI/CoroutineInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"

namespace
{
// Byte offset of the record pointer inside a managed handle. The managed class must keep its field
// at this place, since nothing here checks it.
constexpr int kRecordFieldOffset = 16;

// Returns a reference, so the same helper reads, sets and clears the field. The handle must not be
// null.
Coroutine*& RecordFieldOf(ScriptingObjectPtr handle)
{
    return *reinterpret_cast<Coroutine**>(reinterpret_cast<char*>(handle) + kRecordFieldOffset);
}

// The managed handle's finalizer hands the record back once; the field is cleared so that no
// second release can reach it.
void Coroutine_ReleaseCoroutine(XelcorObject* handle)
{
    if (handle == nullptr)
        return;
    Coroutine* record = RecordFieldOf(handle);
    RecordFieldOf(handle) = nullptr;
    Coroutine::CleanupCoroutineGC(record);
}

const xelcor::InternalCallEntry kCoroutineCalls[] = {ORVEX_COROUTINE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};

// Asks about the game object only; whether the component itself is enabled plays no part.
bool IsActiveOnItsGameObject(MonoBehaviour& behaviour)
{
    GameObject* gameObject = behaviour.GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

// A coroutine started from an enumerator has an empty startedBy, so no name finds it.
bool StartedByName(const Coroutine& record, const char* name)
{
    return !record.startedBy.IsEmpty() && std::strcmp(ScriptingMethodGetName(record.startedBy), name) == 0;
}

// The oldest record of the list that matches, or null.
template <class Matches>
Coroutine* OldestMatching(MonoBehaviour& behaviour, Matches matches)
{
    // Links run in a circle through the head, and new records go in at head.next. After starting
    // A, B and C, following previous from the head gives A, B, C, and reaching the head again ends
    // the walk.
    BehaviourListLinks& head = behaviour.GetCoroutineList();
    for (BehaviourListLinks* links = head.previous; links != &head; links = links->previous)
        if (matches(*Coroutine::FromLinks(links)))
            return Coroutine::FromLinks(links);
    return nullptr;
}

// Keeps matching coroutines from being resumed by a delayed call. Without a delayed call manager
// there is nothing to cancel.
template <class Matches>
void CancelContinuations(MonoBehaviour& behaviour, Matches matches)
{
    DelayedCallManager* delayed = GetDelayedCallManagerPtr();
    if (delayed == nullptr)
        return;
    struct Predicate
    {
        // The manager passes plain void pointers, so this restores the types: the first is the
        // call's user data, a coroutine record, and the second the matcher given below.
        static int Test(void* userData, void* matchesData)
        {
            return (*static_cast<Matches*>(matchesData))(*static_cast<Coroutine*>(userData)) ? 1 : 0;
        }
    };
    // The matcher is passed by address and is a local of this function, so it may be used only
    // while this call runs.
    delayed->CancelCallDelayed(behaviour.GetInstanceID(), &Coroutine::ContinueCoroutine, &Predicate::Test, &matches);
}

// Stops at most one record per call, the oldest that matches. The list is searched after the
// cancellation, so the search sees it as that step left it.
template <class Matches>
void StopMatching(MonoBehaviour& behaviour, Matches matches)
{
    CancelContinuations(behaviour, matches);
    if (Coroutine* record = OldestMatching(behaviour, matches))
        Coroutine::Stop(record);
}
}  // namespace

Coroutine* CreateScriptCoroutineRecord(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator, ScriptingMethodHandle startedBy)
{
    const CorlibScriptingClasses& corlib = GetMonoManager().GetCorlibClasses();
    ScriptingMethodHandle moveNext = ScriptingObjectGetVirtualMethod(enumerator, corlib.iEnumeratorMoveNext);
    ScriptingMethodHandle current = ScriptingObjectGetVirtualMethod(enumerator, corlib.iEnumeratorGetCurrent);
    // Both methods are needed to step an enumerator, so an object lacking either is turned down
    // before a record is allocated. The message names the method when the start came from one.
    if (moveNext.IsEmpty() || current.IsEmpty())
    {
        const std::string message = startedBy.IsEmpty()
                                        ? std::string("Coroutine couldn't be started!")
                                        : FormatString("Coroutine '%s' couldn't be started!", ScriptingMethodGetName(startedBy));
        PostLogEntry(message.c_str(), 0, "", 0, kLogModeLog, behaviour.GetInstanceID());
        return nullptr;
    }
    Coroutine* record = Coroutine::Allocate();
    record->enumerator = enumerator;
    // The garbage collector does not see the pointer in the native record; the handle is what
    // keeps the enumerator alive between steps.
    record->enumeratorHandle = ScriptingGCHandleNew(enumerator);
    record->startedBy = startedBy;
    record->moveNext = moveNext;
    record->current = current;
    record->owner = &behaviour;
    BehaviourListLinks& head = behaviour.GetCoroutineList();
    // Inserting before the first element makes this record the new first. In an empty list
    // head.next is the head itself, so the same line covers that case. The record is linked before
    // Run, so code in the first step can already find and stop it.
    record->InsertBefore(*head.next);
    Coroutine::Run(record);
    // The count is read before the release, as the record may be gone afterwards. A count of 1
    // means only this function's reference was left, so the coroutine has ended and null is
    // returned; with 2, something else still holds the record and the pointer stays good.
    const int32_t count = record->referenceCount;
    Coroutine::Release(record);
    return count < 2 ? nullptr : record;
}

Coroutine* CoroutineRecordOf(ScriptingObjectPtr handle)
{
    return RecordFieldOf(handle);
}

ScriptingObjectPtr CreateManagedCoroutine(Coroutine* record)
{
    ScriptingClassPtr klass = GetCoreScriptingClasses().coroutine;
    if (record == nullptr || klass == nullptr)
        return nullptr;
    ScriptingObjectPtr handle = ScriptingObjectNew(klass);
    if (handle == nullptr)
        return nullptr;
    // Marked only once the handle exists, because the handle's release is what settles the managed
    // share. If the allocation fails, the record carries no such mark.
    record->referencedByManaged = true;
    RecordFieldOf(handle) = record;
    return handle;
}

ScriptingObjectPtr StartCoroutineWithEnumerator(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator)
{
    if (!IsActiveOnItsGameObject(behaviour))
    {
        ErrorStringObject(FormatString("Coroutine couldn't be started because the the game object '%s' is inactive!", behaviour.GetName()),
                          behaviour.GetInstanceID());
        return nullptr;
    }
    // The empty method handle records that no name started this coroutine. One that ends in its
    // first step yields a null record and therefore a null handle.
    return CreateManagedCoroutine(CreateScriptCoroutineRecord(behaviour, enumerator, ScriptingMethodHandle()));
}

ScriptingObjectPtr StartCoroutineByName(MonoBehaviour& behaviour, const char* methodName, ScriptingObjectPtr argument)
{
    if (!IsActiveOnItsGameObject(behaviour))
    {
        ErrorStringObject(FormatString("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!", methodName,
                                       behaviour.GetName()),
                          behaviour.GetInstanceID());
        return nullptr;
    }
    ScriptingMethodHandle method = behaviour.FindMethod(methodName);
    if (method.IsEmpty())
    {
        ErrorStringObject(FormatString("Coroutine '%s' couldn't be started!", methodName), behaviour.GetInstanceID());
        return nullptr;
    }
    // The method is called with the argument, and the record that comes back is wrapped; a null
    // record gives a null handle.
    return CreateManagedCoroutine(behaviour.CallMethodWithArgument(method, argument));
}

void StopCoroutineByName(MonoBehaviour& behaviour, const char* methodName)
{
    StopMatching(behaviour, [methodName](const Coroutine& record) { return StartedByName(record, methodName); });
}

void StopCoroutineWithEnumerator(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator)
{
    if (enumerator == nullptr)
        return;
    StopMatching(behaviour, [enumerator](const Coroutine& record) { return record.enumerator == enumerator; });
}

void StopCoroutineRecord(MonoBehaviour& behaviour, Coroutine* record)
{
    if (record == nullptr)
        return;
    // Compares addresses only, so it picks out this one record even if others share its method or
    // enumerator.
    CancelContinuations(behaviour, [record](const Coroutine& candidate) { return &candidate == record; });
    // A record already ended keeps no owner; stopping it again would unbalance its count.
    if (record->owner == &behaviour)
        Coroutine::Stop(record);
}

// The head is tested first, so a component without coroutines never reaches the delayed call
// manager.
void StopAllScriptCoroutines(MonoBehaviour& behaviour)
{
    BehaviourListLinks& head = behaviour.GetCoroutineList();
    if (head.IsEmptyList())
        return;
    CancelContinuations(behaviour, [](const Coroutine&) { return true; });
    // Oldest first. The loop depends on Stop taking the record off the list, so the head is read
    // anew each round instead of following links from a stopped record.
    while (!head.IsEmptyList())
        Coroutine::Stop(Coroutine::FromLinks(head.previous));
}

const xelcor::InternalCallEntry* GetCoroutineInternalCalls(size_t& count)
{
    count = sizeof(kCoroutineCalls) / sizeof(kCoroutineCalls[0]);
    return kCoroutineCalls;
}
