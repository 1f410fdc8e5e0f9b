/*
 * Steps managed enumerators as coroutines and decides from each yielded value when the next step
 * comes. Run makes one step; ProcessCurrent gets the value, and HandleYieldValue turns it into a
 * delayed call, a link to another coroutine or a callback on an asynchronous operation, which
 * later lead back to Run. Each of these pending waits holds a reference to the record, and the
 * last Release undoes the links and disposes an unfinished enumerator. The memory itself stays
 * until the managed side has let go too.
 */
#include "Runtime/Mono/Coroutine.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptCoroutineStarter.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/Scenes/AsyncOperation.h"

namespace
{
constexpr int32_t kNextFrameMode = kRunDynamicFrameRate | kWaitForNextFrame;
constexpr int32_t kFixedStepMode = kRunFixedFrameRate;
constexpr int32_t kEndOfFrameMode = kEndOfFrame;

// Goes up in Allocate and down in FreeRecord, so a finished coroutine still counts while its
// managed object keeps the record.
int gLiveCoroutines = 0;

// The native pointer every yield-instruction handle keeps in its first field.
void* FirstFieldOf(ScriptingObjectPtr object)
{
    return *reinterpret_cast<void**>(reinterpret_cast<char*>(object) + 16);
}

// A class the lookup did not find matches nothing, so its branch is passed over.
bool Derives(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    return base != nullptr && ScriptingClassIsSubclassOf(klass, base);
}

void FreeRecord(Coroutine* record)
{
    // A record still linked would leave its owner's list pointing at freed memory.
    record->RemoveFromList();
    --gLiveCoroutines;
    DeleteLabeled(record, kMemMono);
}
}  // namespace

int GetLiveCoroutineCount()
{
    return gLiveCoroutines;
}

Coroutine* Coroutine::Allocate()
{
    ++gLiveCoroutines;
    return NewLabeled<Coroutine>(kMemMono);
}

namespace
{
// A pass resuming many coroutines fetches the next one's enumerator while this one runs.
void PrefetchContinuation(void* data)
{
    __builtin_prefetch(static_cast<Coroutine*>(data)->enumerator);
}
}  // namespace

void Coroutine::ScheduleContinuation(int32_t mode, float delay)
{
    static const bool prefetchSet = (SetDelayedCallPrefetch(&Coroutine::ContinueCoroutine, &PrefetchContinuation), true);
    (void)prefetchSet;
    // This reference belongs to the pending call, which gets Release as its cleanup; without a
    // manager it is dropped again at once.
    ++referenceCount;
    const int32_t ownerID = owner != nullptr ? owner->GetInstanceID() : 0;
    if (DelayedCallManager* delayed = GetDelayedCallManagerPtr())
        delayed->CallDelayed(&Coroutine::ContinueCoroutine, ownerID, this, &Coroutine::Release, mode, delay, 0.0f);
    else
        Release(this);
}

void Coroutine::ContinueCoroutine(Object* behaviour, void* data)
{
    auto* record = static_cast<Coroutine*>(data);
    // Stop clears owner, so a continuation that arrives late is refused here instead of stepping
    // the enumerator.
    if (record->owner == nullptr || behaviour != static_cast<Object*>(record->owner))
    {
        ErrorString("Coroutine continue failure");
        return;
    }
    Run(record);
}

