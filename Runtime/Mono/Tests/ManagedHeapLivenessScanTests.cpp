/*
 * Runs the shared-asset collection with and without the managed heap and checks which objects
 * still resolve afterwards. The fixture installs the heap scan before a test and removes it after.
 * A test puts the instance IDs of the objects it wants collectable into m_New, and
 * CollectNewObjects shields everything else with the keep-loaded flag for one pass. Survival is
 * read through Object::IDToPointer, so the tests save the IDs before the pass instead of asking
 * objects that may be gone.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/Mono/ManagedHeapLivenessScan.h"
#include "Runtime/Mono/ScriptObjectCreation.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Mono/Tests/MonoBehaviourTestSupport.h"
#include "Runtime/SceneGraph/Scenes/UnloadUnusedAssets.h"

namespace MonoFixture
{
// A script whose only hold on an asset is a managed field.
struct Keeper : Recorder
{
    XELCOR_MANAGED_CLASS();
    OrvexEngine::Object* held;
};

// A script object that records being disabled.
struct RecordingAsset : OrvexEngine::ScriptableObject
{
    XELCOR_MANAGED_CLASS();
    void OnDisable() { Recordings().entries.push_back("RecordingAsset.OnDisable"); }
};
}  // namespace MonoFixture

XELCOR_DEFINE_CLASS(MonoFixture::Keeper, "MonoFixture.dll", "MonoFixture", "Keeper", MonoFixture::Recorder)
{
    // Private and not marked serialized: only the managed heap knows what it holds.
    c.Field<&MonoFixture::Keeper::held>("held", kFieldPrivate);
}

XELCOR_DEFINE_CLASS(MonoFixture::RecordingAsset, "MonoFixture.dll", "MonoFixture", "RecordingAsset",
                    OrvexEngine::ScriptableObject)
{
    c.Method<&MonoFixture::RecordingAsset::OnDisable>("OnDisable");
}

namespace
{
class ManagedHeapLivenessScanTest : public MonoBehaviourTest
{
protected:
    static void SetUpTestSuite()
    {
        MonoBehaviourTest::SetUpTestSuite();
        xelcor::RegisterAssembly("MonoFixture.dll", {&MonoFixture::Keeper::Class, &MonoFixture::RecordingAsset::Class});
    }
    void SetUp() override
    {
        MonoBehaviourTest::SetUp();
        InstallManagedHeapLivenessScan();
    }
    void TearDown() override
    {
        RemoveManagedHeapLivenessScan();
        // A test needs a script asset for only one of these two classes, so a null lookup is
        // normal here.
        for (const char* name : {"Keeper", "RecordingAsset"})
            if (MonoScript* script = FindScriptByClass(FixtureClass(name)))
                DeleteObject(script);
        MonoBehaviourTest::TearDown();
    }

    // Objects the other tests of this binary keep stay out of the collection: they carry the
    // keep-loaded flag while it runs.
    void CollectNewObjects(bool includeManagedHeap)
    {
        std::vector<Object*> all;
        Object::FindObjectsOfType(Object::kClassID, all, false);
        std::vector<Object*> kept;
        for (Object* object : all)
        {
            // Objects that already carry the flag stay out of kept as well, so the loop after the
            // pass doesn't strip a flag that was set elsewhere.
            if (std::find(m_New.begin(), m_New.end(), object->GetInstanceID()) != m_New.end() ||
                (object->GetHideFlags() & kKeepLoaded) != 0)
                continue;
            // The qualified name calls Object's own setter without virtual dispatch, so a derived
            // class's version doesn't run.
            object->Object::SetHideFlags(object->GetHideFlags() | kKeepLoaded);
            kept.push_back(object);
        }
        GarbageCollectSharedAssets(includeManagedHeap);
        for (Object* object : kept)
            if (Object::IDToPointer(object->GetInstanceID()) == object)
                object->Object::SetHideFlags(object->GetHideFlags() & ~kKeepLoaded);
    }

    TextAsset* NewTextAsset()
    {
        auto* asset = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Without this entry CollectNewObjects would flag the asset as keep-loaded, and no pass
        // could unload it.
        m_New.push_back(asset->GetInstanceID());
        return asset;
    }

    // A single bit (1 << 5), so it can be set and cleared without disturbing the other hide flags.
    static constexpr uint32_t kKeepLoaded = 32;
    // IDs rather than pointers, because entries stay in the list after their objects are unloaded.
    std::vector<int> m_New;
};
}  // namespace

TEST_F(ManagedHeapLivenessScanTest, AnAssetHeldOnlyByAManagedFieldSurvivesWithTheManagedHeap)
{
    GameObject& holder = MakeGameObject("Holder");
    MonoBehaviour* keeper = AddScript(holder, "Keeper");
    ASSERT_NE(keeper, nullptr);
    TextAsset* held = NewTextAsset();
    TextAsset* loose = NewTextAsset();
    const int heldID = held->GetInstanceID();
    const int looseID = loose->GetInstanceID();
    // Written straight into the script's managed instance through its C++ layout. What is stored
    // is the wrapper of held, not the native pointer, so the scan has to get from the wrapper to
    // the asset.
    reinterpret_cast<MonoFixture::Keeper*>(keeper->GetInstance())->held =
        reinterpret_cast<OrvexEngine::Object*>(GetOrCreateManagedWrapper(held));
    // Makes the script asset collectable too. Otherwise the keep-loaded flag would save it, and
    // the check on it below would prove nothing about the behaviour's reference.
    m_New.push_back(keeper->GetScript().GetInstanceID());

    CollectNewObjects(true);
    EXPECT_EQ(Object::IDToPointer(heldID), held) << "the managed field keeps it";
    EXPECT_EQ(Object::IDToPointer(looseID), nullptr) << "nothing refers to it";
    EXPECT_NE(Object::IDToPointer(keeper->GetScript().GetInstanceID()), nullptr) << "a live behaviour keeps its script";

    // Without the managed heap nothing stored refers to it.
    CollectNewObjects(false);
    // The field still holds the wrapper; only the argument differs from the first pass, so that
    // alone decides that the asset goes.
    EXPECT_EQ(Object::IDToPointer(heldID), nullptr);
}

TEST_F(ManagedHeapLivenessScanTest, AnUnusedScriptObjectIsDisabledBeforeItIsUnloaded)
{
    // The script asset isn't entered in m_New, so it is shielded during the first round's pass and
    // the second round can find it again.
    for (bool includeManagedHeap : {false, true})
    {
        // A script object of a script asset: one without a script hears nothing.
        MonoScript* script = FindScriptByClass(FixtureClass("RecordingAsset"));
        if (script == nullptr)
            script = CreateMonoScriptForClass(FixtureClass("RecordingAsset"));
        ASSERT_NE(script, nullptr);
        ScriptingObjectPtr wrapper = CreateScriptableObjectByName("RecordingAsset");
        auto* scriptObject = static_cast<MonoBehaviour*>(GetNativePointerFromManagedObject(wrapper));
        ASSERT_NE(scriptObject, nullptr);
        const int id = scriptObject->GetInstanceID();
        m_New.push_back(id);
        // Drops whatever creation recorded, so the comparison below covers the pass alone.
        TakeLog();

        // The local wrapper variable is no hold: the object is expected to go even when the
        // managed heap is included.
        CollectNewObjects(includeManagedHeap);
        EXPECT_EQ(Object::IDToPointer(id), nullptr) << includeManagedHeap;
        EXPECT_EQ(TakeLog(), Log{"RecordingAsset.OnDisable"}) << includeManagedHeap;
    }
}
