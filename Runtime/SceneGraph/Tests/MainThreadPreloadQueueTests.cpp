#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Scenes/MainThreadPreloadQueue.h"

namespace
{
std::vector<std::string>& QueueTrace()
{
    static std::vector<std::string> trace;
    return trace;
}

void TraceCompletion(Object*, void* name)
{
    QueueTrace().push_back("completed " + *static_cast<std::string*>(name));
}

void TraceCleanup(void* name)
{
    QueueTrace().push_back("cleaned " + *static_cast<std::string*>(name));
}

class TracedOperation : public PreloadOperation
{
public:
    explicit TracedOperation(std::string name) : m_Name(std::move(name)) {}

    void Perform() override { QueueTrace().push_back("perform " + m_Name); }
    bool CanIntegrate(int32_t) override
    {
        if (refusalsLeft == 0)
            return true;
        --refusalsLeft;
        QueueTrace().push_back("refuse " + m_Name);
        return false;
    }
    void IntegrateMainThread() override
    {
        QueueTrace().push_back("integrate " + m_Name);
        std::this_thread::sleep_for(std::chrono::milliseconds(integrationSleepMs));
    }
    bool GetAllowSceneActivation() override { return allowActivation; }
    void SetAllowSceneActivation(bool allow) override { allowActivation = allow; }
    bool MustCompleteNow() override { return mustCompleteNow; }

    std::string& Name() { return m_Name; }

    int refusalsLeft = 0;
    int integrationSleepMs = 0;
    bool allowActivation = true;
    bool mustCompleteNow = false;

private:
    std::string m_Name;
};

// A private queue, so that nothing queued here reaches the process-wide one.
class MainThreadPreloadQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QueueTrace().clear();
        m_Waiter =
            static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }

    void TearDown() override
    {
        m_Queue.Shutdown();
        for (TracedOperation* operation : m_Operations)
            operation->Release();
        DeleteObject(m_Waiter);
    }

    // Queued with a waiting coroutine; the test keeps its own reference.
    TracedOperation& Queue(const char* name, int32_t priority = 0)
    {
        auto* operation = new TracedOperation(name);
        operation->SetPriority(priority);
        operation->SetCoroutineCallback(&TraceCompletion, m_Waiter, &operation->Name(), &TraceCleanup);
        m_Operations.push_back(operation);
        m_Queue.QueueOperation(*operation);
        return *operation;
    }

    MainThreadPreloadQueue m_Queue;
    std::vector<TracedOperation*> m_Operations;
    GameObject* m_Waiter = nullptr;
};

using Trace = std::vector<std::string>;
}  // namespace

TEST_F(MainThreadPreloadQueueTest, TakesTheHighestPriorityFirstAndEqualPrioritiesInQueueOrder)
{
    TracedOperation& low = Queue("low");
    Queue("high", 5);
    Queue("second low");
    Queue("second high", 5);
    EXPECT_EQ(low.GetStatus(), kPreloadQueued);

    m_Queue.UpdatePreloading();

    EXPECT_EQ(QueueTrace(), (Trace{"perform high", "integrate high", "completed high", "cleaned high",
                                   "perform second high", "integrate second high", "completed second high",
                                   "cleaned second high", "perform low", "integrate low", "completed low",
                                   "cleaned low", "perform second low", "integrate second low", "completed second low",
                                   "cleaned second low"}));
    for (TracedOperation* operation : m_Operations)
    {
        EXPECT_TRUE(operation->IsDone());
        EXPECT_EQ(operation->GetReferenceCount(), 1);   // the queue let go of it
    }
    EXPECT_FALSE(m_Queue.IsLoadingOrQueued());
}

