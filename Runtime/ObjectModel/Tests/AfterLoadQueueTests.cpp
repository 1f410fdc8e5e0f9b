#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/AfterLoadQueue.h"
#include "Runtime/ObjectModel/ClassRecord.h"
#include "Runtime/ObjectModel/InstanceIDMap.h"
#include "Runtime/ObjectModel/Tests/ObjectModelTestClasses.h"

namespace
{
struct GroupCase
{
    int classID;
    int group;
};

// The first matching rule wins: Animator 8, scripts 9, class 156 1, rigidbodies 5, 2D colliders 6,
// game objects 7, Canvas 3, RectTransform 4, other components 7, managers 0, assets 2.
const GroupCase kGroupCases[] = {
    {95, 8},  {114, 9}, {156, 1}, {50, 5},  {54, 5},  {53, 6},  {58, 6}, {61, 6},  {1, 7},  {223, 3},
    {224, 4}, {4, 7},   {20, 7},  {65, 7},  {2, 7},   {5, 0},   {9, 0},  {104, 0}, {157, 0}, {28, 2},
    {21, 2},  {18, 2},  {0, 2},   {142, 2}, {-1, 2},  {5000, 2},
};

class AfterLoadQueueTest : public testing::Test
{
protected:
    void SetUp() override { RecordedCalls().clear(); }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DeleteObject(object);
    }

    // As the loading thread makes them: with their file's instance ID, not yet registered.
    template <class T>
    T* MakeLoaded(int instanceID)
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, instanceID, kMemBaseObject, kCreateObjectFromNonMainThread));
        m_Objects.push_back(object);
        return object;
    }

    template <class T>
    T* Make(int instanceID = 0)
    {
        T* object = NewTestObject<T>(instanceID);
        m_Objects.push_back(object);
        return object;
    }

    std::vector<Object*> m_Objects;
};
}

TEST(AfterLoadQueueGroups, FollowTheClassRules)
{
    for (const GroupCase& c : kGroupCases)
        EXPECT_EQ(AfterLoadQueue::GetGroupOfClass(c.classID), c.group) << c.classID;
}

// Adding judges each class once and keeps the answer: classes that share a place in that memory
// (95 and 223, 114 and 50, 5 and 21) must still land in their own groups, in any order, also
// after the queue is cleared.
TEST(AfterLoadQueueGroups, AddingPutsEachClassInItsGroupWhateverTheOrder)
{
    int expected[AfterLoadQueue::kGroupCount] = {};
    for (const GroupCase& c : kGroupCases)
        expected[c.group] += 2;
    AfterLoadQueue queue;
    for (int round = 0; round < 2; ++round)
    {
        Object* const placeholder = reinterpret_cast<Object*>(uintptr_t(16));
        for (size_t i = 0; i < std::size(kGroupCases); ++i)
        {
            const GroupCase& forward = kGroupCases[i];
            const GroupCase& backward = kGroupCases[std::size(kGroupCases) - 1 - i];
            queue.Add(placeholder, int32_t(2 * i + 2), forward.classID);
            queue.Add(placeholder, int32_t(2 * i + 3), backward.classID);
        }
        for (int group = 0; group < AfterLoadQueue::kGroupCount; ++group)
            EXPECT_EQ(queue.GetGroupSize(group), size_t(expected[group])) << "group " << group << ", round " << round;
        queue.Clear();
    }
}

TEST_F(AfterLoadQueueTest, RigidbodyBeforeColliderAndManagersBeforeAssets)
{
    Object* asset = Make<TestNamedAsset>();
    Object* collider = Make<TestBoxCollider>();
    Object* rigidbody = Make<TestRigidbody>();
    Object* script = Make<TestMonoBehaviour>();
    Object* animator = Make<TestAnimator>();
    Object* manager = Make<TestTimeManager>();
    Object* canvas = Make<TestCanvas>();

    AfterLoadQueue queue;
    for (Object* object : {script, animator, asset, collider, rigidbody, manager, canvas})
        queue.Add(object);
    queue.IntegrateInOrder(4);

    std::vector<RecordedCall> expected;
    for (Object* object : {manager, asset, canvas, rigidbody, collider, animator, script})
        expected.push_back({object->GetInstanceID(), 4});
    EXPECT_EQ(RecordedCalls(), expected);
}

