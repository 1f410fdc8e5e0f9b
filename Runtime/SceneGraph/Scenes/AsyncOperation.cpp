/*
 * Keeps an operation alive through an atomic count and runs the stored completion callback at most
 * once for each time it is set. A wait stored by SetCoroutineCallback ends through InvokeCoroutine
 * or CleanupCoroutine. Both empty the fields before calling out, so whichever comes second finds
 * no callback and does nothing.
 */
#include "Runtime/SceneGraph/Scenes/AsyncOperation.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/ObjectModel/Object.h"

void AsyncOperation::Retain()
{
    m_ReferenceCount.fetch_add(1, std::memory_order_seq_cst);
}

void AsyncOperation::Release()
{
    // fetch_sub gives the count before the subtraction: 2 leaves one holder, 1 means this was the
    // last, and just one thread can see that 1.
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        delete this;
}

void AsyncOperation::SetCoroutineCallback(CompletionCallback callback, Object* behaviour, void* userData,
                                          CleanupFunction cleanup)
{
    m_CompletionCallback = callback;
    // The ID is kept instead of the pointer, so that InvokeCoroutine can look the behaviour up
    // again and notice that it is gone.
    m_WaitingBehaviourID = behaviour != nullptr ? behaviour->GetInstanceID() : 0;
    m_UserData = userData;
    m_CleanupFunction = cleanup;
}

void AsyncOperation::InvokeCoroutine()
{
    if (m_CompletionCallback == nullptr)
        return;
    // Cleared first: a callback that completes another wait must not re-enter this one.
    CompletionCallback callback = m_CompletionCallback;
    CleanupFunction cleanup = m_CleanupFunction;
    void* userData = m_UserData;
    int32_t behaviourID = m_WaitingBehaviourID;
    ClearCoroutineCallback();

    // The behaviour may have been destroyed while the operation ran.
    if (Object* behaviour = Object::IDToPointer(behaviourID))
        callback(behaviour, userData);
    if (cleanup != nullptr)
        cleanup(userData);
}

void AsyncOperation::CleanupCoroutine()
{
    if (m_CompletionCallback == nullptr)
        return;
    CleanupFunction cleanup = m_CleanupFunction;
    void* userData = m_UserData;
    ClearCoroutineCallback();
    if (cleanup != nullptr)
        cleanup(userData);
}

void AsyncOperation::ClearCoroutineCallback()
{
    m_CompletionCallback = nullptr;
    m_CleanupFunction = nullptr;
    m_UserData = nullptr;
    m_WaitingBehaviourID = 0;
}

void SetAsyncOperationPriorityChecked(AsyncOperation& operation, int32_t priority)
{
    if (priority < 0)
    {
        ErrorString("Priority can't be set to negative value");
        priority = 0;
    }
    operation.SetPriority(priority);
}
