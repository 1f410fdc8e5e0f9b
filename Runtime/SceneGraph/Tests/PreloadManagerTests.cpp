/*
 * Drives a PreloadManager with scripted operations and checks the text entries that they and their
 * callbacks leave in one shared trace. Queue prepares an operation and hands it over, and
 * StartAndWaitPerformed runs a frame step and polls until the loading thread has performed the
 * ones given. The test thread then steps, waits on or stops the manager and compares the trace by
 * kind of entry, since entries from the two threads interleave. Operations are reference counted:
 * the fixture keeps one reference to each, so they and their names outlive every callback.
 */
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Scenes/PreloadManager.h"
#include "Runtime/SceneGraph/Scenes/PreloadManagerOperation.h"

namespace
{
using Trace = std::vector<std::string>;

// Written by both threads.
class SharedTrace
{
public:
    void Add(const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.push_back(entry);
    }
    // The entries that start with `prefix`, in order.
    Trace With(const std::string& prefix)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        Trace selected;
        for (const std::string& entry : m_Entries)
        {
            // An entry shorter than the prefix does not match, and an empty prefix selects every
            // entry.
            if (entry.compare(0, prefix.size(), prefix) == 0)
                selected.push_back(entry);
        }
        return selected;
    }
    Trace All()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The copy is made before the lock is released, so the caller can compare it while the
        // loading thread goes on adding.
        return m_Entries;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.clear();
    }

private:
    std::mutex m_Mutex;
    Trace m_Entries;
};

// Global because the coroutine callbacks below are plain functions with no fixture to reach it
// through. SetUp empties it for each test.
SharedTrace gTrace;

// The data pointer is the address of the operation's own name, so the operation must still exist
// when this runs. The fixture's reference sees to that.
void TraceCompletion(Object*, void* name)
{
    gTrace.Add("completed " + *static_cast<std::string*>(name));
}

// Unlike the completion, this is also expected for an operation that is abandoned without being
// integrated.
void TraceCleanup(void* name)
{
    gTrace.Add("cleaned " + *static_cast<std::string*>(name));
}

class TracedOperation : public PreloadManagerOperation
{
public:
    explicit TracedOperation(std::string name) : m_Name(std::move(name)) {}

    void Perform() override { gTrace.Add("perform " + m_Name); }
    // Uses up one refusal per call and accepts once none are left: with refusalsLeft at 2, two
    // calls add a "refuse" entry and the third returns true.
    bool CanIntegrate(int32_t) override
    {
        if (refusalsLeft == 0)
            return true;
        --refusalsLeft;
        gTrace.Add("refuse " + m_Name);
        return false;
    }
    void IntegrateMainThread() override
    {
        gTrace.Add("integrate " + m_Name);
        // Uses up real time, so a test can make a single integration outlast the frame's budget.
        std::this_thread::sleep_for(std::chrono::milliseconds(integrationSleepMs));
    }
    bool GetAllowSceneActivation() override { return allowActivation.load(); }
    void SetAllowSceneActivation(bool allow) override { allowActivation.store(allow); }
    bool MustCompleteNow() override { return mustCompleteNow.load(); }
    bool LoadingThreadMayContinue() override { return loadingThreadMayContinue; }

    std::string& Name() { return m_Name; }

    int refusalsLeft = 0;
    int integrationSleepMs = 0;
    // Atomic, as the next one is, because tests change it after queuing, when the loading thread
    // may already be running.
    std::atomic<bool> allowActivation{true};
    std::atomic<bool> mustCompleteNow{false};
    // A plain bool is enough here because Queue writes it before the operation is added and
    // nothing changes it later.
    bool loadingThreadMayContinue = true;

private:
    // Its address is handed out as callback data, so it must stay in place for the operation's
    // whole life.
    std::string m_Name;
};