TEST_F(AfterLoadQueueTest, ScriptsRunByExecutionOrderThenDescendingInstanceID)
{
    TestMonoBehaviour* id20 = Make<TestMonoBehaviour>(20);
    TestMonoBehaviour* id30 = Make<TestMonoBehaviour>(30);
    TestMonoBehaviour* early = Make<TestMonoBehaviour>(40);
    TestMonoBehaviour* late = Make<TestMonoBehaviour>(10);
    early->executionOrder = -5;
    late->executionOrder = 7;

    AfterLoadQueue queue;
    for (Object* object : {late, id20, early, id30})
        queue.Add(object);
    queue.IntegrateInOrder(8);
    EXPECT_EQ(RecordedCalls(), (std::vector<RecordedCall>{{40, 8}, {30, 8}, {20, 8}, {10, 8}}));
}

// The script pass leaves its group in execution order: a later pass by instance ID must not
// take the group for sorted because its objects were added in ascending order.
TEST_F(AfterLoadQueueTest, IntegrateByInstanceIDSortsAGroupTheScriptPassReordered)
{
    AfterLoadQueue queue;
    for (int instanceID : {20, 30, 40})
        queue.Add(Make<TestMonoBehaviour>(instanceID));
    queue.IntegrateInOrder(8);
    RecordedCalls().clear();
    queue.IntegrateByInstanceID();
    EXPECT_EQ(RecordedCalls(), (std::vector<RecordedCall>{{20, 3}, {30, 3}, {40, 3}}));
}

// Entries whose IDs the caller gives count as those read from the objects: a run out of instance ID
// order is sorted before the awakening.
TEST_F(AfterLoadQueueTest, IntegrateByInstanceIDSortsEntriesAddedWithKnownIDsOutOfOrder)
{
    AfterLoadQueue queue;
    for (int instanceID : {600, 200, 400})
        queue.Add(Make<TestNamedAsset>(instanceID), instanceID, TestNamedAsset::kClassID);
    queue.IntegrateByInstanceID();
    EXPECT_EQ(RecordedCalls(), (std::vector<RecordedCall>{{200, 3}, {400, 3}, {600, 3}}));
}

TEST_F(AfterLoadQueueTest, IntegrateByInstanceIDSortsEachGroupAscendingWithMode3)
{
    Object* assetHigh = Make<TestNamedAsset>(600);
    Object* assetLow = Make<TestNamedAsset>(200);
    Object* managerHigh = Make<TestTimeManager>(900);
    Object* scriptLow = Make<TestMonoBehaviour>(100);
    Object* scriptHigh = Make<TestMonoBehaviour>(300);

    AfterLoadQueue queue(kMemSerialization);
    for (Object* object : {scriptHigh, assetHigh, scriptLow, managerHigh, assetLow})
        queue.Add(object);
    queue.IntegrateByInstanceID();
    EXPECT_EQ(RecordedCalls(), (std::vector<RecordedCall>{{900, 3}, {200, 3}, {600, 3}, {100, 3}, {300, 3}}));
}

TEST_F(AfterLoadQueueTest, AnObjectDestroyedByAnEarlierCallIsSkipped)
{
    TestTimeManager* manager = Make<TestTimeManager>();
    Object* doomed = NewTestObject<TestNamedAsset>();
    Object* survivor = Make<TestNamedAsset>();
    manager->deleteOnAfterLoad = doomed;
    const int doomedID = doomed->GetInstanceID();

    AfterLoadQueue queue;
    queue.Add(doomed);
    queue.Add(survivor);
    queue.Add(manager);
    queue.IntegrateInOrder(4);
    EXPECT_EQ(RecordedCalls(), (std::vector<RecordedCall>{{manager->GetInstanceID(), 4},
                                                         {doomedID, kRecordedCleanupBeforeDestroy},
                                                         {survivor->GetInstanceID(), 4}}));
}

// A call may add objects to the group being walked, enough to move its first chunk and add more:
// the walk goes on over the entries after it, then over the added ones, each once and in order.
TEST_F(AfterLoadQueueTest, ObjectsAddedToTheGroupBeingWalkedAreCalledAfterTheOthers)
{
    TestTimeManager* adder = Make<TestTimeManager>();
    TestTimeManager* next = Make<TestTimeManager>();
    AfterLoadQueue queue;
    adder->addToQueueOnAfterLoad = &queue;
    std::vector<RecordedCall> expected{{adder->GetInstanceID(), 4}, {next->GetInstanceID(), 4}};
    for (size_t i = 0; i < 2 * AfterLoadQueueGroup::kChunkEntries + 5; ++i)
    {
        adder->objectsToAdd.push_back(Make<TestTimeManager>());
        expected.push_back({adder->objectsToAdd.back()->GetInstanceID(), 4});
    }
    queue.Add(adder);
    queue.Add(next);
    ASSERT_EQ(queue.GetGroupSize(0), 2u);

    queue.IntegrateInOrder(4);
    EXPECT_EQ(RecordedCalls(), expected);
}

