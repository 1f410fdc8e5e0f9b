#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Scenes/AsyncOperation.h"
#include "Runtime/SceneGraph/Scenes/PreloadManager.h"
#include "Runtime/SceneGraph/Scenes/PreloadManagerOperation.h"
#include "Tests/Support/LogCapture.h"

namespace
{
struct CoroutineRecord
{
    int completed = 0;
    int cleaned = 0;
    Object* resumedWith = nullptr;
};

void RecordCompletion(Object* behaviour, void* userData)
{
    auto* record = static_cast<CoroutineRecord*>(userData);
    ++record->completed;
    record->resumedWith = behaviour;
}

void RecordCleanup(void* userData)
{
    ++static_cast<CoroutineRecord*>(userData)->cleaned;
}

int gCountedOperationsAlive = 0;

class CountedOperation : public PreloadManagerOperation
{
public:
    CountedOperation() { ++gCountedOperationsAlive; }
    ~CountedOperation() override { --gCountedOperationsAlive; }
    void Perform() override { ++performed; }
    void IntegrateMainThread() override { ++integrated; }
    void SetPriority(int32_t value) override { priority = value; }
    int32_t GetPriority() override { return priority; }

    int performed = 0;
    int integrated = 0;
    int32_t priority = 0;
};

GameObject* NewWaitingBehaviour()
{
    return static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}
}  // namespace

TEST(AsyncOperationTest, CompletionRunsOnceAndOnlyForALiveBehaviour)
{
    GameObject* behaviour = NewWaitingBehaviour();
    CountedOperation* operation = new CountedOperation;
    CoroutineRecord record;
    operation->SetCoroutineCallback(RecordCompletion, behaviour, &record, RecordCleanup);
    operation->InvokeCoroutine();
    operation->InvokeCoroutine();
    EXPECT_EQ(record.completed, 1);
    EXPECT_EQ(record.cleaned, 1);
    EXPECT_EQ(record.resumedWith, behaviour);

    // The behaviour is gone before completion: only the cleanup runs.
    CoroutineRecord orphan;
    operation->SetCoroutineCallback(RecordCompletion, behaviour, &orphan, RecordCleanup);
    DeleteObject(behaviour);
    operation->InvokeCoroutine();
    EXPECT_EQ(orphan.completed, 0);
    EXPECT_EQ(orphan.cleaned, 1);

    // An abandoned wait cleans up once and never completes.
    CoroutineRecord abandoned;
    operation->SetCoroutineCallback(RecordCompletion, nullptr, &abandoned, RecordCleanup);
    operation->CleanupCoroutine();
    operation->CleanupCoroutine();
    operation->InvokeCoroutine();
    EXPECT_EQ(abandoned.completed, 0);
    EXPECT_EQ(abandoned.cleaned, 1);

    // All-null arguments clear a stored wait.
    CoroutineRecord cleared;
    operation->SetCoroutineCallback(RecordCompletion, nullptr, &cleared, RecordCleanup);
    operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
    operation->InvokeCoroutine();
    EXPECT_EQ(cleared.cleaned, 0);
    operation->Release();
}

TEST(AsyncOperationTest, AQueuedOperationOutlivesItsCreatorUntilTheQueueIsDone)
{
    ASSERT_EQ(gCountedOperationsAlive, 0);
    GameObject* behaviour = NewWaitingBehaviour();
    CountedOperation* operation = new CountedOperation;
    CoroutineRecord record;
    operation->SetCoroutineCallback(RecordCompletion, behaviour, &record, RecordCleanup);
    GetPreloadManager().AddToQueue(*operation);
    EXPECT_EQ(operation->GetReferenceCount(), 2);
    operation->Release();
    EXPECT_EQ(gCountedOperationsAlive, 1);
    EXPECT_EQ(operation->performed, 0);

    GetPreloadManager().WaitForAllOperations();
    EXPECT_EQ(gCountedOperationsAlive, 0);
    EXPECT_EQ(record.completed, 1);
    EXPECT_EQ(record.cleaned, 1);
    DeleteObject(behaviour);
}

TEST(AsyncOperationTest, ShuttingTheQueueDownAbandonsWaitsAndReleases)
{
    CountedOperation* operation = new CountedOperation;
    CoroutineRecord record;
    operation->SetCoroutineCallback(RecordCompletion, nullptr, &record, RecordCleanup);
    // A loading thread left running by an earlier load could take the operation before the
    // shutdown; stopped first, nothing starts it again.
    GetPreloadManager().Stop();
    GetPreloadManager().AddToQueue(*operation);
    GetPreloadManager().Stop();
    EXPECT_EQ(operation->performed, 0);
    EXPECT_EQ(record.cleaned, 1);
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    operation->Release();
    EXPECT_EQ(gCountedOperationsAlive, 0);
}

TEST(AsyncOperationTest, NegativePriorityIsRefusedAndStoredAsZero)
{
    CountedOperation* operation = new CountedOperation;
    {
        LogCapture log;
        SetAsyncOperationPriorityChecked(*operation, 7);
        EXPECT_EQ(operation->GetPriority(), 7);
        EXPECT_EQ(log.Count(), 0u);
        SetAsyncOperationPriorityChecked(*operation, -5);
        EXPECT_EQ(operation->GetPriority(), 0);
        EXPECT_TRUE(log.Contains("Priority can't be set to negative value", kLogTypeError));
    }
    EXPECT_TRUE(operation->GetAllowSceneActivation());
    operation->Release();
}
