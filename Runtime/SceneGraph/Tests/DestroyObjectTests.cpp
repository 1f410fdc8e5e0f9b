/*
 * Drives object destruction through immediate calls, a delayed call and lists of instance IDs, and
 * checks what is left afterwards. A test builds a small hierarchy, notes the instance IDs while
 * the objects are alive, destroys, then looks the IDs up again, because the pointers may dangle by
 * then. The fixture starts the batch delete thread and installs a hook that records the size of
 * each committed batch, so tests can check how the work was split as well as that it was done.
 * Refused calls are checked through the captured log and through the objects still being in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/SceneGraph/BatchDelete.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Tests/ComponentStandIns.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const char* const kDestroyedTwice =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";

// Tests read this list without a lock straight after a destroy call, so they rely on the hook
// having run for all batches by the time that call returns.
std::vector<int>& CommittedBatches()
{
    static std::vector<int> batches;
    return batches;
}

void RecordCommittedBatch(int objectCount)
{
    CommittedBatches().push_back(objectCount);
}

class DestroyObjectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CreateBatchDeleteThread();
        // The list is static and outlives the fixture object, so batches of an earlier test would
        // otherwise show up in this one.
        CommittedBatches().clear();
        SetBatchCommittedFunction(&RecordCommittedBatch);
    }
    void TearDown() override
    {
        SetBatchCommittedFunction(nullptr);
        // Only the delayed test installs a scheduler, but resetting it here covers an early exit
        // from a failed ASSERT as well.
        SetDelayedDestroyScheduler(nullptr);
        // Tests that stop the worker themselves reach this call too, so a second shutdown has to
        // be harmless.
        ShutdownBatchDeleteThread();
    }

    // Every instance ID of the game objects and components of a subtree.
    static void CollectIDs(Transform& transform, std::vector<int>& ids)
    {
        // Walks live objects depth first, so it must run before the destruction. The transform is
        // itself a component and is picked up by the component loop: a bare game object gives two
        // IDs.
        GameObject& gameObject = *transform.GetGameObject();
        ids.push_back(gameObject.GetInstanceID());
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            ids.push_back(gameObject.GetComponentAtIndex(i)->GetInstanceID());
        for (int i = 0; i < transform.GetChildrenCount(); ++i)
            CollectIDs(transform.GetChild(i), ids);
    }
    static int CountRegistered(const std::vector<int>& ids)
    {
        // Looks up IDs only and never touches the objects, which lets it run after they are freed.
        // An ID still counts if its object has merely been detached.
        int count = 0;
        for (int id : ids)
            count += Object::IDToPointer(id) != nullptr ? 1 : 0;
        return count;
    }
};

TEST_F(DestroyObjectTest, HierarchyIsRemovedAndDetachedFromItsParent)
{
    Transform* keep = NewTransformObject("Keep");
    Transform* root = NewTransformObject("Root", keep);
    NewTransformObject("Child", root);
    AttachStandIn<LightStandIn>(*NewTransformObject("Grandchild", &root->GetChild(0))->GetGameObject());
    std::vector<int> ids;
    CollectIDs(*root, ids);
    // Three game objects, their three transforms and one light.
    ASSERT_EQ(ids.size(), 7u);

    DestroyObjectImmediate(root->GetGameObject(), false);
    EXPECT_EQ(CountRegistered(ids), 0);
    EXPECT_EQ(keep->GetChildrenCount(), 0);
    // Seven objects fit in one batch. The parent is not among them, which is why it can still be
    // asked for its child count above.
    EXPECT_EQ(CommittedBatches(), (std::vector<int>{7}));
    DestroyTransformObject(keep);
}

TEST_F(DestroyObjectTest, LargeHierarchyIsCommittedInBatchesOf256)
{
    // 500 game objects with a transform each: 1000 objects.
    Transform* root = NewTransformObject("Root");
    // Even steps add a child to the root and odd steps add one below the root's newest child, so
    // the tree is both wide and nested: 250 children, 249 of them with a child of their own. Step
    // 0 is even, so the root has a child by the time step 1 asks for the last one.
    for (int i = 0; i < 499; ++i)
        NewTransformObject("Child", i % 2 == 0 ? root : &root->GetChild(root->GetChildrenCount() - 1));
    std::vector<int> ids;
    CollectIDs(*root, ids);
    ASSERT_EQ(ids.size(), 1000u);

    DestroyObjectImmediate(root->GetGameObject(), false);
    // Three full batches take 768 objects, leaving 232 for the last one.
    EXPECT_EQ(CommittedBatches(), (std::vector<int>{256, 256, 256, 232}));
    EXPECT_EQ(CountRegistered(ids), 0);
}

TEST_F(DestroyObjectTest, DestroyingAGameObjectFromItsOwnOnDestroyIsRefused)
{
    Transform* root = NewTransformObject("Root");
    CameraStandIn* camera = AttachStandIn<CameraStandIn>(*root->GetGameObject());
    // Runs while the outer call is already destroying the owner, so this nested call targets an
    // object whose destruction has begun.
    camera->onWillDestroy = [](CameraStandIn& self) { DestroyObjectImmediate(self.GetGameObject(), false); };
    std::vector<int> ids;
    CollectIDs(*root, ids);
    LogCapture log;
    DestroyObjectImmediate(root->GetGameObject(), false);
    // One message means that only the nested call was refused; the outer one still runs to its end
    // and removes the whole object.
    EXPECT_EQ(log.CountOf(kDestroyedTwice), 1u);
    EXPECT_EQ(CountRegistered(ids), 0);
}

TEST_F(DestroyObjectTest, DestroyingAComponentOfAGameObjectBeingDestroyedIsRefused)
{
    Transform* root = NewTransformObject("Root");
    CameraStandIn* camera = AttachStandIn<CameraStandIn>(*root->GetGameObject());
    // Here the nested call names the component, not its owner. It is refused with the same
    // message, since the component is going away with the game object anyway.
    camera->onWillDestroy = [](CameraStandIn& self) { DestroyObjectImmediate(&self, false); };
    LogCapture log;
    DestroyObjectImmediate(root->GetGameObject(), false);
    EXPECT_EQ(log.CountOf(kDestroyedTwice), 1u);
}

TEST_F(DestroyObjectTest, ComponentRefusalsLeaveEverythingInPlace)
{
    Transform* root = NewTransformObject("Root");
    GameObject& gameObject = *root->GetGameObject();
    AttachStandIn<CameraStandIn>(gameObject);
    AttachStandIn<FlareLayerStandIn>(gameObject);
    RectTransform* rect = NewRectTransformObject("Rect");

    struct Case { Component* component; bool force; std::string message; };
    // The camera sits at index 1 because the transform comes first. The RectTransform case passes
    // force as true to show that forcing does not lift that refusal.
    const Case kCases[] = {
        {root, false, "Can't destroy Transform component of 'Root'. If you want to destroy the game object, please call "
                      "'Destroy' on the game object instead. Destroying the transform component is not allowed."},
        {gameObject.GetComponentAtIndex(1), false, "Can't remove Camera because FlareLayer depends on it"},
        {rect, true, "Can't destroy RectTransform component of 'Rect'. If you want to destroy the game object, please "
                     "call 'Destroy' on the game object instead. Destroying the RectTransform component is not allowed."},
    };
    for (const Case& c : kCases)
    {
        LogCapture log;
        // Identity, owner and component count are taken before the call, so the checks below
        // compare against the untouched state.
        int id = c.component->GetInstanceID();
        GameObject* owner = c.component->GetGameObject();
        int before = owner->GetComponentCount();
        DestroyObjectImmediate(c.component, c.force);
        EXPECT_TRUE(log.Contains(c.message, kLogTypeError)) << c.message;
        EXPECT_EQ(Object::IDToPointer(id), c.component);
        EXPECT_EQ(owner->GetComponentCount(), before);
    }
    DestroyTransformObject(rect);
    DestroyTransformObject(root);
}

TEST_F(DestroyObjectTest, EnabledComponentIsDeactivatedBeforeItsGameObjectForgetsIt)
{
    Transform* root = NewTransformObject("Root");
    CameraStandIn* camera = AttachStandIn<CameraStandIn>(*root->GetGameObject());
    int id = camera->GetInstanceID();
    LogCapture log;
    DestroyObjectImmediate(camera, false);
    // Any log entry fails the test, whatever its type, so a complaint during deactivation would be
    // noticed. The one component left is the transform.
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_EQ(root->GetGameObject()->GetComponentCount(), 1);
    DestroyTransformObject(root);
}

TEST_F(DestroyObjectTest, DeactivationModeAndOrderAreObserved)
{
    Transform* root = NewTransformObject("Root");
    CameraStandIn* camera = AttachStandIn<CameraStandIn>(*root->GetGameObject());
    struct Seen { int mode; bool listed; int willDestroy; };
    // Static so that the callback can write to it without a capture. The starting values differ
    // from all three expected ones, so a callback that never runs fails the test.
    static Seen seen;
    seen = {-1, false, 0};
    camera->onWillDestroy = [](CameraStandIn& self) {
        // Copies what the camera has recorded up to this moment; a deactivation coming after the
        // callback would leave the expected values unset.
        seen = {self.deactivateMode, self.stillListedWhenDeactivated, self.willDestroyCount};
    };
    DestroyObjectImmediate(camera, false);
    EXPECT_EQ(seen.mode, 1);
    EXPECT_TRUE(seen.listed);
    EXPECT_EQ(seen.willDestroy, 1);
    DestroyTransformObject(root);
}

TEST_F(DestroyObjectTest, ImmediateDestructionForbiddenDuringCallbacks)
{
    Transform* root = NewTransformObject("Root");
    CameraStandIn* camera = AttachStandIn<CameraStandIn>(*root->GetGameObject());
    LogCapture log;
    SetImmediateDestroyForbidden(true);
    DestroyObjectImmediate(camera, false);
    DestroyObjectImmediate(root->GetGameObject(), false);
    // TearDown does not touch this setting, so the test has to switch it back itself or later
    // tests would be refused too.
    SetImmediateDestroyForbidden(false);
    EXPECT_TRUE(log.Contains("Destroying components immediately is not permitted during physics trigger/contact, "
                             "animation event callbacks or OnValidate. You must use Destroy instead.",
                             kLogTypeError));
    EXPECT_TRUE(log.Contains("Destroying GameObjects immediately is not permitted during physics trigger/contact, "
                             "animation event callbacks or OnValidate. You must use Destroy instead.",
                             kLogTypeError));
    // Transform and camera are both still there, so neither call had a partial effect.
    EXPECT_EQ(root->GetGameObject()->GetComponentCount(), 2);
    DestroyTransformObject(root);
}

TEST_F(DestroyObjectTest, LooseComponentsAndAssetsAreDeletedAtOnce)
{
    CameraStandIn* loose = NewSceneGraphObject<CameraStandIn>();
    int looseID = loose->GetInstanceID();
    DestroyObjectImmediate(loose, false);
    EXPECT_EQ(Object::IDToPointer(looseID), nullptr);
    DestroyObjectImmediate(nullptr, false);
    // The loose component was deleted without passing through a batch, and the null call committed
    // nothing either.
    EXPECT_TRUE(CommittedBatches().empty());
}

// One recorded scheduler request. It keeps the ID rather than a pointer, so the object is looked
// up when the callback is run.
struct ScheduledDestroy
{
    int instanceID;
    float delay;
    DestroyCallback callback;
};

std::vector<ScheduledDestroy>& ScheduledDestroys()
{
    static std::vector<ScheduledDestroy> scheduled;
    return scheduled;
}

TEST_F(DestroyObjectTest, DelayedDestructionRunsThroughTheScheduler)
{
    ScheduledDestroys().clear();
    SetDelayedDestroyScheduler([](int instanceID, float delay, DestroyCallback callback) {
        ScheduledDestroys().push_back({instanceID, delay, callback});
    });
    Transform* root = NewTransformObject("Root");
    int id = root->GetGameObject()->GetInstanceID();
    DestroyObjectDelayed(root->GetGameObject(), 2.0f);
    // Must be an ASSERT, because the lines below index the first element.
    ASSERT_EQ(ScheduledDestroys().size(), 1u);
    EXPECT_EQ(ScheduledDestroys()[0].instanceID, id);
    EXPECT_EQ(ScheduledDestroys()[0].delay, 2.0f);
    EXPECT_NE(Object::IDToPointer(id), nullptr);   // alive until the call runs

    // Plays the scheduler's part by hand, so the test does not have to wait out the delay.
    ScheduledDestroys()[0].callback(Object::IDToPointer(id));
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}

TEST_F(DestroyObjectTest, ObjectsByInstanceIDSkipStaleIDs)
{
    std::vector<int> ids;
    for (int i = 0; i < 300; ++i)
        ids.push_back(NewSceneGraphObject<CameraStandIn>()->GetInstanceID());
    // Placed after ten live IDs with 290 more behind it, so stopping at the stale one would leave
    // objects registered.
    ids.insert(ids.begin() + 10, 0x7ffffff0);   // names nothing
    DestroyObjectsByInstanceIDs(ids.data(), int(ids.size()));
    EXPECT_EQ(CommittedBatches(), (std::vector<int>{256, 45}));
    EXPECT_EQ(CountRegistered(ids), 0);
}

// Freed batch by batch on this thread, the objects of an early batch would be gone before the
// clean-up of a later one reaches them: a canvas listed after a full batch still finds the scripts
// and game objects of its subtree, listed first, while the transforms still link them.
TEST_F(DestroyObjectTest, ObjectsByInstanceIDAreAllPreparedBeforeAnyIsFreed)
{
    ShutdownBatchDeleteThread();
    GameObject* canvas = NewGameObjectWithTransform("Canvas");
    Component* canvasComponent = AttachStandIn<CanvasStandIn>(*canvas);
    std::vector<int> ids{AttachStandIn<CameraStandIn>(*canvas)->GetInstanceID()};
    std::vector<int> listedLast;
    for (int i = 0; i < 3; ++i)
    {
        GameObject* child = NewGameObjectWithTransform("Scripted", GetTransformOf(*canvas));
        ids.push_back(AttachStandIn<CameraStandIn>(*child)->GetInstanceID());
        ids.push_back(child->GetInstanceID());
        listedLast.push_back(GetTransformOf(*child)->GetInstanceID());
    }
    // Seven IDs are listed so far; 249 loose cameras fill up the first batch and push the canvas
    // and the transforms into the second.
    while (ids.size() < size_t(kMaxBatchDeleteObjects))
        ids.push_back(NewSceneGraphObject<CameraStandIn>()->GetInstanceID());
    listedLast.push_back(canvasComponent->GetInstanceID());
    listedLast.push_back(GetTransformOf(*canvas)->GetInstanceID());
    listedLast.push_back(canvas->GetInstanceID());
    ids.insert(ids.end(), listedLast.begin(), listedLast.end());
    // The counter is static, so it is reset to count this call alone.
    CanvasStandIn::subtreesTold = 0;
    DestroyObjectsByInstanceIDs(ids.data(), int(ids.size()));
    EXPECT_EQ(CanvasStandIn::subtreesTold, 1);
    // The second batch holds the three child transforms, the canvas component, the canvas
    // transform and the canvas game object.
    EXPECT_EQ(CommittedBatches(), (std::vector<int>{256, 6}));
    EXPECT_EQ(CountRegistered(ids), 0);
}

TEST_F(DestroyObjectTest, WithoutTheWorkerObjectsAreFreedOnTheCallingThread)
{
    ShutdownBatchDeleteThread();
    EXPECT_FALSE(IsBatchDeleteThreadRunning());
    Transform* root = NewTransformObject("Root");
    NewTransformObject("Child", root);
    std::vector<int> ids;
    CollectIDs(*root, ids);
    DestroyObjectImmediate(root->GetGameObject(), false);
    EXPECT_EQ(CountRegistered(ids), 0);
}
}
