#pragma once

#include <atomic>
#include <cstdint>

class Object;

// Base of every engine operation that completes later. Reference counted: the creator holds the
// first reference and every other holder (queue, waiting coroutine, managed wrapper) retains and
// releases once. The count may change on any thread; everything else is main thread only.
class AsyncOperation
{
public:
    using CompletionCallback = void (*)(Object* behaviour, void* userData);
    using CleanupFunction = void (*)(void* userData);

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    virtual ~AsyncOperation() = default;

    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;
    virtual int32_t GetPriority() { return 0; }
    virtual void SetPriority(int32_t) {}
    virtual bool GetAllowSceneActivation() { return true; }
    virtual void SetAllowSceneActivation(bool) {}

    void Retain();
    // Destroys the operation when the last reference goes.
    void Release();
    int32_t GetReferenceCount() const { return m_ReferenceCount.load(); }

    // All-null arguments clear the stored callback.
    void SetCoroutineCallback(CompletionCallback callback, Object* behaviour, void* userData, CleanupFunction cleanup);
    bool HasCoroutineCallback() const { return m_CompletionCallback != nullptr; }
    // Calls the completion callback (only while its behaviour is alive), then the cleanup; once.
    void InvokeCoroutine();
    // The wait is abandoned: only the cleanup runs; once.
    void CleanupCoroutine();

private:
    void ClearCoroutineCallback();

    std::atomic<int32_t> m_ReferenceCount{1};
    CompletionCallback m_CompletionCallback = nullptr;
    CleanupFunction m_CleanupFunction = nullptr;
    void* m_UserData = nullptr;
    int32_t m_WaitingBehaviourID = 0;
};

// Negative priorities are refused with an error and stored as 0 (the managed property's rule).
void SetAsyncOperationPriorityChecked(AsyncOperation& operation, int32_t priority);
