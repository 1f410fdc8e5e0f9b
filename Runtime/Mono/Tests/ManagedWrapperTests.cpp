/*
 * Checks the link between a native object and its managed wrapper: made on first request, found
 * again by object or by instance ID, accepted as a call receiver only for a fitting class, and
 * emptied when the native object is deleted. Tests that make a TextAsset delete it themselves, and
 * some go on using the wrapper afterwards to see what managed code would then meet. The last test
 * compares plain OrvexEngine::Object values and needs no scripting fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"

namespace
{
using ManagedWrapperTest = ScriptingTest;

TEST_F(ManagedWrapperTest, AWrapperCarriesTheObjectsIDAndPointerAndIsMadeOnce)
{
    TextAsset* asset = NewTextAsset();
    ScriptingObjectPtr wrapper = GetOrCreateManagedWrapper(asset);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_STREQ(ScriptingClassGetName(ScriptingObjectGetClass(wrapper)), "TextAsset");
    EXPECT_EQ(GetInstanceIDFromManagedObject(wrapper), asset->GetInstanceID());
    EXPECT_EQ(GetNativePointerFromManagedObject(wrapper), asset);
    // A repeated request has to give the very same managed object, not a second one with an equal
    // ID, and the lookup by ID has to lead to it as well.
    EXPECT_EQ(GetOrCreateManagedWrapper(asset), wrapper);
    EXPECT_EQ(GetManagedWrapperFromInstanceID(asset->GetInstanceID()), wrapper);
    EXPECT_EQ(GetManagedWrapperFromInstanceID(0), nullptr);
    EXPECT_EQ(GetOrCreateManagedWrapper(nullptr), nullptr);
    DeleteObject(asset);
}

// What an instance call's receiver check makes of the wrapper: the object, or the class name of
// what it raised.
template <class T>
std::string ReceiverOf(XelcorObject* wrapper, Object* expected)
{
    try
    {
        // The check returns a reference, so identity is tested by comparing its address with the
        // expected object.
        return &InternalCallReceiver<T>(wrapper) == expected ? "the object" : "another object";
    }
    catch (const xelcor::ManagedException& raised)
    {
        return xelcor_api_class_get_name(xelcor_api_object_get_class(raised.Exception()));
    }
}

TEST_F(ManagedWrapperTest, AnInstanceCallTakesItsReceiverOnlyWhenItIsOfTheClassOrDerived)
{
    TextAsset* asset = NewTextAsset();
    XelcorObject* wrapper = GetOrCreateManagedWrapper(asset);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(ReceiverOf<TextAsset>(wrapper, asset), "the object");
    EXPECT_EQ(ReceiverOf<NamedObject>(wrapper, asset), "the object");
    EXPECT_EQ(ReceiverOf<MonoScript>(wrapper, asset), "NullReferenceException");  // a base is not its derived class
    EXPECT_EQ(ReceiverOf<TextAsset>(nullptr, nullptr), "NullReferenceException");
    DeleteObject(asset);
    // The managed object still exists, but it has lost its native object, so it is refused just
    // like a null receiver.
    EXPECT_EQ(ReceiverOf<TextAsset>(wrapper, nullptr), "NullReferenceException");
}

TEST_F(ManagedWrapperTest, TwoThreadsBindingOneObjectGetOneWrapper)
{
    // Whether the two threads collide depends on timing, so a single round could pass by luck.
    // Each round takes a fresh asset, because only the first binding of an object can race.
    for (int round = 0; round < 20; ++round)
    {
        TextAsset* asset = NewTextAsset();
        ScriptingObjectPtr seen[2] = {};
        auto bind = [&](int slot) {
            ScriptingObjectPtr thread = xelcor_api_thread_attach(ScriptingGetCurrentDomain());
            // Each thread writes its own slot, so the array needs no lock, and both are joined
            // before the slots are read.
            seen[slot] = GetOrCreateManagedWrapper(asset);
            xelcor_api_thread_detach(thread);
        };
        std::thread first(bind, 0);
        std::thread second(bind, 1);
        first.join();
        second.join();
        ASSERT_NE(seen[0], nullptr);
        EXPECT_EQ(seen[0], seen[1]);
        // The wrapper stored in the asset has to be the one both threads received, not one that
        // lost the race.
        EXPECT_EQ(asset->GetManagedWrapper(), seen[0]);
        DeleteObject(asset);
    }
}

TEST_F(ManagedWrapperTest, ADestroyedObjectsWrapperLooksLikeNull)
{
    TextAsset* asset = NewTextAsset();
    auto* wrapper = reinterpret_cast<OrvexEngine::Object*>(GetOrCreateManagedWrapper(asset));
    ASSERT_NE(wrapper, nullptr);
    DeleteObject(asset);
    // The wrapper outlives the native object, and deletion clears both of its fields. That is what
    // makes it equal to null, whichever side of the comparison it stands on.
    EXPECT_EQ(wrapper->m_InstanceID, 0);
    EXPECT_EQ(wrapper->m_CachedPtr, nullptr);
    EXPECT_TRUE(OrvexEngine::Object::CompareObjects(wrapper, nullptr));
    EXPECT_TRUE(OrvexEngine::Object::op_Equality(nullptr, wrapper));

    TextAsset* next = NewTextAsset();
    EXPECT_NE(GetOrCreateManagedWrapper(next), reinterpret_cast<ScriptingObjectPtr>(wrapper));
    DeleteObject(next);
}

TEST_F(ManagedWrapperTest, ScriptComponentsAndClassesWithoutManagedCounterpartsGetNoWrapper)
{
    const int kMonoBehaviour = 114, kGameManager = 9;
    EXPECT_EQ(CreateManagedWrapperForClassID(kGameManager), nullptr);
    // Checks the class table alone; no wrapper is made for this class ID.
    EXPECT_EQ(GetMonoManager().GetScriptingClassForClassID(kMonoBehaviour), EngineClass("MonoBehaviour"));
}

TEST_F(ManagedWrapperTest, CachedManagedObjectIsMadeOnceAndPointsBackAtItsCell)
{
    // Zero means that nothing is cached yet. The first call stores a GC handle here, the second
    // finds the object through it, and the test frees the handle at the end.
    uint32_t cell = 0;
    ScriptingClassPtr klass = EngineClass("Coroutine");
    ScriptingObjectPtr first = GetOrCreateCachedManagedObject(&cell, klass);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(cell, 0u);
    EXPECT_EQ(GetOrCreateCachedManagedObject(&cell, klass), first);
    // Reads the pointer kept 16 bytes into the managed object and expects the address of the cell,
    // not the handle value. The cell must therefore stay in place for as long as that pointer is
    // used.
    EXPECT_EQ(*reinterpret_cast<uint32_t**>(reinterpret_cast<char*>(first) + 16), &cell);
    EXPECT_EQ(GetOrCreateCachedManagedObject(nullptr, klass), nullptr);
    ScriptingGCHandleFree(cell);
}

TEST(EngineObjectEquality, FollowsInstanceIDsAndDeadPointers)
{
    OrvexEngine::Object alive{};
    alive.m_InstanceID = 4;
    // Any non-null pointer will do here. The other two objects keep the null pointer of their
    // value-initialisation, and dead keeps ID 0 too.
    alive.m_CachedPtr = &alive;
    OrvexEngine::Object sameID{};
    sameID.m_InstanceID = 4;
    OrvexEngine::Object dead{};
    struct Case
    {
        OrvexEngine::Object* a;
        OrvexEngine::Object* b;
        bool equal;
    };
    // alive equals sameID because both IDs are 4, although only one has a pointer. dead equals
    // null, while alive and dead differ with 4 against 0.
    const Case kCases[] = {
        {nullptr, nullptr, true}, {&alive, nullptr, false}, {nullptr, &dead, true}, {&alive, &sameID, true}, {&alive, &dead, false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(OrvexEngine::Object::CompareObjects(c.a, c.b), c.equal);
}
}  // namespace