TEST_F(AfterLoadQueueTest, RegisterAllEntersLoadedObjects)
{
    Object* loaded = Object::Produce(TestNamedAsset::kClassID, 1234, kMemBaseObject, kCreateObjectFromNonMainThread);
    m_Objects.push_back(loaded);
    EXPECT_EQ(Object::IDToPointer(1234), nullptr);

    AfterLoadQueue queue;
    queue.Add(loaded);
    EXPECT_EQ(queue.GetGroupSize(2), 1u);
    EXPECT_EQ(queue.GetEntry(2, 0).instanceID, 1234);
    queue.RegisterAll();
    EXPECT_EQ(Object::IDToPointer(1234), loaded);

    queue.Clear();
    EXPECT_EQ(queue.GetGroupSize(2), 0u);
}

// Registering a batch does not visit the objects: it trusts the instance and class IDs the queue
// read from them. That holds only while every way of making an object sets its class bits to its
// own class together with its instance ID.
TEST_F(AfterLoadQueueTest, EveryWayOfMakingAnObjectSetsItsClassBitsToItsOwnClass)
{
    const ObjectCreationMode modes[] = {kCreateObjectDefault, kCreateObjectFromNonMainThread, kCreateObjectDefaultNoLock};
    int instanceID = 73001;
    for (ObjectCreationMode mode : modes)
    {
        for (int givenID : {0, instanceID})
        {
            if (mode == kCreateObjectDefaultNoLock)
                LockObjectRegistry();
            Object* object = Object::Produce(TestTimeManager::kClassID, givenID, kMemBaseObject, mode);
            if (mode == kCreateObjectDefaultNoLock)
                UnlockObjectRegistry();
            ASSERT_NE(object, nullptr);
            m_Objects.push_back(object);
            EXPECT_EQ(object->GetClassID(), object->GetDynamicClassID()) << int(mode) << " " << givenID;
            EXPECT_GT(object->GetClassID(), 0);
            if (givenID != 0)
            {
                EXPECT_EQ(object->GetInstanceID(), givenID);
            }
        }
        instanceID += 2;
    }
}

// The declared classes' factories set the class at construction, and producing trusts a class
// already set; a factory that leaves it unset still gets the object's own class, in every mode.
TEST_F(AfterLoadQueueTest, ProducingSetsTheClassAlsoWhereTheFactoryLeftItUnset)
{
    Object* declared = TestTimeManager::CreateInstance(kMemBaseObject, kCreateObjectFromNonMainThread);
    ASSERT_NE(declared, nullptr);
    m_Objects.push_back(declared);
    EXPECT_EQ(declared->GetClassID(), TestTimeManager::kClassID);

    ClassRecord unclassed = *Object::FindClassRecord(TestTimeManager::kClassID);
    unclassed.factory = [](MemoryLabel label, ObjectCreationMode mode) -> Object* {
        return NewLabeled<TestTimeManager>(label, label, mode);
    };
    const ObjectCreationMode modes[] = {kCreateObjectFromNonMainThread, kCreateObjectDefault, kCreateObjectDefaultNoLock};
    int instanceID = 73101;
    for (ObjectCreationMode mode : modes)
    {
        if (mode == kCreateObjectDefaultNoLock)
            LockObjectRegistry();
        Object* object = Object::ProduceOfClass(&unclassed, instanceID, kMemBaseObject, mode);
        if (mode == kCreateObjectDefaultNoLock)
            UnlockObjectRegistry();
        ASSERT_NE(object, nullptr);
        m_Objects.push_back(object);
        EXPECT_EQ(object->GetClassID(), TestTimeManager::kClassID) << int(mode);
        EXPECT_EQ(object->GetInstanceID(), instanceID) << int(mode);
        instanceID += 2;
    }
}