void Coroutine::Run(Coroutine* record)
{
    // Held for the whole step, because the managed code may stop this coroutine and drop other
    // references while it runs.
    ++record->referenceCount;
    // Neither call of a step takes arguments: they go without an argument block to clear.
    ScriptingInvocationNoArgs moveNext(record->moveNext);
    moveNext.object = record->enumerator;
    moveNext.logContext = record->owner != nullptr ? record->owner->GetInstanceID() : 0;
    ScriptingExceptionPtr exception = nullptr;
    // Unboxed: a resume of every running coroutine every frame must leave the collector nothing.
    // An iterator's Current comes with the step; it is used only where it would have been asked.
    ScriptingObjectPtr value = nullptr;
    bool valueRead = false;
    const bool moved = moveNext.InvokeMoveNext(record->current, value, valueRead, &exception) && exception == nullptr;
    // An exception counts as finished too, so the enumerator is not disposed later.
    if (!moved)
        record->enumeratorFinished = true;
    const int32_t count = record->referenceCount;
    // A count of 1 is this call's own reference: a record entered with 1 and raised to 2 has lost
    // the other during the step, and Release ends it. After an exception a waiter is not run; it
    // loses its reference once this record's count reaches zero.
    if (count == 1 || exception != nullptr)
    {
        Release(record);
        return;
    }
    if (!moved)
    {
        if (Coroutine* waiter = record->waitedOnBy)
        {
            // Both links go before the waiter runs, so the wait's reference is not given back
            // twice. A waiter held only by this wait has count 1: Run makes it 2, a newly
            // scheduled call 3, the end of Run 2, and the release below 1, which belongs to that
            // call.
            waiter->waitingFor = nullptr;
            record->waitedOnBy = nullptr;
            if (waiter->owner != nullptr)
                Run(waiter);
            Release(waiter);
        }
    }
    else if (record->owner != nullptr)
    {
        record->ProcessCurrent(valueRead, value);
    }
    Release(record);
}

void Coroutine::ProcessCurrent(bool valueRead, ScriptingObjectPtr value)
{
    if (!valueRead)
    {
        ScriptingInvocationNoArgs getCurrent(current);
        getCurrent.object = enumerator;
        getCurrent.logContext = owner->GetInstanceID();
        ScriptingExceptionPtr exception = nullptr;
        value = getCurrent.Invoke(&exception);
        // Nothing is scheduled after a failed read, so the coroutine ends as its references are
        // released.
        if (exception != nullptr)
            return;
    }
    if (value == nullptr)
    {
        ScheduleContinuation(kNextFrameMode, 0.0f);
        return;
    }
    HandleYieldValue(value);
}

void Coroutine::WaitFor(Coroutine& other)
{
    // Takes no reference itself: the caller raises this record's count, and Run or Release of the
    // other record gives it back.
    other.waitedOnBy = this;
    waitingFor = &other;
}

void Coroutine::HandleYieldValue(ScriptingObjectPtr value)
{
    const CoreScriptingClasses& classes = GetCoreScriptingClasses();
    ScriptingClassPtr klass = ScriptingObjectGetClass(value);
    ScriptingClassPtr enumeratorClass = FindMonoManager() != nullptr ? GetMonoManager().GetCorlibClasses().iEnumerator : nullptr;
    if (Derives(klass, classes.waitForSeconds))
        ScheduleContinuation(kNextFrameMode, *reinterpret_cast<float*>(reinterpret_cast<char*>(value) + 16));
    else if (Derives(klass, classes.waitForFixedUpdate))
        ScheduleContinuation(kFixedStepMode, 0.0f);
    else if (Derives(klass, classes.waitForEndOfFrame))
        ScheduleContinuation(kEndOfFrameMode, -1.0f);
    else if (enumeratorClass != nullptr && ScriptingClassIsSubclassOf(klass, enumeratorClass))
    {
        ++referenceCount;
        Coroutine* nested = CreateScriptCoroutineRecord(*owner, value, ScriptingMethodHandle());
        if (nested != nullptr)
            WaitFor(*nested);
        else
        {
            // A plain decrement is enough, as the Run in progress still holds the record.
            --referenceCount;
            ScheduleContinuation(kNextFrameMode, 0.0f);
        }
    }
    else if (Derives(klass, classes.coroutine))
    {
        Coroutine* other = CoroutineRecordOf(value);
        // A finished coroutine is not waited for: the next step runs at once, nested in the
        // current one.
        if (other == nullptr || other->done)
            ContinueCoroutine(owner, this);
        else if (other->waitedOnBy != nullptr)
            PostLogEntry("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait for "
                         "another coroutine!",
                         0, "", 0, kLogModeLog, owner->GetInstanceID());
        else
        {
            ++referenceCount;
            WaitFor(*other);
        }
    }
    else if (Derives(klass, classes.asyncOperation))
        WaitForAsyncOperation(static_cast<AsyncOperation*>(FirstFieldOf(value)));
    else
        ScheduleContinuation(kNextFrameMode, 0.0f);
}

