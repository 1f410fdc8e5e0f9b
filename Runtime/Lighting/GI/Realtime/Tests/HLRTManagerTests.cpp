/*
 * Drives the manager that runs solve passes on a worker thread, and checks its pass, solve and
 * system counts. CountingManager makes CountingSystem objects, whose Solve waits at the global
 * gate and then adds to a global counter, so a test can hold passes back or count the work done.
 * With the worker thread running, commands are queued, so tests call FlushAndWait or
 * StopWorkerThread before they read totals. The fixture owns the thread group, which the managers
 * use through their properties.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "Runtime/Lighting/GI/Realtime/HLRTManager.h"
#include "Runtime/Lighting/GI/Realtime/HLRTThreadGroup.h"
#include "Runtime/Lighting/GI/Realtime/Tests/KitAllocations.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Holds every solve until opened, so a test can keep passes unfinished.
class SolveGate
{
public:
    void Close()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Open = false;
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Open = true;
        m_Changed.notify_all();
    }
    void Pass()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        // The predicate is tested under the lock before sleeping, so a solve that arrives at an
        // open gate goes straight on, and a spurious wake goes back to waiting.
        m_Changed.wait(lock, [this] { return m_Open; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Open = true;
};

std::atomic<int> gSolves{0};
SolveGate gGate;

class CountingSystem : public Enlighten::CpuSystem
{
public:
    // Reports a change every time, so every update queues a pass.
    bool Solve(const Enlighten::SolveInputs&) override
    {
        gGate.Pass();
        // Counted after the gate, so a solve that is still held does not show in the total.
        gSolves.fetch_add(1);
        return true;
    }
};

class CountingManager : public HLRTManager
{
public:
    using HLRTManager::HLRTManager;
    Enlighten::CpuSystem* CreateSystem() override { return new CountingSystem(); }
};

Geo::GeoGuid Guid(uint64_t value)
{
    Geo::GeoGuid guid;
    guid.A = value;
    return guid;
}

class HLRTManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The counter and the gate are globals shared by the tests, so both are put back before
        // each one.
        gSolves = 0;
        gGate.Open();
        m_Group = CreateHLRTThreadGroup(2);
        m_Properties.m_ThreadGroup = m_Group;
    }
    void TearDown() override
    {
        // The test body's local manager is already destroyed here, so the group outlives its user.
        // With the group released as well, no kit allocation may remain.
        m_Group->Release();
        EXPECT_TRUE(Geo::AnsiAllocator::LiveAllocations().empty());
    }

    LogCapture m_Log;
    HLRTThreadGroup* m_Group = nullptr;
    Enlighten::UpdateManagerProperties m_Properties;
};
}  // namespace

TEST_F(HLRTManagerTest, IsMadeAndFreedThroughTheKitAllocator)
{
    m_Properties.m_IrradianceOutputFormat = 6;
    HLRTManager* manager = CreateHLRTManager(m_Properties);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(CountLiveKitAllocations("HLRTManager (properties)"), 1u);
    EXPECT_EQ(manager->GetProperties().m_IrradianceOutputFormat, 6);
    EXPECT_EQ(manager->GetProperties().m_ThreadGroup, m_Group);
    manager->StartWorkerThread();
    manager->Release();
    EXPECT_EQ(CountLiveKitAllocations("HLRTManager (properties)"), 0u);
}

// Every pass gives each live system one solve, spread over the group's workers.
TEST_F(HLRTManagerTest, PassesSolveEverySystemOnTheWorkers)
{
    CountingManager manager(m_Properties);
    manager.StartWorkerThread();
    for (uint64_t i = 0; i < 10; ++i)
        ASSERT_NE(manager.EnqueueAddSystem(Guid(i + 1)), nullptr);
    for (int pass = 0; pass < 3; ++pass)
        manager.Update();
    // Waits for the queued passes; without it the counts below would race with the worker. 3
    // passes over 10 systems give 30 solves.
    manager.FlushAndWait();
    EXPECT_EQ(manager.GetPassCount(), 3);
    EXPECT_EQ(gSolves.load(), 30);
    EXPECT_EQ(manager.GetSystemCount(), 10u);
    manager.EnqueueRemoveSystem(Guid(4));
    // No system has GUID 99, so this removal changes nothing and 9 systems stay.
    manager.EnqueueRemoveSystem(Guid(99));
    manager.Update();
    manager.FlushAndWait();
    EXPECT_EQ(manager.GetSystemCount(), 9u);
    EXPECT_EQ(manager.FindSystem(Guid(4)), nullptr);
    // The 30 solves from before plus one pass over the 9 systems left.
    EXPECT_EQ(gSolves.load(), 39);
    manager.StopWorkerThread();
    EXPECT_FALSE(manager.IsWorkerThreadRunning());
}

TEST_F(HLRTManagerTest, TwoUnfinishedPassesSaturateTheWorker)
{
    CountingManager manager(m_Properties);
    manager.StartWorkerThread();
    manager.EnqueueAddSystem(Guid(1));
    // Closed before the first update, so that neither pass can finish while saturation is checked.
    gGate.Close();
    manager.Update();
    EXPECT_FALSE(manager.IsWorkerSaturated());
    manager.Update();
    EXPECT_TRUE(manager.IsWorkerSaturated());
    // Must come before the flush, which would otherwise wait for solves that are held at the gate.
    gGate.Open();
    manager.FlushAndWait();
    EXPECT_FALSE(manager.IsWorkerSaturated());
    EXPECT_EQ(gSolves.load(), 2);
}

// Before its thread starts the manager runs each command, passes included, at once.
TEST_F(HLRTManagerTest, WithoutItsThreadCommandsRunAtOnce)
{
    CountingManager manager(m_Properties);
    manager.EnqueueAddSystem(Guid(1));
    manager.EnqueueAddSystem(Guid(2));
    EXPECT_EQ(manager.GetSystemCount(), 2u);
    manager.Update();
    EXPECT_EQ(manager.GetPassCount(), 1);
    EXPECT_EQ(gSolves.load(), 2);
    EXPECT_FALSE(manager.IsWorkerSaturated());
    // With no thread and nothing pending, this has to return rather than wait.
    manager.FlushAndWait();
    // Adding a GUID that is live replaces the old system.
    manager.EnqueueAddSystem(Guid(2));
    EXPECT_EQ(manager.GetSystemCount(), 2u);
}

// Commands queued before a stop still run: nothing the host sent is lost.
TEST_F(HLRTManagerTest, StoppingRunsWhatWasQueued)
{
    CountingManager manager(m_Properties);
    manager.StartWorkerThread();
    manager.EnqueueAddSystem(Guid(1));
    manager.Update();
    manager.Update();
    manager.StopWorkerThread();
    EXPECT_EQ(manager.GetPassCount(), 2);
    EXPECT_EQ(gSolves.load(), 2);
}