TEST_F(AfterLoadQueueTest, RegisterAllEntersObjectsUnderTheIDsTheQueueRecorded)
{
    TestTimeManager* known = MakeLoaded<TestTimeManager>(74001);
    TestNamedAsset* knownAsset = MakeLoaded<TestNamedAsset>(74005);
    TestNamedAsset* unknownClass = MakeLoaded<TestNamedAsset>(74003);
    AfterLoadQueue queue(kMemSerialization);
    queue.Add(known, 74001, known->GetClassID());
    queue.Add(knownAsset, 74005, knownAsset->GetClassID());
    // An entry without a class visits its object, as registering one by one does, also after
    // entries of its group that came with theirs.
    queue.Add(unknownClass, 74003, 0);
    queue.RegisterAll();
    EXPECT_EQ(Object::IDToPointer(74001), known);
    EXPECT_EQ(Object::IDToPointer(74005), knownAsset);
    EXPECT_EQ(Object::IDToPointer(74003), unknownClass);
    EXPECT_EQ(unknownClass->GetClassID(), TestNamedAsset::kClassID);
}

// A group is entered into the registry at once: every object of a large group is found, whether
// its IDs are neighbours or not.
TEST_F(AfterLoadQueueTest, RegisterAllEntersEveryObjectOfALargeGroup)
{
    for (int step : {2, 6})
    {
        AfterLoadQueue queue(kMemSerialization);
        std::vector<Object*> loaded;
        const int firstID = 75001 + 1000 * step;
        for (int i = 0; i < 151; ++i)
        {
            loaded.push_back(MakeLoaded<TestNamedAsset>(firstID + step * i));
            queue.Add(loaded.back());
        }
        queue.RegisterAll();
        for (int i = 0; i < 151; ++i)
            EXPECT_EQ(Object::IDToPointer(firstID + step * i), loaded[size_t(i)]) << step << " " << i;
    }
}

// Awakening skips looking objects up again only while nothing has been deleted since they were
// registered; a deletion by an earlier object's call sends it back to the registry.
TEST_F(AfterLoadQueueTest, ARegisteredObjectDestroyedByAnEarlierAwakeningIsSkipped)
{
    TestTimeManager* manager = MakeLoaded<TestTimeManager>(71001);
    TestNamedAsset* doomed =
        static_cast<TestNamedAsset*>(Object::Produce(TestNamedAsset::kClassID, 71003, kMemBaseObject, kCreateObjectFromNonMainThread));
    TestNamedAsset* survivor = MakeLoaded<TestNamedAsset>(71005);
    manager->deleteOnAfterLoad = doomed;

    AfterLoadQueue queue(kMemSerialization);
    queue.Add(doomed);
    queue.Add(survivor);
    queue.Add(manager);
    queue.RegisterAll();
    queue.IntegrateByInstanceID();
    EXPECT_EQ(RecordedCalls(), (std::vector<RecordedCall>{{71001, 3}, {71003, kRecordedCleanupBeforeDestroy}, {71005, 3}}));
    EXPECT_EQ(Object::IDToPointer(71003), nullptr);
}

// After an unload the registry would shrink at its next resize and then grow again for the next
// scene: registering a batch grows it straight to the size needed, at most once.
TEST_F(AfterLoadQueueTest, RegisteringABatchAfterDeletionsDoesNotShrinkTheRegistryFirst)
{
    constexpr int kBatchSize = 1000;
    // A previous scene of six times the size, unloaded: its table stays with a shrink pending.
    std::vector<Object*> previousScene;
    for (int i = 0; i < 6 * kBatchSize; ++i)
        previousScene.push_back(NewTestObject<TestNamedAsset>());
    for (Object* object : previousScene)
        DeleteObject(object);
    InstanceIDMap& registry = *GetInstanceIDMap();
    const size_t bucketsBefore = registry.bucket_count();
    ASSERT_LT(registry.size() + kBatchSize, bucketsBefore / 5) << "the table must be sparse enough to shrink";

    AfterLoadQueue queue(kMemSerialization);
    for (int i = 0; i < kBatchSize; ++i)
        queue.Add(MakeLoaded<TestNamedAsset>(72001 + 2 * i));
    queue.RegisterAll();
    EXPECT_EQ(registry.bucket_count(), bucketsBefore);
    EXPECT_EQ(Object::IDToPointer(72001 + 2 * (kBatchSize - 1)), m_Objects.back());
}