// Polls without integrating anything; the loading thread works meanwhile.
bool WaitUntil(const std::function<bool()>& condition)
{
    // The limit turns a condition that never comes true into a failed test instead of a hang. The
    // condition is tested before the clock, so one that already holds returns without sleeping.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A private manager, so that nothing queued here reaches the process-wide one.
class PreloadManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gTrace.Clear();
        m_Waiter =
            static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }

    void TearDown() override
    {
        // The order matters: stopping first ends the manager's use of the operations, then the
        // test's references go, and the object the callbacks were registered with goes last.
        // Stopping here also covers tests that left work queued or ended early.
        m_Manager.Stop();
        for (TracedOperation* operation : m_Operations)
            operation->Release();
        DeleteObject(m_Waiter);
    }

    // Queued with a waiting coroutine; the test keeps its own reference. Everything the loading
    // thread reads is set before the queue can hand the operation to a running thread.
    TracedOperation& Queue(const char* name, int32_t priority = 0, bool holdActivation = false,
                           bool holdThread = false)
    {
        auto* operation = new TracedOperation(name);
        operation->SetPriority(priority);
        operation->allowActivation = !holdActivation;
        operation->loadingThreadMayContinue = !holdThread;
        // Registered before the operation is queued, so that no completion can come before its
        // callback is in place.
        operation->SetCoroutineCallback(&TraceCompletion, m_Waiter, &operation->Name(), &TraceCleanup);
        // Holds the reference the operation was created with, which TearDown releases. This is why
        // tests expect a count of 1 once the manager has let go.
        m_Operations.push_back(operation);
        m_Manager.AddToQueue(*operation);
        return *operation;
    }

    // Starts the loading thread (held activation keeps the step from integrating) and waits
    // until every operation given has been performed.
    void StartAndWaitPerformed(std::initializer_list<TracedOperation*> operations)
    {
        m_Manager.UpdatePreloading();
        // The status is compared for equality, so an operation integrated by the step above would
        // never match. Callers therefore hold the activation of the first operation they wait for.
        for (TracedOperation* operation : operations)
            ASSERT_TRUE(WaitUntil([&] { return operation->GetStatus() == kPreloadPerformed; })) << operation->Name();
    }

    PreloadManager m_Manager;
    std::vector<TracedOperation*> m_Operations;
    GameObject* m_Waiter = nullptr;
};
}  // namespace

// All four are queued before the thread starts, so the choice is made among all of them: the two
// of priority 5 go first in queue order, then the two of priority 0 in theirs.
TEST_F(PreloadManagerTest, TakesTheHighestPriorityFirstAndEqualPrioritiesInQueueOrder)
{
    TracedOperation& low = Queue("low");
    Queue("high", 5);
    Queue("second low");
    Queue("second high", 5);
    EXPECT_EQ(low.GetStatus(), kPreloadQueued);
    EXPECT_TRUE(m_Manager.IsLoadingOrQueued());

    m_Manager.WaitForAllOperations();

    const Trace order{"high", "second high", "low", "second low"};
    Trace performed, integrated, completed;
    for (const std::string& name : order)
    {
        performed.push_back("perform " + name);
        integrated.push_back("integrate " + name);
        completed.push_back("completed " + name);
    }
    EXPECT_EQ(gTrace.With("perform"), performed);
    // Integration follows the order the thread took them in.
    EXPECT_EQ(gTrace.With("integrate"), integrated);
    EXPECT_EQ(gTrace.With("completed"), completed);
    for (TracedOperation* operation : m_Operations)
    {
        EXPECT_TRUE(operation->IsDone());
        EXPECT_EQ(operation->GetReferenceCount(), 1);   // the queues let go of it
    }
    EXPECT_FALSE(m_Manager.IsLoadingOrQueued());
}

