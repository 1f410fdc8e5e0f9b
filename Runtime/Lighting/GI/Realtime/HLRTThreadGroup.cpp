/*
 * Runs a fixed number of worker threads that each take one task per Execute call. Start makes a
 * thread and a slot for each worker; Execute fills the slots, signals them and blocks until the
 * workers have answered; WorkerMain loops between waiting, running its task and answering. Stop
 * ends the loops, joins the threads and deletes them with their slots.
 */
#include "Runtime/Lighting/GI/Realtime/HLRTThreadGroup.h"

#include <pthread.h>

#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Threads/Thread.h"

HLRTThreadGroup* CreateHLRTThreadGroup(int32_t threadCount)
{
    return NewLabeled<HLRTThreadGroup>(kMemGI, threadCount);
}

HLRTThreadGroup::HLRTThreadGroup(int32_t threadCount)
    : m_ThreadCount(threadCount > 0 ? threadCount : 0), m_Threads(kMemDynamicArray), m_Slots(kMemDynamicArray)
{
}

HLRTThreadGroup::~HLRTThreadGroup()
{
    Stop();
}

void HLRTThreadGroup::Release()
{
    DeleteLabeled(this, kMemGI);
}

void HLRTThreadGroup::Start()
{
    Stop();
    m_Threads.resize(size_t(m_ThreadCount));
    m_Slots.resize(size_t(m_ThreadCount));
    for (int32_t i = 0; i < m_ThreadCount; ++i)
    {
        m_Threads[i] = NewLabeled<Thread>(kMemGI);
        m_Slots[i] = NewLabeled<HLRTWorkerSlot>(kMemGI);
    }
    PrintConsole("Setting up %d worker threads for Enlighten.\n", m_ThreadCount);
    for (int32_t i = 0; i < m_ThreadCount; ++i)
    {
        HLRTWorkerSlot& slot = *m_Slots[i];
        slot.task = nullptr;
        // The slot must be filled in before Run, because WorkerMain reads slot.thread as soon as
        // it starts.
        slot.thread = m_Threads[i];
        slot.start.Reset();
        slot.thread->SetName("EnlightenWorker");
        slot.thread->Run(&HLRTThreadGroup::WorkerMain, &slot);
    }
}

void HLRTThreadGroup::Stop()
{
    for (size_t i = 0; i < m_Threads.size(); ++i)
    {
        if (m_Threads[i] == nullptr)
            continue;
        // The quit request has to come before the signal. A worker woken first could see no
        // request, go back to waiting and leave Join blocked.
        m_Threads[i]->RequestQuit();
        if (m_Slots[i] != nullptr)
            m_Slots[i]->start.Signal();
        m_Threads[i]->Join();
    }
    for (size_t i = 0; i < m_Threads.size(); ++i)
    {
        // Deletion waits until all workers are joined, since a running one still uses its slot.
        // The arrays keep their size with null entries, which a second Stop and Execute skip.
        DeleteLabeled(m_Threads[i], kMemGI);
        m_Threads[i] = nullptr;
        DeleteLabeled(m_Slots[i], kMemGI);
        m_Slots[i] = nullptr;
    }
}

void HLRTThreadGroup::Execute(Enlighten::ThreadGroupTask* tasks)
{
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        if (m_Slots[i] == nullptr)
            continue;
        // Only the address is stored, so the array needs one task per slot and must outlive this
        // call.
        m_Slots[i]->task = &tasks[i];
        // Resetting done after the start signal could wipe out the answer of a quick worker, and
        // the wait below would hang.
        m_Slots[i]->done.Reset();
        m_Slots[i]->start.Signal();
    }
    for (HLRTWorkerSlot* slot : m_Slots)
    {
        if (slot != nullptr)
            slot->done.Wait();
    }
}

void HLRTThreadGroup::RunTasks(const Enlighten::ThreadGroupTask& task)
{
    if (task.manager == nullptr)
        return;
    // The stop check comes after a task, so a task that was begun is finished and the rest are
    // left.
    while (task.manager->ProcessNextTask(task.workerIndex))
    {
        if (task.stopCheck != nullptr && task.stopCheck->ShouldStop())
            return;
    }
}

void* HLRTThreadGroup::WorkerMain(void* userData)
{
    HLRTWorkerSlot& slot = *static_cast<HLRTWorkerSlot*>(userData);
    Thread& thread = *slot.thread;
    thread.SetPriority(kBelowNormalThreadPriority);
    PrintConsole("  Thread -> id: %lx -> priority: %d \n", (unsigned long)pthread_self(), thread.GetPriority());
    while (!thread.IsQuitRequested())
    {
        slot.start.Wait();
        if (thread.IsQuitRequested())
            break;
        if (slot.task != nullptr)
            RunTasks(*slot.task);
        slot.task = nullptr;
        // Once done is signalled, Execute may return and be called again, so a later reset could
        // lose the next start signal.
        slot.start.Reset();
        slot.done.Signal();
    }
    return nullptr;
}
