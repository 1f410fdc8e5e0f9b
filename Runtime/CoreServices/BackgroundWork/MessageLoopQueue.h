#pragma once

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Threads/LockFreeQueue.h"
#include "Runtime/CoreServices/Threads/LockFreeStack.h"
#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// Work that any thread posts for the main thread, which executes and deletes it.
class MessageLoopMessage
{
public:
    virtual ~MessageLoopMessage() = default;
    virtual void Execute() = 0;
};

// A lock-free queue of messages drained by the main thread once per frame. Queue nodes come
// from a pool, so posting allocates only the message itself once the pool is warm.
class MessageLoopQueue
{
public:
    static constexpr int kInitialPooledNodes = 8;

    MessageLoopQueue();
    ~MessageLoopQueue();
    MessageLoopQueue(const MessageLoopQueue&) = delete;
    MessageLoopQueue& operator=(const MessageLoopQueue&) = delete;

    // Any thread. The message must come from the "MessageLoop" label (see PostMessage);
    // the queue deletes it after executing it.
    void Post(MessageLoopMessage* message);
    template <typename T, typename... Args>
    void PostMessage(Args&&... args)
    {
        if (T* message = NewLabeled<T>(kMemMessageLoop, std::forward<Args>(args)...))
            Post(message);
    }

    // Main thread: executes messages until the queue is empty, including those posted
    // while it runs.
    void ProcessMessages();

private:
    AtomicNode* AcquireNode();
    AtomicNode* AllocateNode();

    LockFreeQueue* m_Queue = nullptr;
    LockFreeStack m_NodePool;
    // Every node the queue has ever used: the queue keeps one of them as its dummy, so
    // freeing them all at the end needs the list rather than the pool.
    dynamic_array<AtomicNode*> m_AllNodes{kMemMessageLoop};
    Mutex m_AllNodesMutex;
};

// Created by the start-up initialisers, destroyed by the start-up cleanups.
MessageLoopQueue& GetMessageLoopQueue();