// Holding activation stops only the integration. The thread goes on to perform what is queued
// behind, and that work then waits its turn.
TEST_F(PreloadManagerTest, HeldActivationBlocksTheIntegrationOfEverythingTakenAfterIt)
{
    TracedOperation& held = Queue("held", 0, true);
    StartAndWaitPerformed({&held});
    // A higher priority does not overtake an operation already taken.
    TracedOperation& behind = Queue("behind", 9);
    ASSERT_TRUE(WaitUntil([&] { return behind.GetStatus() == kPreloadPerformed; }));

    for (int frame = 0; frame < 3; ++frame)
        m_Manager.UpdatePreloading();
    EXPECT_TRUE(gTrace.With("integrate").empty());
    EXPECT_FALSE(held.IsDone());
    EXPECT_FALSE(behind.IsDone());
    EXPECT_EQ(behind.GetStatus(), kPreloadPerformed);

    // Once the front is released, a single step integrates it and the one that waited behind it,
    // in the order they were taken.
    held.allowActivation = true;
    m_Manager.UpdatePreloading();
    EXPECT_EQ(gTrace.With("integrate"), (Trace{"integrate held", "integrate behind"}));
    EXPECT_TRUE(held.IsDone());
    EXPECT_TRUE(behind.IsDone());
}