// An appender fills the groups exactly as adding one by one does: every class in its group, in
// the order added, across changes of group and the ends of chunks, whether an entry is added
// through a lent run or through the appender itself.
TEST(AfterLoadQueueAppender, FillsTheGroupsAsAddingOneByOneDoes)
{
    std::vector<std::pair<int, int32_t>> adds;   // class, instance ID
    int32_t instanceID = 2;
    for (const GroupCase& c : kGroupCases)
        adds.emplace_back(c.classID, instanceID += 2);
    // A long run of two classes that share a group, over several chunks, with a stray in between.
    for (size_t i = 0; i < 2 * AfterLoadQueueGroup::kChunkEntries + 40; ++i)
    {
        adds.emplace_back(i % 2 == 0 ? 1 : 4, instanceID += 2);
        if (i == AfterLoadQueueGroup::kChunkEntries - 3)
            adds.emplace_back(114, instanceID - 1000);
    }
    Object* const placeholder = reinterpret_cast<Object*>(uintptr_t(16));
    AfterLoadQueue oneByOne;
    AfterLoadQueue appended;
    for (const auto& [classID, id] : adds)
        oneByOne.Add(placeholder, id, classID);
    {
        AfterLoadQueue::Appender appender(appended);
        for (size_t i = 0; i < adds.size(); ++i)
        {
            const auto& [classID, id] = adds[i];
            if (i % 5 == 0)
            {
                appender.Add(placeholder, id, classID);
                continue;
            }
            AfterLoadQueue::Appender::Lent lent = appender.Lend();
            const bool quickly = AfterLoadQueue::Appender::TryAdd(lent, placeholder, id, classID);
            appender.GiveBack(lent);
            if (!quickly)
                appender.Add(placeholder, id, classID);
        }
    }
    for (int group = 0; group < AfterLoadQueue::kGroupCount; ++group)
    {
        ASSERT_EQ(oneByOne.GetGroupSize(group), appended.GetGroupSize(group)) << "group " << group;
        for (size_t i = 0; i < appended.GetGroupSize(group); ++i)
            ASSERT_EQ(oneByOne.GetEntry(group, i).instanceID, appended.GetEntry(group, i).instanceID) << group << " " << i;
    }
}

// What an appender notes as it goes reaches the queue: a group added to out of instance-ID order
// is sorted before its awakening, also when the lower ID came after another group's entry or
// after the end of a chunk, and an entry without a class has its object visited when registered.
TEST_F(AfterLoadQueueTest, WhatAnAppenderNotesReachesTheQueue)
{
    {
        AfterLoadQueue queue;
        {
            AfterLoadQueue::Appender appender(queue);
            appender.Add(Make<TestNamedAsset>(600), 600, TestNamedAsset::kClassID);
            appender.Add(Make<TestTimeManager>(900), 900, TestTimeManager::kClassID);
            appender.Add(Make<TestNamedAsset>(200), 200, TestNamedAsset::kClassID);
            appender.Add(Make<TestNamedAsset>(400), 400, TestNamedAsset::kClassID);
        }
        queue.IntegrateByInstanceID();
        EXPECT_EQ(RecordedCalls(), (std::vector<RecordedCall>{{900, 3}, {200, 3}, {400, 3}, {600, 3}}));
    }
    RecordedCalls().clear();
    {
        AfterLoadQueue queue;
        std::vector<int32_t> expectedOrder;
        {
            AfterLoadQueue::Appender appender(queue);
            // The chunk's last place takes the highest ID; the next chunk starts lower.
            const int32_t first = 10001;
            const size_t count = AfterLoadQueueGroup::kChunkEntries + 1;
            for (size_t i = 0; i < count; ++i)
            {
                const int32_t id = i + 1 == count ? first - 2 : first + 2 * int32_t(i);
                appender.Add(Make<TestNamedAsset>(id), id, TestNamedAsset::kClassID);
                expectedOrder.push_back(id);
            }
        }
        std::sort(expectedOrder.begin(), expectedOrder.end());
        queue.IntegrateByInstanceID();
        ASSERT_EQ(RecordedCalls().size(), expectedOrder.size());
        for (size_t i = 0; i < expectedOrder.size(); ++i)
            ASSERT_EQ(RecordedCalls()[i].instanceID, expectedOrder[i]) << i;
    }
    {
        AfterLoadQueue queue(kMemSerialization);
        TestNamedAsset* withClass = MakeLoaded<TestNamedAsset>(76001);
        TestNamedAsset* withoutClass = MakeLoaded<TestNamedAsset>(76003);
        {
            AfterLoadQueue::Appender appender(queue);
            appender.Add(withClass, 76001, TestNamedAsset::kClassID);
            appender.Add(withoutClass, 76003, 0);
        }
        queue.RegisterAll();
        EXPECT_EQ(Object::IDToPointer(76001), withClass);
        EXPECT_EQ(Object::IDToPointer(76003), withoutClass);
        EXPECT_EQ(withoutClass->GetClassID(), TestNamedAsset::kClassID);
    }
}
