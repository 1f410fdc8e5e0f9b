/*
 * Checks how objects get instance IDs, how IDs lead back to objects, and what deletion does along
 * the way. Tests create objects through NewAsset or Object::Produce, look them up by ID or through
 * PPtr, and compare the results with what the fakes logged. The recording provider plays the part
 * of stored files, and the recording bridge that of the managed side; both are installed globally
 * for a single test and removed at its end. The registry and the ID counter are shared by the
 * whole process, so run-time IDs are compared relative to each other and each test deletes the
 * objects it makes.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/InstanceIDMap.h"
#include "Runtime/ObjectModel/ManagedWrapperBridge.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/PersistentObjectProvider.h"
#include "Runtime/ObjectModel/Tests/ObjectModelTestClasses.h"

namespace
{
// An ID of 0 asks for a fresh run-time ID; any other value is used as given.
Object* NewAsset(int instanceID = 0, ObjectCreationMode mode = kCreateObjectDefault)
{
    return Object::Produce(TestNamedAsset::kClassID, instanceID, kMemBaseObject, mode);
}

// Each query compares the ID asked for with a single configured one, so a test sets only the
// fields it needs. The vectors keep the requests in order, which lets a test prove that a lookup
// did not reach the provider at all.
class RecordingPersistentProvider : public PersistentObjectProvider
{
public:
    Object* ReadObject(int instanceID) override
    {
        reads.push_back(instanceID);
        // Creates a TestNamedAsset whatever storedClassID says; that field only changes the answer
        // about the stored class.
        return loadable == instanceID ? NewAsset(instanceID) : nullptr;
    }
    bool IsObjectProducible(int instanceID) override { return producible == instanceID; }
    int GetClassIDOfInstanceID(int instanceID) override { return instanceID == loadable ? storedClassID : -1; }
    Object* FindOrProduceObject(int instanceID) override
    {
        // Logs the request and yields null, so a test can check that the call arrived without
        // having an object to delete.
        produced.push_back(instanceID);
        return nullptr;
    }
    Object* FindInActivationQueue(int instanceID) override { return queued == instanceID ? queuedObject : nullptr; }
    void MakeObjectUnpersistent(int instanceID, int mode) override { unpersisted.push_back({instanceID, mode}); }

    int loadable = 0;
    int storedClassID = -1;
    int producible = 0;
    int queued = 0;
    Object* queuedObject = nullptr;
    std::vector<int> reads;
    std::vector<int> produced;
    std::vector<std::pair<int, int>> unpersisted;
};

// Restores the state without a provider even when a failed ASSERT leaves the test early. The
// provider member is built before the constructor body installs it and destroyed only after the
// destructor body has uninstalled it.
class ScopedPersistentProvider
{
public:
    ScopedPersistentProvider() { SetPersistentObjectProvider(&provider); }
    ~ScopedPersistentProvider() { SetPersistentObjectProvider(nullptr); }
    RecordingPersistentProvider provider;
};

// Holds the two values the bridge writes, so a test can see them being reset.
struct FakeManagedWrapper
{
    int32_t instanceID = 0;
    void* nativePointer = nullptr;
};

class RecordingWrapperBridge : public ManagedWrapperBridge
{
public:
    uint32_t GCHandleNew(void* wrapper, bool pinned) override
    {
        EXPECT_TRUE(pinned);
        // Counts up before returning, so the first handle is 101.
        return ++lastHandle;
    }
    void GCHandleFree(uint32_t handle) override { freedHandles.push_back(handle); }
    void SetInstanceIDOnManagedObject(void* wrapper, int32_t instanceID) override
    {
        static_cast<FakeManagedWrapper*>(wrapper)->instanceID = instanceID;
    }
    void SetNativePointerOnManagedObject(void* wrapper, void* nativeObject) override
    {
        static_cast<FakeManagedWrapper*>(wrapper)->nativePointer = nativeObject;
    }

    uint32_t lastHandle = 100;
    std::vector<uint32_t> freedHandles;
};

// Passed as user data to the callbacks below. Their tags 1, 2 and 3 tell which one ran, and the
// order of the entries is the order of the calls.
struct EventLog
{
    std::vector<std::pair<int, int>> calls;   // (tag, event type)
    Object* watched = nullptr;
    bool watchedWasRegistered = true;
};

void RecordEventA(void* userData, Object* object, int eventType)
{
    EventLog* log = static_cast<EventLog*>(userData);
    log->calls.push_back({1, eventType});
    // The flag starts true and stays false after a single failed lookup, so one check at the end
    // covers all the calls.
    log->watchedWasRegistered &= Object::IDToPointer(object->GetInstanceID()) == object;
}

void RecordEventB(void* userData, Object* object, int eventType)
{
    EventLog* log = static_cast<EventLog*>(userData);
    log->calls.push_back({2, eventType});
    log->watchedWasRegistered &= Object::IDToPointer(object->GetInstanceID()) == object;
}

// Unlinks itself while the callback list is being walked, with the same object, function and user
// data it was added with.
void RemoveOwnNode(void* userData, Object* object, int eventType)
{
    static_cast<EventLog*>(userData)->calls.push_back({3, eventType});
    Object::RemoveEventCallback(object, &RemoveOwnNode, userData);
}
}

TEST(ObjectRegistry, StartsWith131072Buckets)
{
    EXPECT_EQ(gInitialInstanceIDMapBuckets, 131072u);
}

// The IDs were captured by the environment before any test ran, so the result does not depend on
// test order.
TEST(ObjectRegistry, FirstRunTimeInstanceIDsAreMinus12ThenMinus14)
{
    EXPECT_EQ(gFirstRunTimeInstanceIDs[0], -12);
    EXPECT_EQ(gFirstRunTimeInstanceIDs[1], -14);
}

TEST(ObjectRegistry, RunTimeIDsStepDownByTwoAndCarryTheClassID)
{
    Object* a = NewAsset();
    Object* b = NewAsset();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // If a gets -16, b gets -18.
    EXPECT_EQ(b->GetInstanceID(), a->GetInstanceID() - 2);
    EXPECT_EQ(a->GetInstanceID() % 2, 0);
    EXPECT_EQ(a->GetClassID(), 28);
    EXPECT_STREQ(a->GetClassName(), "Texture2D");
    EXPECT_EQ(a->GetMemoryLabel(), kMemBaseObject);
    EXPECT_EQ(Object::IDToPointer(a->GetInstanceID()), a);

    int id = a->GetInstanceID();
    DeleteObject(a);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_EQ(PPtrDereference(id), nullptr);
    // Takes the next ID without creating an object. It continues from b, not from the deleted a:
    // after -16 and -18 comes -20.
    int nextNoLock = Object::AllocateInstanceIDNoLock();
    EXPECT_EQ(nextNoLock, b->GetInstanceID() - 2);
    DeleteObject(b);
    // Deleting null is accepted and does nothing.
    DeleteObject(nullptr);
}

TEST(ObjectRegistry, ReservedRangeMovesRunTimeIDsBelowMinus10000Once)
{
    Object* before = NewAsset();
    int previous = before->GetInstanceID();
    DeleteObject(before);

    Object::ReserveInstanceIDRange();
    Object* first = NewAsset();
    // Other tests may already have pushed the counter down, so both cases are allowed for. From
    // -40 the next ID is -10002; from -10050 it is -10052.
    EXPECT_EQ(first->GetInstanceID(), previous > -10000 ? -10002 : previous - 2);

    // Already below the range: the counter goes on unchanged.
    Object::ReserveInstanceIDRange();
    Object* second = NewAsset();
    EXPECT_EQ(second->GetInstanceID(), first->GetInstanceID() - 2);
    DeleteObject(first);
    DeleteObject(second);
}

// Walks through the creation modes. The default mode registers at once, the non-main-thread mode
// leaves an object with a given ID unregistered, and the no-lock mode expects the caller to hold
// the registry lock.
TEST(ObjectRegistry, ProduceWithAGivenIDRegistersByMode)
{
    Object* normal = NewAsset(5000, kCreateObjectDefault);
    EXPECT_EQ(normal->GetInstanceID(), 5000);
    EXPECT_EQ(Object::IDToPointer(5000), normal);

    Object* loaded = NewAsset(5002, kCreateObjectFromNonMainThread);
    EXPECT_EQ(loaded->GetInstanceID(), 5002);
    EXPECT_EQ(loaded->GetClassID(), 28);
    // The object has its ID but cannot be found yet; RegisterLoadedObject makes it visible, with
    // the lock held around the call.
    EXPECT_EQ(Object::IDToPointer(5002), nullptr);
    LockObjectRegistry();
    Object::RegisterLoadedObject(loaded);
    UnlockObjectRegistry();
    EXPECT_EQ(Object::IDToPointer(5002), loaded);

    LockObjectRegistry();
    Object* underLock = NewAsset(0, kCreateObjectDefaultNoLock);
    UnlockObjectRegistry();
    EXPECT_LT(underLock->GetInstanceID(), 0);
    EXPECT_EQ(Object::IDToPointer(underLock->GetInstanceID()), underLock);

    // Mode 1 without an ID still gets one and is registered.
    Object* loadedNoID = NewAsset(0, kCreateObjectFromNonMainThread);
    EXPECT_EQ(Object::IDToPointer(loadedNoID->GetInstanceID()), loadedNoID);

    // A second object under a registered ID never replaces the first.
    Object* impostor = NewAsset(5000, kCreateObjectFromNonMainThread);
    // Registering under a taken ID leaves the first entry in place, so 5000 still leads to normal.
    Object::RegisterInstanceID(impostor);
    EXPECT_EQ(Object::IDToPointer(5000), normal);

    // Destroyed directly, because the registry entry for its ID belongs to normal, which is still
    // alive here.
    Object::DestroyAndFree(impostor);
    for (Object* object : {normal, loaded, underLock, loadedNoID})
        DeleteObject(object);
    EXPECT_EQ(Object::IDToPointer(5000), nullptr);
}

TEST(ObjectRegistry, DeletingRunsEventCallbacksNewestFirstWhileStillRegistered)
{
    RecordedCalls().clear();
    EventLog log;
    Object* object = NewAsset();
    int id = object->GetInstanceID();
    Object::AddEventCallback(object, &RecordEventA, &log);
    Object::AddEventCallback(object, &RecordEventB, &log);
    EXPECT_TRUE(Object::HasEventCallback(object, &RecordEventA, &log));
    // The user data is part of a callback's identity: the same function with another pointer does
    // not match.
    EXPECT_FALSE(Object::HasEventCallback(object, &RecordEventA, nullptr));

    DeleteObject(object);
    // B was added last and runs first. Both entries carry event type 2, the one deletion sends.
    EXPECT_EQ(log.calls, (std::vector<std::pair<int, int>>{{2, 2}, {1, 2}}));
    EXPECT_TRUE(log.watchedWasRegistered);
    // CleanupBeforeDestroy ran after the callbacks, while the object still had its ID.
    EXPECT_EQ(RecordedCalls(), (std::vector<RecordedCall>{{id, kRecordedCleanupBeforeDestroy}}));
}

TEST(ObjectRegistry, ACallbackMayRemoveItsOwnNodeDuringTheWalk)
{
    EventLog log;
    Object* object = NewAsset();
    Object::AddEventCallback(object, &RecordEventA, &log);
    Object::AddEventCallback(object, &RemoveOwnNode, &log);
    Object::AddEventCallback(object, &RecordEventB, &log);

    Object::InvokeEventCallbacks(object, 0);
    // The middle callback removes itself, yet A, the next in the walk, is still reached.
    EXPECT_EQ(log.calls, (std::vector<std::pair<int, int>>{{2, 0}, {3, 0}, {1, 0}}));
    EXPECT_FALSE(Object::HasEventCallback(object, &RemoveOwnNode, &log));

    log.calls.clear();
    Object::RemoveEventCallback(object, &RecordEventA, &log);
    Object::RemoveEventCallback(object, &RecordEventA, &log);   // absent: nothing
    DeleteObject(object);
    // A was removed by hand and RemoveOwnNode by itself, so only B is left to hear of the
    // deletion.
    EXPECT_EQ(log.calls, (std::vector<std::pair<int, int>>{{2, 2}}));
}

TEST(ObjectRegistry, FindObjectsOfTypeIsSortedAndFollowsDerivation)
{
    // Given and run-time IDs are mixed so that creation order differs from sorted order. If the
    // run-time ones are -100 and -102, the result is -102, -100, 20, 40.
    std::vector<Object*> created = {NewAsset(40), NewAsset(), NewAsset(20), NewAsset()};
    Object* manager = Object::Produce(TestTimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);

    std::vector<Object*> textures;
    Object::FindObjectsOfType(27, textures, true);   // Texture: the base of Texture2D
    std::vector<Object*> expected = {created[3], created[1], created[2], created[0]};
    // Compares the full list, so a texture left behind by another test would make this fail. The
    // time manager must not appear in it.
    EXPECT_EQ(textures, expected);

    std::vector<int> ids;
    Object::FindAllInstanceIDsOfType(28, ids, true);
    EXPECT_EQ(ids, (std::vector<int>{created[3]->GetInstanceID(), created[1]->GetInstanceID(), 20, 40}));

    std::vector<int> managers;
    Object::FindAllInstanceIDsOfType(9, managers, true);   // GameManager
    EXPECT_EQ(managers, (std::vector<int>{manager->GetInstanceID()}));

    std::vector<int> nothing;
    // A class ID that nothing is registered under gives an empty result.
    Object::FindAllInstanceIDsOfType(4000, nothing, true);
    EXPECT_TRUE(nothing.empty());

    for (Object* object : created)
        DeleteObject(object);
    DeleteObject(manager);
}

TEST(ObjectRegistry, ClearLoadedInstanceIDsZeroesTheLiveOnes)
{
    Object* live = NewAsset(600);
    int ids[] = {600, 602, 0, -4};
    // With a count of 0 the array is left alone, even though 600 is live.
    Object::ClearLoadedInstanceIDs(ids, 0);
    EXPECT_EQ(ids[0], 600);
    // Only 600 belongs to a live object and becomes 0; 602 and -4 are unknown and keep their
    // values.
    Object::ClearLoadedInstanceIDs(ids, 4);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], 602);
    EXPECT_EQ(ids[3], -4);
    DeleteObject(live);
}

TEST(ObjectRegistry, DereferenceAsksThePersistentManagerOnlyForUnknownPositiveIDs)
{
    ScopedPersistentProvider scoped;
    RecordingPersistentProvider& provider = scoped.provider;
    provider.loadable = 700;

    // Neither 0 nor an unknown negative ID may cause a read, since run-time objects are not stored
    // in files.
    EXPECT_EQ(PPtrDereference(0), nullptr);
    EXPECT_EQ(PPtrDereference(-40000), nullptr);
    EXPECT_TRUE(provider.reads.empty());

    Object* live = NewAsset(702);
    // A live object is found in the registry, so the provider is not asked.
    EXPECT_EQ(PPtr<Object>(702).Dereference(), live);
    EXPECT_TRUE(provider.reads.empty());

    EXPECT_EQ(PPtrDereference(704), nullptr);
    Object* loaded = PPtr<TestNamedAsset>(700);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetInstanceID(), 700);
    // 704 was asked for and could not be read, 700 was read and created; 702 is missing because it
    // was already live.
    EXPECT_EQ(provider.reads, (std::vector<int>{704, 700}));

    // A reference of the wrong type dereferences to null.
    EXPECT_EQ(PPtr<TestTimeManager>(702).Dereference(), nullptr);

    DeleteObject(live);
    DeleteObject(loaded);
}

// A damaged reference of one type to a stored object of another must not read it: the read
// would register an object nothing expects to exist yet.
TEST(ObjectRegistry, ATypedReferenceLoadsOnlyObjectsStoredAsItsClass)
{
    ScopedPersistentProvider scoped;
    RecordingPersistentProvider& provider = scoped.provider;
    provider.loadable = 710;
    struct Case
    {
        const char* what;
        int storedClassID;
        bool loads;
    };
    // Only a known and different class blocks the read. A stored class of -1 lets it go ahead.
    const Case kCases[] = {
        {"stored as another class", TestTimeManager::kClassID, false},
        {"stored class unknown to the file", -1, true},
        {"stored as the referenced class", TestNamedAsset::kClassID, true},
    };
    for (const Case& c : kCases)
    {
        provider.storedClassID = c.storedClassID;
        provider.reads.clear();
        Object* loaded = PPtr<TestNamedAsset>(710).Dereference();
        EXPECT_EQ(loaded != nullptr, c.loads) << c.what;
        // Checking for null alone would not be enough: a refused reference must leave the
        // provider's read list empty too.
        EXPECT_EQ(provider.reads, c.loads ? std::vector<int>{710} : std::vector<int>{}) << c.what;
        // Also accepts the null of the refused case. Deleting the loaded object makes the next
        // round go to the provider again instead of finding 710 in memory.
        DeleteObject(loaded);
    }
    // Untyped references load whatever is stored.
    provider.storedClassID = TestTimeManager::kClassID;
    Object* untyped = PPtr<Object>(710).Dereference();
    EXPECT_NE(untyped, nullptr);
    DeleteObject(untyped);
}

// Uses a positive ID, the kind that would otherwise be passed on to a provider. With none
// installed, each kind of lookup must give up quietly.
TEST(ObjectRegistry, WithoutAPersistentManagerUnknownIDsAreNull)
{
    EXPECT_EQ(PPtrDereference(123456), nullptr);
    EXPECT_FALSE(Object::IsObjectAvailable(123456));
    EXPECT_EQ(Object::ResolveInstanceIDForRead(123456, true), nullptr);
    EXPECT_EQ(Object::IDToPointerThreadSafe(123456, 1), nullptr);
}

TEST(ObjectRegistry, AvailabilityAndThreadSafeLookupConsultThePersistentManager)
{
    ScopedPersistentProvider scoped;
    RecordingPersistentProvider& provider = scoped.provider;
    Object* live = NewAsset(800);
    // Created without being registered, so only the provider's activation queue can lead to it.
    Object* queued = NewAsset(802, kCreateObjectFromNonMainThread);
    provider.producible = 804;
    provider.queued = 802;
    provider.queuedObject = queued;

    // 800 is available because it is live, 804 because the provider can produce it; 806 is
    // neither.
    EXPECT_TRUE(Object::IsObjectAvailable(800));
    EXPECT_TRUE(Object::IsObjectAvailable(804));
    EXPECT_FALSE(Object::IsObjectAvailable(806));
    EXPECT_FALSE(Object::IsObjectAvailable(0));

    EXPECT_EQ(Object::IDToPointerThreadSafe(800, 1), live);
    EXPECT_EQ(Object::IDToPointerThreadSafe(802, 1), queued);
    EXPECT_EQ(Object::IDToPointerThreadSafe(806, 1), nullptr);
    // None of the lookups so far may have read an object from storage.
    EXPECT_TRUE(provider.reads.empty());

    EXPECT_EQ(Object::ResolveInstanceIDForRead(800, false), live);
    // The unknown ID is passed to FindOrProduceObject. Its null result does not matter here, only
    // that 808 was requested, and that the live 800 was not.
    Object::ResolveInstanceIDForRead(808, true);
    EXPECT_EQ(provider.produced, (std::vector<int>{808}));

    // Never registered, so it is destroyed directly.
    Object::DestroyAndFree(queued);
    DeleteObject(live);
}

TEST(ObjectRegistry, DeletingAPersistentObjectMarksItDestroyedInItsFile)
{
    ScopedPersistentProvider scoped;
    Object* persistent = NewAsset(900);
    persistent->SetIsPersistent(true);
    Object* unloaded = NewAsset(902);
    DeleteObject(persistent);
    DeleteObjectByInstanceID(902);
    DeleteObjectByInstanceID(904);   // not in memory: only the file identity goes
    // Each pair is (instance ID, mode). Deleting the persistent object reports mode 1, while
    // deletion by ID reports 0, whether the object is in memory, as 902 is, or not, as with 904.
    EXPECT_EQ(scoped.provider.unpersisted, (std::vector<std::pair<int, int>>{{900, 1}, {902, 0}, {904, 0}}));
    EXPECT_EQ(Object::IDToPointer(900), nullptr);
    EXPECT_EQ(Object::IDToPointer(902), nullptr);
    (void)unloaded;
}

TEST(ObjectRegistry, DeletingReleasesTheManagedWrapper)
{
    RecordingWrapperBridge bridge;
    SetManagedWrapperBridge(&bridge);
    FakeManagedWrapper wrapper;
    Object* object = NewAsset();
    // Filled in by hand so that the reset to 0 and null after deletion is a visible change.
    wrapper.instanceID = object->GetInstanceID();
    wrapper.nativePointer = object;
    object->SetManagedWrapper(&wrapper);
    EXPECT_EQ(object->GetManagedWrapperHandle(), 101u);

    DeleteObject(object);
    EXPECT_EQ(wrapper.instanceID, 0);
    EXPECT_EQ(wrapper.nativePointer, nullptr);
    EXPECT_EQ(bridge.freedHandles, (std::vector<uint32_t>{101u}));
    // The bridge is a local variable, so it has to be uninstalled before the test returns.
    SetManagedWrapperBridge(nullptr);
}

TEST(ObjectRegistry, HideFlagsAndPersistenceUseTheirOwnBits)
{
    Object* object = NewAsset();
    // Only six bits are kept, so 0xff reads back as 0x3f. The class ID and memory label checks
    // show that the surplus bits did not spill into other fields.
    object->SetHideFlags(0xffu);
    EXPECT_EQ(object->GetHideFlags(), 0x3fu);
    EXPECT_EQ(object->GetClassID(), 28);
    EXPECT_EQ(object->GetMemoryLabel(), kMemBaseObject);
    object->SetIsPersistent(true);
    EXPECT_TRUE(object->IsPersistent());
    // 61 fits in six bits and comes back whole, and the persistent flag set before it survives.
    object->SetHideFlags(61);
    EXPECT_EQ(object->GetHideFlags(), 61u);
    EXPECT_TRUE(object->IsPersistent());
    object->SetIsPersistent(false);
    EXPECT_EQ(object->GetClassID(), 28);
    DeleteObject(object);
}

// A loading thread registers objects while the main thread looks IDs up; enough of them to make
// the table grow under the readers.
TEST(ObjectRegistry, LookupsStaySafeWhileALoadingThreadRegisters)
{
    // Must stay large enough to make the table grow past its first 131072 buckets, or the bucket
    // check below fails.
    constexpr int kObjectCount = 70000;
    // Sized up front, so the loader fills existing slots and the vector never reallocates while
    // the main thread reads it.
    std::vector<Object*> produced(kObjectCount, nullptr);
    std::atomic<int> producedCount{0};
    std::thread loader([&] {
        for (int i = 0; i < kObjectCount; ++i)
        {
            produced[i] = NewAsset(0, kCreateObjectFromNonMainThread);
            // Published after the slot is written. The release store pairs with the acquire loads
            // below, so a reader that sees count n can read the first n slots.
            producedCount.store(i + 1, std::memory_order_release);
        }
    });
    int found = 0;
    while (producedCount.load(std::memory_order_acquire) < kObjectCount)
    {
        int count = producedCount.load(std::memory_order_acquire);
        // Looks up the newest published object while the loader keeps registering. The number of
        // hits depends on timing, so it is not checked; the full check follows after the join.
        if (count > 0 && Object::IDToPointer(produced[count - 1]->GetInstanceID()) == produced[count - 1])
            ++found;
    }
    loader.join();
    EXPECT_GT(GetInstanceIDMap()->bucket_count(), 131072u);
    for (Object* object : produced)
    {
        ASSERT_EQ(Object::IDToPointer(object->GetInstanceID()), object);
        DeleteObject(object);
    }
    (void)found;
}

// Rebuilding the registry without the places of deleted objects must keep every live object
// findable, leave the deleted ones unknown, and take new objects afterwards.
TEST(ObjectRegistry, CompactingKeepsTheLiveObjectsOnly)
{
    constexpr int kObjectCount = 4000;
    std::vector<Object*> live;
    std::vector<int> deletedIDs;
    for (int i = 0; i < kObjectCount; ++i)
    {
        Object* object = NewAsset();
        // Keeps every fourth object, which leaves 1000 live and 3000 deleted, spread evenly
        // through the sequence of IDs.
        if (i % 4 == 0)
        {
            live.push_back(object);
        }
        else
        {
            deletedIDs.push_back(object->GetInstanceID());
            DeleteObject(object);
        }
    }
    // Taken after the deletions, so an unchanged size means the rebuild dropped no live entry. It
    // also counts objects that are not from this test.
    const size_t liveBefore = GetInstanceIDMap()->size();
    // Three deleted objects for every live one: well past what is worth a rebuild.
    LockObjectRegistry();
    // Runs with the registry lock already held by the caller.
    CompactObjectRegistryLocked(100);
    UnlockObjectRegistry();
    EXPECT_EQ(GetInstanceIDMap()->size(), liveBefore);
    for (Object* object : live)
        ASSERT_EQ(Object::IDToPointer(object->GetInstanceID()), object);
    for (int instanceID : deletedIDs)
        ASSERT_EQ(Object::IDToPointer(instanceID), nullptr);

    // A rebuilt registry must still accept new entries, not just find the old ones.
    Object* added = NewAsset();
    EXPECT_EQ(Object::IDToPointer(added->GetInstanceID()), added);
    live.push_back(added);
    for (Object* object : live)
        DeleteObject(object);
}