// Finishing calls ignore held activation; stopping integrates only what was already performed
// and abandons what was never taken. (The two threads' entries interleave, so each kind of
// entry is compared on its own.)
TEST_F(PreloadManagerTest, WaitingAndStoppingFinishAHeldOperation)
{
    struct Case
    {
        const char* name;
        std::function<void(PreloadManager&)> finish;
        Trace performed;
        Trace integrated;
        Trace completed;
        // Differs from the completed list when stopping: an abandoned operation is cleaned up but
        // never reported as completed.
        Trace cleaned;
    };
    const Case kCases[] = {
        {"wait for all", [](PreloadManager& manager) { manager.WaitForAllOperations(); }, Trace{"perform behind"},
         Trace{"integrate held", "integrate behind"}, Trace{"completed held", "completed behind"},
         Trace{"cleaned held", "cleaned behind"}},
        {"stop", [](PreloadManager& manager) { manager.Stop(); }, Trace{}, Trace{"integrate held"},
         Trace{"completed held"}, Trace{"cleaned held", "cleaned behind"}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Holding the thread after the first keeps the second from being taken.
        TracedOperation& held = Queue("held", 0, true, true);
        // Queued second at equal priority, so the thread takes the held one first and then stays
        // with it.
        TracedOperation& behind = Queue("behind");
        StartAndWaitPerformed({&held});
        // Drops the entry "perform held", which is why the expected lists name only what the
        // finishing call itself causes.
        gTrace.Clear();

        c.finish(m_Manager);
        EXPECT_EQ(gTrace.With("perform"), c.performed);
        EXPECT_EQ(gTrace.With("integrate"), c.integrated);
        EXPECT_EQ(gTrace.With("completed"), c.completed);
        EXPECT_EQ(gTrace.With("cleaned"), c.cleaned);
        EXPECT_TRUE(held.IsDone());
        // The second operation is done exactly in the case where the finishing call had it
        // performed.
        EXPECT_EQ(behind.IsDone(), !c.performed.empty());
        EXPECT_EQ(behind.GetReferenceCount(), 1);
        EXPECT_FALSE(m_Manager.IsLoadingOrQueued());
    }
}

// Both activation and thread are held, so an ordinary step would move nothing. The flag on either
// operation makes one step perform the second and integrate both.
TEST_F(PreloadManagerTest, AnOperationThatMustCompleteNowCompletesTheWholeQueueThatFrame)
{
    for (bool flagOnTheTakenOne : {false, true})
    {
        SCOPED_TRACE(flagOnTheTakenOne ? "flag on the performed, held operation" : "flag on a waiting operation");
        TracedOperation& held = Queue("held", 0, true, true);
        TracedOperation& behind = Queue("behind");
        StartAndWaitPerformed({&held});
        (flagOnTheTakenOne ? held : behind).mustCompleteNow = true;

        m_Manager.UpdatePreloading();
        EXPECT_TRUE(held.IsDone());
        EXPECT_TRUE(behind.IsDone());
        EXPECT_FALSE(m_Manager.IsLoadingOrQueued());
    }
}

TEST_F(PreloadManagerTest, ARefusedStepOrASpentBudgetEndsTheFramesIntegration)
{
    TracedOperation& refusing = Queue("refusing", 0, true);
    // One refusal covers exactly the first step below, and the second step finds the operation
    // willing.
    refusing.refusalsLeft = 1;
    TracedOperation& next = Queue("next", 0, true);
    StartAndWaitPerformed({&refusing, &next});
    // Activation is released only after both are performed, so the refusal is the only thing that
    // can end the next step. The ready operation behind it does not overtake.
    refusing.allowActivation = true;
    next.allowActivation = true;
    m_Manager.UpdatePreloading();
    EXPECT_EQ(gTrace.With("refuse"), Trace{"refuse refusing"});
    EXPECT_TRUE(gTrace.With("integrate").empty());
    m_Manager.UpdatePreloading();
    EXPECT_EQ(gTrace.With("integrate"), (Trace{"integrate refusing", "integrate next"}));

    gTrace.Clear();
    TracedOperation& slow = Queue("slow", 0, true);
    // One millisecond over the budget: at the default thread priority of 1 the budget is 4 ms, so
    // this integration sleeps for at least 5.
    slow.integrationSleepMs = PreloadManager::GetIntegrationBudgetMs(m_Manager.GetThreadPriority()) + 1;
    TracedOperation& afterSlow = Queue("after slow", 0, true);
    StartAndWaitPerformed({&slow, &afterSlow});
    slow.allowActivation = true;
    afterSlow.allowActivation = true;
    m_Manager.UpdatePreloading();
    // The budget does not interrupt an integration under way. The slow one finishes, and the spent
    // budget leaves the next for the following frame.
    EXPECT_EQ(gTrace.With("integrate"), Trace{"integrate slow"});
    m_Manager.UpdatePreloading();
    EXPECT_EQ(gTrace.With("integrate"), (Trace{"integrate slow", "integrate after slow"}));
}

TEST_F(PreloadManagerTest, AnOperationThatHoldsTheThreadLetsNothingElseBePerformedUntilItIsIntegrated)
{
    TracedOperation& unload = Queue("unload", 0, true, true);
    TracedOperation& next = Queue("next");
    StartAndWaitPerformed({&unload});
    // Long enough for an unheld thread to have taken the next one many times over.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(next.GetStatus(), kPreloadQueued);
    // Only "perform" entries are compared in this test, because whether "next" is also integrated
    // in the releasing step depends on timing.
    EXPECT_EQ(gTrace.With("perform"), Trace{"perform unload"});

    unload.allowActivation = true;
    m_Manager.UpdatePreloading();
    EXPECT_TRUE(unload.IsDone());
    // The released thread may perform "next" soon enough for the same step to integrate it.
    ASSERT_TRUE(WaitUntil([&] { return gTrace.With("perform").size() == 2; }));
    EXPECT_EQ(gTrace.With("perform"), (Trace{"perform unload", "perform next"}));
}

// The wait of a scripted frame: everything the thread can reach is performed and the front has
// taken its refusals, but nothing integrates until the next frame's preloading.
TEST_F(PreloadManagerTest, WaitingForPerformedOperationsIntegratesNothingAndLeavesTheNextFrameToIntegrate)
{
    TracedOperation& front = Queue("front");
    front.refusalsLeft = 2;
    TracedOperation& held = Queue("held", 0, true);
    TracedOperation& behind = Queue("behind");
    // No frame step comes first, so this call must also get the loading thread going. It uses up
    // both refusals of the front operation and still leaves it unintegrated.
    m_Manager.WaitForPerformedOperations();
    EXPECT_EQ(gTrace.With("perform"), (Trace{"perform front", "perform held", "perform behind"}));
    EXPECT_EQ(gTrace.With("refuse"), (Trace{"refuse front", "refuse front"}));
    EXPECT_TRUE(gTrace.With("integrate").empty());
    EXPECT_FALSE(front.IsDone());

    m_Manager.UpdatePreloading();
    EXPECT_EQ(gTrace.With("integrate"), Trace{"integrate front"}) << "the held one holds what follows it";
    // Must return although an operation is still held, since everything has been performed by now.
    m_Manager.WaitForPerformedOperations();
    EXPECT_FALSE(held.IsDone());
    held.allowActivation = true;
    m_Manager.UpdatePreloading();
    EXPECT_EQ(gTrace.With("integrate"), (Trace{"integrate front", "integrate held", "integrate behind"}));
    EXPECT_TRUE(behind.IsDone());
    // With nothing left in the manager the wait returns at once instead of blocking.
    m_Manager.WaitForPerformedOperations();
    EXPECT_FALSE(m_Manager.IsLoadingOrQueued());
}

// The second operation cannot be performed while the first holds the thread, so the wait has to
// end with it still queued. Waiting for it would never finish.
TEST_F(PreloadManagerTest, WaitingForPerformedOperationsEndsAtAThreadHeldAfterAnOperation)
{
    TracedOperation& holding = Queue("holding", 0, true, true);
    TracedOperation& next = Queue("next");
    m_Manager.WaitForPerformedOperations();
    EXPECT_EQ(holding.GetStatus(), kPreloadPerformed);
    EXPECT_EQ(next.GetStatus(), kPreloadQueued);
    EXPECT_TRUE(gTrace.With("integrate").empty());
}

// No step or wait has run, so the thread has not started. Stopping drops the manager's reference
// and calls the cleanup, but the operation stays in the queued state and no completion is
// reported.
TEST_F(PreloadManagerTest, StoppingBeforeTheThreadStartedPerformsNothingAndOnlyCleansUp)
{
    TracedOperation& waiting = Queue("waiting");
    m_Manager.Stop();
    EXPECT_EQ(gTrace.All(), Trace{"cleaned waiting"});
    EXPECT_EQ(waiting.GetStatus(), kPreloadQueued);
    EXPECT_FALSE(waiting.IsDone());
    EXPECT_EQ(waiting.GetReferenceCount(), 1);
    EXPECT_FALSE(m_Manager.IsLoadingOrQueued());

    // Nothing waiting: a frame does not start the thread, and nothing is integrated.
    m_Manager.UpdatePreloading();
    EXPECT_EQ(gTrace.All(), Trace{"cleaned waiting"});
}

TEST(PreloadManagerBudgetTest, TheFrameBudgetFollowsTheLoadingThreadsPriority)
{
    struct Case
    {
        int32_t priority;
        int32_t budgetMs;
    };
    // Priorities 0, 1, 2 and 4 give 2, 4, 10 and 50 ms. The others tried, 3, 5 and -1, give the
    // same 4 ms as priority 1.
    const Case kCases[] = {{0, 2}, {1, 4}, {2, 10}, {3, 4}, {4, 50}, {5, 4}, {-1, 4}};
    for (const Case& c : kCases)
        EXPECT_EQ(PreloadManager::GetIntegrationBudgetMs(c.priority), c.budgetMs) << c.priority;
    PreloadManager manager;
    EXPECT_EQ(manager.GetThreadPriority(), 1);   // below normal unless someone waits for all
}

TEST_F(PreloadManagerTest, EveryPreloadingStepAlsoStepsTheTextureUploads)
{
    // Static so that the lambda below can count without a capture, and set to zero again in case
    // the test runs more than once in a process.
    static int steps = 0;
    steps = 0;
    // The services are shared beyond this test, so a copy is kept and put back at the end. The
    // checks in between are all EXPECT, which lets a failed one still reach the restore.
    PlayerFrameServices saved = GetPlayerFrameServices();
    GetPlayerFrameServices().stepAsyncUploads = [] { ++steps; };
    // Even a step with nothing to integrate keeps streamed textures arriving.
    EXPECT_FALSE(m_Manager.UpdatePreloadingSingleStep(0, PreloadManager::kUnlimitedBudgetMs));
    EXPECT_EQ(steps, 1);
    TracedOperation& load = Queue("load");
    m_Manager.WaitForAllOperations();
    EXPECT_TRUE(load.IsDone());
    // A lower bound, because the number of steps the wait takes depends on how fast the loading
    // thread is.
    EXPECT_GE(steps, 2);
    GetPlayerFrameServices() = saved;
}
