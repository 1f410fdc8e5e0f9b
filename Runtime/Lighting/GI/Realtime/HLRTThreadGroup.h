#pragma once

#include <cstdint>

#include "Platform/Enlighten/ThreadGroup.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/PlatformIOS/Semaphore.h"

class Thread;

// One worker's hand-over point: the caller of Execute writes the task before signalling start
// and reads nothing until done; the worker clears the task before signalling done. The
// semaphores are the only synchronisation.
struct HLRTWorkerSlot
{
    Thread* thread = nullptr;
    Enlighten::ThreadGroupTask* task = nullptr;
    Semaphore start;
    Semaphore done;
};

// The engine's threads for the kit's parallel passes, named "EnlightenWorker" and run below
// normal priority so the main thread and the kit's update thread keep theirs.
class HLRTThreadGroup : public Enlighten::IThreadGroup
{
public:
    explicit HLRTThreadGroup(int32_t threadCount);
    ~HLRTThreadGroup() override;

    void Release() override;
    // Stops and joins any workers first, then starts fresh ones.
    void Start() override;
    // Harmless when never started or already stopped.
    void Stop() override;
    int32_t GetNumThreads() override { return m_ThreadCount; }
    void Execute(Enlighten::ThreadGroupTask* tasks) override;

    static void RunTasks(const Enlighten::ThreadGroupTask& task);

private:
    static void* WorkerMain(void* userData);

    int32_t m_ThreadCount;
    dynamic_array<Thread*> m_Threads;
    dynamic_array<HLRTWorkerSlot*> m_Slots;
};

// Made under the "GI" label with no threads started; null when memory runs out.
HLRTThreadGroup* CreateHLRTThreadGroup(int32_t threadCount);
