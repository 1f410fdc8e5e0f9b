#pragma once

// One running managed enumerator of a script component. The record is stepped once when it
// starts and resumed through the delayed-call queue whenever the value it yielded says so. It is
// reference counted: the start call, each step, each pending continuation, the wait link of the
// coroutine it waits for and the asynchronous operation it waits for each hold one reference.
// A managed OrvexEngine.Coroutine handle may point at the record; then the handle's release
// frees it. Main thread only (the managed runtime runs finalizers on the main thread too).

#include <cstdint>

#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ObjectModel/BehaviourManager.h"

class AsyncOperation;
class MonoBehaviour;
class Object;

// The links come first so that the owner's list can give the record back.
struct Coroutine : BehaviourListLinks
{
    ScriptingObjectPtr enumerator = nullptr;
    uint32_t enumeratorHandle = 0;
    ScriptingMethodHandle startedBy;
    ScriptingMethodHandle moveNext;
    ScriptingMethodHandle current;
    MonoBehaviour* owner = nullptr;
    int32_t referenceCount = 1;
    bool referencedByManaged = false;
    bool done = false;
    // Its enumerator ran to its end (or threw): nothing is left for a dispose to free.
    bool enumeratorFinished = false;
    Coroutine* waitedOnBy = nullptr;
    Coroutine* waitingFor = nullptr;
    AsyncOperation* asyncOperation = nullptr;

    static Coroutine* FromLinks(BehaviourListLinks* links) { return static_cast<Coroutine*>(links); }

    static Coroutine* Allocate();
    static void ContinueCoroutine(Object* behaviour, void* record);
    static void Run(Coroutine* record);
    static void Release(void* record);
    static void Stop(Coroutine* record);
    // The managed handle's release.
    static void CleanupCoroutineGC(Coroutine* record);

private:
    // The value the step yielded: `value` when the step read it already, else asked of Current.
    void ProcessCurrent(bool valueRead, ScriptingObjectPtr value);
    void HandleYieldValue(ScriptingObjectPtr value);
    void WaitFor(Coroutine& other);
    void WaitForAsyncOperation(AsyncOperation* operation);
    void ScheduleContinuation(int32_t mode, float delay);
    void DisposeUnfinishedEnumerator();
};

// Number of records not yet freed, for leak checks.
int GetLiveCoroutineCount();