void Coroutine::WaitForAsyncOperation(AsyncOperation* operation)
{
    if (operation == nullptr || operation->IsDone())
    {
        ScheduleContinuation(kNextFrameMode, 0.0f);
        return;
    }
    if (operation->HasCoroutineCallback())
    {
        ErrorString("This asynchronous operation is already being yielded from another coroutine. An asynchronous operation "
                    "can only be yielded once.");
        ScheduleContinuation(kNextFrameMode, 0.0f);
        return;
    }
    ++referenceCount;
    operation->SetCoroutineCallback(&Coroutine::ContinueCoroutine, owner, this, &Coroutine::Release);
    // An earlier operation stays retained after it completes, until another replaces it here or
    // the record is stopped or torn down.
    if (asyncOperation != nullptr)
        asyncOperation->Release();
    operation->Retain();
    asyncOperation = operation;
}

void Coroutine::Release(void* data)
{
    auto* record = static_cast<Coroutine*>(data);
    if (--record->referenceCount > 0)
        return;
    record->done = true;
    if (Coroutine* waiter = record->waitedOnBy)
    {
        // The waiter is released, not resumed. In a chain of three, ending the innermost this way
        // can release the middle one and, through it, the outermost.
        record->waitedOnBy = nullptr;
        waiter->waitingFor = nullptr;
        Release(waiter);
    }
    if (Coroutine* waited = record->waitingFor)
    {
        waited->waitedOnBy = nullptr;
        record->waitingFor = nullptr;
    }
    record->RemoveFromList();
    if (AsyncOperation* operation = record->asyncOperation)
    {
        record->asyncOperation = nullptr;
        operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
        operation->Release();
    }
    record->DisposeUnfinishedEnumerator();
    // Freed after the dispose, which still calls into the enumerator.
    if (record->enumeratorHandle != 0)
        ScriptingGCHandleFree(record->enumeratorHandle);
    record->enumeratorHandle = 0;
    if (!record->referencedByManaged)
        FreeRecord(record);
}

// A coroutine stopped, or whose behaviour went, leaves its enumerator suspended; an iterator's
// frame is reclaimed by the collector without running the destructors of its locals, so the
// enumerator is disposed here, which ends the frame properly.
void Coroutine::DisposeUnfinishedEnumerator()
{
    if (enumeratorFinished || enumerator == nullptr || FindMonoManager() == nullptr)
        return;
    // Set before the call, so that a release reached from inside Dispose does not dispose again.
    enumeratorFinished = true;
    ScriptingMethodHandle dispose = ScriptingObjectGetVirtualMethod(enumerator, GetMonoManager().GetCorlibClasses().iDisposableDispose);
    if (dispose.IsEmpty())
        return;
    ScriptingInvocationNoArgs invocation(dispose);
    invocation.object = enumerator;
    invocation.logContext = owner != nullptr ? owner->GetInstanceID() : 0;
    invocation.Invoke();
}

void Coroutine::Stop(Coroutine* record)
{
    record->RemoveFromList();
    // From here on ContinueCoroutine refuses this record. A pending delayed call is not cancelled
    // here and keeps its reference.
    record->owner = nullptr;
    if (Coroutine* waited = record->waitingFor)
    {
        waited->waitedOnBy = nullptr;
        record->waitingFor = nullptr;
        Release(record);
    }
    else if (AsyncOperation* operation = record->asyncOperation)
    {
        // The operation must not call back into, nor release again, a record it no longer holds.
        record->asyncOperation = nullptr;
        operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
        operation->Release();
        Release(record);
    }
}

void Coroutine::CleanupCoroutineGC(Coroutine* record)
{
    if (record == nullptr || !record->referencedByManaged)
        return;
    // Whichever comes second frees the record: at count zero Release has already torn it down and
    // only the memory is left; otherwise clearing the flag lets the last Release free it.
    if (record->referenceCount == 0)
    {
        if (record->IsInList())
            ErrorString("coroutine->IsInList()");
        FreeRecord(record);
        return;
    }
    record->referencedByManaged = false;
}
