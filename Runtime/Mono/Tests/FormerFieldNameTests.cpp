/*
 * Event data stored under older field names is loaded into today's event class and then invoked,
 * to prove that the renamed fields still find their values. The Old classes form the stored
 * layout, nested from holder to event, group, listener and arguments. The fixture fills such a
 * holder, writes it with a type tree described from its own class, and reads the result into a
 * Holder. Invoking the loaded event calls Speaker, whose methods append to the shared Heard list
 * that the test compares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Events/SerializedEvent.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Tests/ScriptSerializationTestSupport.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

// An event field as data written before its fields were renamed stores it, and the script that
// reads it today: every older name is declared on today's fields.
namespace FormerFixture
{
struct OldArguments : System::Object
{
    OrvexEngine::Object* objectArgument;
    System::String* objectArgumentAssemblyTypeName;
    int32_t intArgument;
    float floatArgument;
    System::String* stringArgument;
    bool m_BoolArgument;
    XELCOR_MANAGED_CLASS();
};

// One stored call. In this test mode 4 passes the stored float, mode 0 passes on the value the
// event is invoked with, and mode 1 calls a method without arguments.
struct OldListener : System::Object
{
    OrvexEngine::Object* instance;
    System::String* methodName;
    int32_t mode;
    OldArguments* arguments;
    int32_t m_Enabled;
    XELCOR_MANAGED_CLASS();
};

struct OldGroup : System::Object
{
    System::Collections::Generic::List<OldListener*>* m_Listeners;
    XELCOR_MANAGED_CLASS();
};

struct OldEvent : System::Object
{
    OldGroup* m_PersistentListeners;
    XELCOR_MANAGED_CLASS();
};

// The field is called onVolume here and in Holder, so the outer field matches directly and the
// older names come into play only beneath it.
struct OldHolder : OrvexEngine::MonoBehaviour
{
    OldEvent* onVolume;
    XELCOR_MANAGED_CLASS();
};

// Fixes the event's argument type to float, which is what lets InvokeWith take the volume.
struct VolumeEvent : OrvexEngine::Events::SerializedEvent<float>
{
    XELCOR_MANAGED_CLASS();
};

struct Holder : OrvexEngine::MonoBehaviour
{
    VolumeEvent* onVolume;
    XELCOR_MANAGED_CLASS();
    // Creates the event up front, so onVolume is set even before any data is read into the holder.
    void _ctor() { onVolume = xelcor::New<VolumeEvent>(); }
};

// The function-local static is built on first use and lives until the program ends, so entries
// would carry over between tests if SetUp did not clear it.
std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

// The target of the stored calls. std::to_string prints six decimals, so a volume of 0.5 is
// recorded as "SetVolume 0.500000".
struct Speaker : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void SetVolume(float volume) { Heard().push_back("SetVolume " + std::to_string(volume)); }
    void Mute() { Heard().push_back("Mute"); }
};
}

namespace
{
}

XELCOR_DEFINE_CLASS(FormerFixture::OldArguments, kFixtureImage, "FormerFixture", "OldArguments", System::Object)
{
    using FormerFixture::OldArguments;
    // The plain data classes and the event class set the serializable flag; the fixture's
    // MonoBehaviour classes set no flags.
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&OldArguments::objectArgument>("objectArgument");
    c.Field<&OldArguments::objectArgumentAssemblyTypeName>("objectArgumentAssemblyTypeName");
    c.Field<&OldArguments::intArgument>("intArgument");
    c.Field<&OldArguments::floatArgument>("floatArgument");
    c.Field<&OldArguments::stringArgument>("stringArgument");
    c.Field<&OldArguments::m_BoolArgument>("m_BoolArgument");
}

XELCOR_DEFINE_CLASS(FormerFixture::OldListener, kFixtureImage, "FormerFixture", "OldListener", System::Object)
{
    using FormerFixture::OldListener;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&OldListener::instance>("instance");
    c.Field<&OldListener::methodName>("methodName");
    c.Field<&OldListener::mode>("mode");
    c.Field<&OldListener::arguments>("arguments");
    c.Field<&OldListener::m_Enabled>("m_Enabled");
}

XELCOR_DEFINE_CLASS(FormerFixture::OldGroup, kFixtureImage, "FormerFixture", "OldGroup", System::Object)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&FormerFixture::OldGroup::m_Listeners>("m_Listeners");
}

XELCOR_DEFINE_CLASS(FormerFixture::OldEvent, kFixtureImage, "FormerFixture", "OldEvent", System::Object)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&FormerFixture::OldEvent::m_PersistentListeners>("m_PersistentListeners");
}

XELCOR_DEFINE_CLASS(FormerFixture::OldHolder, kFixtureImage, "FormerFixture", "OldHolder", OrvexEngine::MonoBehaviour)
{
    c.Field<&FormerFixture::OldHolder::onVolume>("onVolume");
}

XELCOR_DEFINE_CLASS(FormerFixture::VolumeEvent, kFixtureImage, "FormerFixture", "VolumeEvent", OrvexEngine::Events::SerializedEvent<float>)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    // The struct declares no constructor of its own, so this registers the inherited one.
    c.Constructor<&FormerFixture::VolumeEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(FormerFixture::Holder, kFixtureImage, "FormerFixture", "Holder", OrvexEngine::MonoBehaviour)
{
    c.Field<&FormerFixture::Holder::onVolume>("onVolume");
    c.Constructor<&FormerFixture::Holder::_ctor>();
}

XELCOR_DEFINE_CLASS(FormerFixture::Speaker, kFixtureImage, "FormerFixture", "Speaker", OrvexEngine::MonoBehaviour)
{
    // Stored listeners name their method as text, so these strings must equal the names passed to
    // Stored.
    c.Method<&FormerFixture::Speaker::SetVolume>("SetVolume");
    c.Method<&FormerFixture::Speaker::Mute>("Mute");
}

namespace
{
using namespace FormerFixture;

class FormerFieldNameTest : public ScriptSerializationTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptSerializationTest::SetUpTestSuite();
        // A class added to the fixture has to join this list as well as get its definition above.
        xelcor::RegisterAssembly(kFixtureImage, {&OldArguments::Class, &OldListener::Class, &OldGroup::Class, &OldEvent::Class, &OldHolder::Class,
                                          &VolumeEvent::Class, &Holder::Class, &Speaker::Class});
    }
    void SetUp() override
    {
        ScriptSerializationTest::SetUp();
        Heard().clear();
    }

    // Allocation and construction are separate steps here. Without the second, a new Holder would
    // have no event to load into.
    template <typename T>
    static T* New()
    {
        auto* object = reinterpret_cast<T*>(ScriptingObjectNew(T::Class()));
        ScriptingRunDefaultConstructor(reinterpret_cast<ScriptingObjectPtr>(object));
        return object;
    }

    // Builds one listener with its arguments object. Only the float argument is set; the other
    // arguments stay as the constructor left them.
    static OldListener* Stored(OrvexEngine::Object* target, const char* method, int32_t mode, float stored)
    {
        auto* listener = New<OldListener>();
        listener->instance = target;
        listener->methodName = reinterpret_cast<System::String*>(ScriptingStringNew(method));
        listener->mode = mode;
        listener->arguments = New<OldArguments>();
        listener->arguments->floatArgument = stored;
        listener->m_Enabled = 2;
        return listener;
    }

    // Builds the chain from the outside in. The old classes define no constructor that would
    // create their inner objects, so each link must be made before the next is reached through it.
    static OldHolder* StoredHolder(std::initializer_list<OldListener*> listeners)
    {
        auto* holder = New<OldHolder>();
        holder->onVolume = New<OldEvent>();
        holder->onVolume->m_PersistentListeners = New<OldGroup>();
        holder->onVolume->m_PersistentListeners->m_Listeners = System::Collections::Generic::List<OldListener*>::New();
        for (OldListener* listener : listeners)
            holder->onVolume->m_PersistentListeners->m_Listeners->Add(listener);
        return holder;
    }

    // Data written with the old layout, read by name into today's script.
    static void Load(OldHolder* stored, Holder* current)
    {
        TypeTree tree;
        auto* object = reinterpret_cast<ScriptingObjectPtr>(stored);
        // The tree is described from the same object that is written below, so the layout and the
        // bytes agree; the target's class plays no part until reading.
        DescribeScriptFields(tree, object, ScriptingObjectGetClass(object));
        CheckedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(current), tree, WriteScriptFields(object));
    }
};

TEST_F(FormerFieldNameTest, EventsStoredUnderOlderNamesInvokeTheirTargets)
{
    GameObject* host = CreateGameObjectWithTransform("Host");
    auto* speaker = reinterpret_cast<OrvexEngine::Object*>(AddComponentByManagedType(*host, ScriptingClassGetReflectionType(Speaker::Class())));
    ASSERT_NE(speaker, nullptr);
    auto* current = New<Holder>();
    // With an invocation value of 0.25, the first listener uses its stored 0.5, while the second
    // ignores its stored 0 and passes 0.25 on.
    Load(StoredHolder({Stored(speaker, "SetVolume", 4, 0.5f), Stored(speaker, "SetVolume", 0, 0.0f)}), current);
    // This is the stored list under its present names; a count of 2 shows that both the group and
    // its listeners were matched.
    ASSERT_EQ(current->onVolume->m_PersistentCalls->m_Calls->get_Count(), 2);
    current->onVolume->InvokeWith(0.25f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"SetVolume 0.500000", "SetVolume 0.250000"}));

    // Loading again drops the calls built from the first data; the next invocation binds anew.
    Heard().clear();
    Load(StoredHolder({Stored(speaker, "Mute", 1, 0.0f)}), current);
    // Here m_Calls holds the calls built for invoking, unlike the stored list checked above. It
    // must be empty until the next InvokeWith fills it from the new data.
    EXPECT_EQ(current->onVolume->m_Calls->m_PersistentCalls->get_Count(), 0);
    current->onVolume->InvokeWith(0.75f);
    // A single "Mute" shows that the SetVolume calls are gone and that 0.75 was not passed on.
    EXPECT_EQ(Heard(), std::vector<std::string>{"Mute"});
    // The game object goes first with its Speaker component, and the script that component was
    // made from is deleted afterwards.
    DestroyObjectImmediate(host, true);
    DeleteObject(FindScriptByClass(Speaker::Class()));
}
}
