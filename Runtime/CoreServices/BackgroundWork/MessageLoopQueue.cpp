/*
 * Carries messages from any thread to the main thread through a lock-free queue. Post wraps each
 * message in a node taken from m_NodePool, or newly allocated when the pool is empty, and
 * ProcessMessages runs the message, deletes it and returns the node to the pool. Nodes are freed
 * only in the destructor, through m_AllNodes, which has its own mutex.
 */
#include "Runtime/CoreServices/BackgroundWork/MessageLoopQueue.h"

#include <new>

#include "Runtime/CoreServices/Startup/RuntimeStatic.h"

namespace
{
RuntimeStatic<MessageLoopQueue> s_MessageLoopQueue(kMemMessageLoop, 16, "MessageLoopQueue", "",
                                                   kRuntimeStaticCreateAtStartup, 0);
}  // namespace

MessageLoopQueue& GetMessageLoopQueue()
{
    // Also reachable before the initialisers ran, as in tools that skip them.
    s_MessageLoopQueue.EnsureCreated();
    return *s_MessageLoopQueue.Get();
}

MessageLoopQueue::MessageLoopQueue()
{
    m_Queue = new (ORVEX_MALLOC(kMemMessageLoop, sizeof(LockFreeQueue))) LockFreeQueue(AllocateNode());
    for (int i = 0; i < kInitialPooledNodes; ++i)
        m_NodePool.Push(AllocateNode());
}

MessageLoopQueue::~MessageLoopQueue()
{
    // Messages nobody processed are deleted unexecuted.
    while (AtomicNode* node = m_Queue->Dequeue())
        DeleteLabeled(static_cast<MessageLoopMessage*>(node->LoadData(0)), kMemMessageLoop);
    // The queue was built by placement new in labelled memory, so its destructor is called by hand
    // before the memory is freed.
    m_Queue->~LockFreeQueue();
    FreeLabeled(m_Queue, kMemMessageLoop);
    m_NodePool.PopAll();
    for (AtomicNode* node : m_AllNodes)
        FreeLabeled(node, kMemMessageLoop);
}

AtomicNode* MessageLoopQueue::AllocateNode()
{
    AtomicNode* node = static_cast<AtomicNode*>(ORVEX_MALLOC(kMemMessageLoop, sizeof(AtomicNode)));
    if (node == nullptr)
        return nullptr;
    node->next = nullptr;
    node->data[0] = node->data[1] = node->data[2] = nullptr;
    // Several posting threads can find the pool empty at once, so the list is locked.
    Mutex::AutoLock lock(m_AllNodesMutex);
    m_AllNodes.push_back(node);
    return node;
}

AtomicNode* MessageLoopQueue::AcquireNode()
{
    AtomicNode* node = m_NodePool.Pop();
    return node != nullptr ? node : AllocateNode();
}

void MessageLoopQueue::Post(MessageLoopMessage* message)
{
    if (message == nullptr)
        return;
    AtomicNode* node = AcquireNode();
    if (node == nullptr)
    {
        // Post owns the message from the call on, even when no node can be had.
        DeleteLabeled(message, kMemMessageLoop);
        return;
    }
    node->StoreData(0, message);
    node->StoreNext(nullptr);
    m_Queue->Enqueue(node);
}

void MessageLoopQueue::ProcessMessages()
{
    while (AtomicNode* node = m_Queue->Dequeue())
    {
        MessageLoopMessage* message = static_cast<MessageLoopMessage*>(node->LoadData(0));
        message->Execute();
        DeleteLabeled(message, kMemMessageLoop);
        // The node goes back last: once pooled, another thread may overwrite its message pointer.
        m_NodePool.Push(node);
    }
}
