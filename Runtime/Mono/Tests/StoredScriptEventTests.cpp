/*
 * Checks that event listeners stored in a scene file call their targets once the scene is loaded.
 * A test describes the listeners, the data builder writes them to a file in a temporary folder,
 * the persistent manager reads it back, and the test invokes the holder's event. The target's
 * methods append a line to one shared list, which is compared with the expected calls. The managed
 * classes are defined here and registered in the suite set-up, before a scene refers to them by
 * name; each test clears the list and removes what it loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Managed/EngineAPI/Events/SerializedEvent.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/Mono/Tests/MonoBehaviourTestSupport.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/ScriptEventScene.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

// A scene file written by the data builder whose script holds an event stored under the older
// field names, loaded as the player loads its scenes.
namespace StoredEventFixture
{
std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

struct Speaker : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    // std::to_string prints six decimals, so 0.25 is heard as "SetVolume 0.250000"; the expected
    // texts depend on that form.
    void SetVolume(float volume) { Heard().push_back("SetVolume " + std::to_string(volume)); }
    void Mute() { Heard().push_back("Mute"); }
    void Say(System::String* text) { Heard().push_back("Say " + System::String::ToUtf8(text)); }
};

struct VolumeEvent : OrvexEngine::Events::SerializedEvent<float>
{
    XELCOR_MANAGED_CLASS();
};

struct VolumeHolder : OrvexEngine::MonoBehaviour
{
    VolumeEvent* onVolume;
    XELCOR_MANAGED_CLASS();
    // Gives the field an event on construction, so that it is not null even where no stored data
    // reaches it.
    void _ctor() { onVolume = xelcor::New<VolumeEvent>(); }
};
}  // namespace StoredEventFixture

namespace
{
constexpr const char* kNamespace = "StoredEventFixture";

// Serialized files are opened through the file system, which the runtime start-up of this test
// binary creates.
struct StoredEventFileSystemHooks
{
    StoredEventFileSystemHooks() { InstallRuntimeFileSystemHooks(); }
};
// Constructed during static initialisation, so the hooks are in place before main begins.
StoredEventFileSystemHooks gStoredEventFileSystemHooks;
}  // namespace

XELCOR_DEFINE_CLASS(StoredEventFixture::Speaker, kFixtureImage, kNamespace, "Speaker", OrvexEngine::MonoBehaviour)
{
    // Stored listeners name their method by these strings, so they have to match the methodName
    // values in the tests.
    c.Method<&StoredEventFixture::Speaker::SetVolume>("SetVolume");
    c.Method<&StoredEventFixture::Speaker::Mute>("Mute");
    c.Method<&StoredEventFixture::Speaker::Say>("Say");
}

XELCOR_DEFINE_CLASS(StoredEventFixture::VolumeEvent, kFixtureImage, kNamespace, "VolumeEvent", OrvexEngine::Events::SerializedEvent<float>)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&StoredEventFixture::VolumeEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(StoredEventFixture::VolumeHolder, kFixtureImage, kNamespace, "VolumeHolder", OrvexEngine::MonoBehaviour)
{
    // The field name has to equal the one Scene() passes to the builder, or the stored event would
    // not reach this field.
    c.Field<&StoredEventFixture::VolumeHolder::onVolume>("onVolume");
    c.Constructor<&StoredEventFixture::VolumeHolder::_ctor>();
}

namespace
{
using namespace StoredEventFixture;

class StoredScriptEventTest : public MonoBehaviourTest
{
protected:
    static void SetUpTestSuite()
    {
        MonoBehaviourTest::SetUpTestSuite();
        xelcor::RegisterAssembly(kFixtureImage, {&Speaker::Class, &VolumeEvent::Class, &VolumeHolder::Class});
        // The class ID tables are rebuilt because the three classes were registered after the base
        // suite set-up.
        GetMonoManager().RebuildClassIDTables();
    }
    void SetUp() override
    {
        MonoBehaviourTest::SetUp();
        Heard().clear();
        CreatePersistentManager();
        // Load writes through the folder's full path but hands the manager the bare file name,
        // which therefore has to resolve against the current directory.
        SetCurrentDirectory(m_Folder.Path());
    }
    void TearDown() override
    {
        // The lookup gives null when the test has already destroyed the object. Scene objects and
        // scripts go first, while the persistent manager still exists, and the base class is torn
        // down last.
        if (Object* gameObject = Object::IDToPointer(m_GameObjectID))
            DestroyObjectImmediate(gameObject, true);
        DeleteLoadedScripts();
        DestroyPersistentManager();
        MonoBehaviourTest::TearDown();
    }

    static ScriptEventSceneDescription Scene(std::vector<StoredEventListenerDescription> listeners)
    {
        return ScriptEventSceneDescription{kFixtureImage, kNamespace, "Speaker", "VolumeHolder", "onVolume", std::move(listeners)};
    }

    // The holder's managed object, read from the scene file as the player reads a scene.
    VolumeHolder* Load(const std::string& path, const ScriptEventSceneDescription& scene)
    {
        SerializedFileBuilder builder;
        AddScriptEventScene(builder, scene);
        EXPECT_TRUE(builder.WriteFile(m_Folder.Child(path)));
        PersistentManager& manager = GetPersistentManager();
        LogCapture log;
        // False is the answer for a load without errors. The objects are integrated next, before
        // the IDs below are turned into pointers.
        EXPECT_FALSE(manager.LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, false, nullptr));
        manager.IntegrateAllThreadedObjects();
        EXPECT_EQ(log.Count(), 0u) << log.ConsoleText();
        // The object is remembered by ID, not by pointer, so a lookup after its destruction gives
        // null where a kept pointer would dangle.
        m_GameObjectID = manager.PathAndLocalIDToInstanceID(path, kScriptEventGameObjectPath);
        for (int64_t script : {kScriptEventTargetScriptPath, kScriptEventHolderScriptPath})
            m_ScriptIDs.push_back(manager.PathAndLocalIDToInstanceID(path, script));
        // The cast also gives null if the object at that path is not a MonoBehaviour; the method
        // then returns null and the callers stop at their ASSERT_NE.
        m_Holder = dynamic_cast<MonoBehaviour*>(Object::IDToPointer(manager.PathAndLocalIDToInstanceID(path, kScriptEventHolderPath)));
        EXPECT_NE(m_Holder, nullptr);
        return m_Holder != nullptr ? reinterpret_cast<VolumeHolder*>(m_Holder->GetInstance()) : nullptr;
    }

    // The loaded script assets go with the test, so that later tests find one asset per class.
    void DeleteLoadedScripts()
    {
        for (int id : m_ScriptIDs)
            if (Object* script = Object::IDToPointer(id))
                DeleteObject(script);
        // Emptying the list makes a second call harmless, as when TearDown follows a test that has
        // already deleted its scripts.
        m_ScriptIDs.clear();
    }

    TemporaryFolder m_Folder;
    std::vector<int> m_ScriptIDs;
    int m_GameObjectID = 0;
    // Replaced by each Load and valid only while that scene's game object is alive.
    MonoBehaviour* m_Holder = nullptr;
};

TEST_F(StoredScriptEventTest, ListenersStoredUnderOlderNamesInvokeTheirTargets)
{
    struct Case
    {
        const char* label;
        std::vector<StoredEventListenerDescription> listeners;
        std::vector<std::string> heard;  // after Invoke(0.25)
    };
    // The mode decides where the argument comes from: 4 takes the stored float, 5 the stored
    // string and 1 passes none. Left at its default, as in eventDefined, it passes on the value
    // the event is invoked with.
    StoredEventListenerDescription stored;
    stored.methodName = "SetVolume";
    stored.mode = 4;
    stored.floatArgument = 0.5f;
    StoredEventListenerDescription eventDefined;
    eventDefined.methodName = "SetVolume";
    StoredEventListenerDescription mute;
    mute.methodName = "Mute";
    mute.mode = 1;
    StoredEventListenerDescription say;
    say.methodName = "Say";
    say.mode = 5;
    say.stringArgument = "hello";
    StoredEventListenerDescription off = mute;
    off.callState = 0;
    StoredEventListenerDescription unknownMode = mute;
    unknownMode.mode = 9;
    const Case cases[] = {
        {"a stored float, then the event's own value", {stored, eventDefined}, {"SetVolume 0.500000", "SetVolume 0.250000"}},
        {"no argument and a stored string", {mute, say}, {"Mute", "Say hello"}},
        {"call state off and an unknown mode bind nothing", {off, unknownMode, mute}, {"Mute"}},
    };
    // Objects are looked up by path and local ID, so a new file name keeps the cases apart.
    int fileNumber = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Heard().clear();
        VolumeHolder* holder = Load("events" + std::to_string(fileNumber++) + ".asset", Scene(c.listeners));
        ASSERT_NE(holder, nullptr);
        ASSERT_NE(holder->onVolume, nullptr);
        // Listeners that bind nothing still count as stored: the last case loads three, yet a
        // single "Mute" is heard.
        EXPECT_EQ(holder->onVolume->m_PersistentCalls->m_Calls->get_Count(), int32_t(c.listeners.size()));
        holder->onVolume->InvokeWith(0.25f);
        EXPECT_EQ(Heard(), c.heard);
        DestroyObjectImmediate(Object::IDToPointer(m_GameObjectID), true);
        DeleteLoadedScripts();
    }
}

TEST_F(StoredScriptEventTest, ReloadingDropsTheBuiltCallsAndTheNextInvocationRebinds)
{
    StoredEventListenerDescription stored;
    stored.methodName = "SetVolume";
    stored.mode = 4;
    stored.floatArgument = 0.5f;
    VolumeHolder* holder = Load("events.asset", Scene({stored}));
    ASSERT_NE(holder, nullptr);
    // The first invocation builds the call list from the stored listeners. The 0.0 passed here is
    // not heard, because mode 4 uses the stored 0.5.
    holder->onVolume->InvokeWith(0.0f);
    ASSERT_EQ(holder->onVolume->m_Calls->m_PersistentCalls->get_Count(), 1);

    ASSERT_TRUE(GetPersistentManager().ReloadFromDisk(m_Holder));
    // The managed object is fetched again, since the pointer from before the reload may no longer
    // be the behaviour's instance.
    holder = reinterpret_cast<VolumeHolder*>(m_Holder->GetInstance());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->onVolume->m_Calls->m_PersistentCalls->get_Count(), 0);
    // Removes the line left by the first invocation, so that a call bound twice would show up as
    // two lines.
    Heard().clear();
    holder->onVolume->InvokeWith(0.0f);
    // Bound once again, not added to the calls of the first load.
    EXPECT_EQ(Heard(), std::vector<std::string>{"SetVolume 0.500000"});
    EXPECT_EQ(holder->onVolume->m_Calls->m_PersistentCalls->get_Count(), 1);
}
}  // namespace