TEST_F(MainThreadPreloadQueueTest, HeldActivationBlocksEverythingBehindItUntilAllowed)
{
    TracedOperation& held = Queue("held");
    held.SetAllowSceneActivation(false);
    m_Queue.UpdatePreloading();
    // A higher priority does not overtake an operation already taken.
    TracedOperation& behind = Queue("behind", 9);

    for (int frame = 0; frame < 3; ++frame)
        m_Queue.UpdatePreloading();
    EXPECT_EQ(QueueTrace(), Trace{"perform held"});
    EXPECT_EQ(held.GetStatus(), kPreloadPerformed);
    EXPECT_FALSE(held.IsDone());
    EXPECT_EQ(behind.GetStatus(), kPreloadQueued);

    held.SetAllowSceneActivation(true);
    m_Queue.UpdatePreloading();
    EXPECT_EQ(QueueTrace(), (Trace{"perform held", "integrate held", "completed held", "cleaned held", "perform behind",
                                   "integrate behind", "completed behind", "cleaned behind"}));
}

// Finishing calls ignore held activation; shutting down integrates only what was already loaded.
TEST_F(MainThreadPreloadQueueTest, WaitingAndShuttingDownFinishAHeldOperation)
{
    struct Case
    {
        const char* name;
        std::function<void(MainThreadPreloadQueue&)> finish;
        Trace expected;
        bool behindDone;
    };
    const Case kCases[] = {
        {"wait for all", [](MainThreadPreloadQueue& queue) { queue.WaitForAllOperations(); },
         Trace{"integrate held", "completed held", "cleaned held", "perform behind", "integrate behind",
               "completed behind", "cleaned behind"},
         true},
        {"shut down", [](MainThreadPreloadQueue& queue) { queue.Shutdown(); },
         Trace{"integrate held", "completed held", "cleaned held", "cleaned behind"}, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        TracedOperation& held = Queue("held");
        held.allowActivation = false;
        TracedOperation& behind = Queue("behind");
        m_Queue.UpdatePreloading();
        QueueTrace().clear();

        c.finish(m_Queue);
        EXPECT_EQ(QueueTrace(), c.expected);
        EXPECT_TRUE(held.IsDone());
        EXPECT_EQ(behind.IsDone(), c.behindDone);
        EXPECT_EQ(behind.GetReferenceCount(), 1);
        EXPECT_FALSE(m_Queue.IsLoadingOrQueued());
    }
}

TEST_F(MainThreadPreloadQueueTest, AnOperationThatMustCompleteNowCompletesTheWholeQueueThatFrame)
{
    for (bool flagOnTheHeldOne : {false, true})
    {
        SCOPED_TRACE(flagOnTheHeldOne ? "flag on the loaded, held operation" : "flag on a waiting operation");
        TracedOperation& held = Queue("held");
        held.allowActivation = false;
        m_Queue.UpdatePreloading();
        TracedOperation& behind = Queue("behind");
        (flagOnTheHeldOne ? held : behind).mustCompleteNow = true;

        m_Queue.UpdatePreloading();
        EXPECT_TRUE(held.IsDone());
        EXPECT_TRUE(behind.IsDone());
        EXPECT_FALSE(m_Queue.IsLoadingOrQueued());
    }
}

TEST_F(MainThreadPreloadQueueTest, ARefusedStepOrASpentBudgetEndsTheFramesIntegration)
{
    TracedOperation& refusing = Queue("refusing");
    refusing.refusalsLeft = 1;
    Queue("next");
    m_Queue.UpdatePreloading();
    EXPECT_EQ(QueueTrace(), (Trace{"perform refusing", "refuse refusing"}));
    m_Queue.UpdatePreloading();
    EXPECT_EQ(QueueTrace(), (Trace{"perform refusing", "refuse refusing", "integrate refusing", "completed refusing",
                                   "cleaned refusing", "perform next", "integrate next", "completed next",
                                   "cleaned next"}));

    QueueTrace().clear();
    TracedOperation& slow = Queue("slow");
    slow.integrationSleepMs = MainThreadPreloadQueue::kFrameBudgetMs + 1;
    Queue("after slow");
    m_Queue.UpdatePreloading();
    EXPECT_EQ(QueueTrace(), (Trace{"perform slow", "integrate slow", "completed slow", "cleaned slow"}));
    m_Queue.UpdatePreloading();
    EXPECT_EQ(QueueTrace().back(), "cleaned after slow");
}
