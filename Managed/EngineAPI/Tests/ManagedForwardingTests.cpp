// What the managed side itself decides before it forwards to the engine: receiver checks, typed
// results, and the fixed values of overloads. Stand-ins in place of the engine's internal calls
// record what reaches them.

#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace
{
using OrvexEngine::Behaviour;
using OrvexEngine::Component;
using OrvexEngine::GameObject;
using OrvexEngine::SendMessageOptions;
using OrvexEngine::Transform;

// Entries are in call order, and tests compare the whole list, so an extra or missing engine call
// fails them as well as a wrong one.
std::vector<std::string> gCalls;
// What AddComponentStandIn returns next, whatever type was asked for.
XelcorObject* gAdded = nullptr;

template <typename T>
T* NewLiveWrapper()
{
    auto* wrapper = reinterpret_cast<T*>(xelcor::NewObject(T::Class()));
    wrapper->m_InstanceID = 1;
    wrapper->m_CachedPtr = wrapper;
    return wrapper;
}

// A non-null value is read as a System::String without a check, so tests may pass only strings or
// null as message values.
std::string Describe(XelcorObject* value)
{
    return value == nullptr ? "null" : System::String::ToUtf8(reinterpret_cast<System::String*>(value));
}

// The last parameter is where the engine would write the component it found; it is left untouched
// to play an engine that found nothing.
void FastPathStandIn(XelcorObject*, XelcorObject*, void*) { gCalls.push_back("fast path"); }
XelcorObject* AddComponentStandIn(XelcorObject*, XelcorObject*) { return gAdded; }

// Serves both SendMessage and SendMessageUpwards, so the log shows the arguments but not which of
// the two was called.
void SendMessageStandIn(XelcorObject*, XelcorString* name, XelcorObject* value, int32_t options)
{
    gCalls.push_back("send " + Describe(name) + " " + Describe(value) + " " + std::to_string(options));
}

// Makes every component look as if it had no game object.
XelcorObject* GameObjectOfStandIn(XelcorObject*) { return nullptr; }

XelcorObject* LoadSceneStandIn(XelcorString* name, int32_t index, bool additive, bool mustCompleteNextFrame)
{
    gCalls.push_back("load " + Describe(name) + " " + std::to_string(index) + (additive ? " additive" : " single") +
                     (mustCompleteNextFrame ? " now" : " later"));
    return nullptr;
}

class ManagedForwardingTest : public ManagedMathTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base suite has to start the runtime before internal calls are added to it.
        ManagedMathTest::SetUpTestSuite();
        const std::pair<const char*, const void*> kStandIns[] = {
            {"OrvexEngine.GameObject::GetComponentFastPath", reinterpret_cast<const void*>(&FastPathStandIn)},
            {"OrvexEngine.Component::GetComponentFastPath", reinterpret_cast<const void*>(&FastPathStandIn)},
            {"OrvexEngine.GameObject::Internal_AddComponentWithType", reinterpret_cast<const void*>(&AddComponentStandIn)},
            {"OrvexEngine.GameObject::SendMessage", reinterpret_cast<const void*>(&SendMessageStandIn)},
            {"OrvexEngine.Component::SendMessageUpwards", reinterpret_cast<const void*>(&SendMessageStandIn)},
            {"OrvexEngine.Component::get_gameObject", reinterpret_cast<const void*>(&GameObjectOfStandIn)},
            {"OrvexEngine.SceneManagement.SceneManager::LoadSceneAsyncNameIndexInternal",
             reinterpret_cast<const void*>(&LoadSceneStandIn)},
        };
        for (const auto& [name, function] : kStandIns)
            xelcor::AddInternalCall(name, function);
    }
    void SetUp() override
    {
        gCalls.clear();
        gAdded = nullptr;
    }
};

TEST_F(ManagedForwardingTest, TypedSingleQueryOnANullReceiverRaisesWithoutAskingTheEngine)
{
    // The receiver is passed as an ordinary argument here, which allows it to be null without
    // calling a member on a null pointer.
    for (auto call : {std::function<void()>([] { GameObject::GetComponent<Transform>(nullptr); }),
                      std::function<void()>([] { Component::GetComponent<Transform>(nullptr); })})
        EXPECT_EQ(ExceptionClassName(ManagedExceptionOf(call)), "NullReferenceException");
    EXPECT_TRUE(gCalls.empty());

    // A live receiver asks, and an engine that wrote nothing leaves the answer null.
    EXPECT_EQ(NewLiveWrapper<GameObject>()->GetComponent<Transform>(), nullptr);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"fast path"}));
}

TEST_F(ManagedForwardingTest, AddComponentOfAnotherTypeThanAskedGivesNull)
{
    GameObject* host = NewLiveWrapper<GameObject>();
    // The engine's answer is a Behaviour in all three calls. It is no Transform, so the first
    // gives null; it is a Behaviour and also a Component, so the other two return it unchanged.
    gAdded = reinterpret_cast<XelcorObject*>(NewLiveWrapper<Behaviour>());
    EXPECT_EQ(host->AddComponent<Transform>(), nullptr);
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(host->AddComponent<Behaviour>()), gAdded);
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(host->AddComponent<Component>()), gAdded);
    // An engine that added nothing is passed on as null and does not raise.
    gAdded = nullptr;
    EXPECT_EQ(host->AddComponent<Behaviour>(), nullptr);
}

TEST_F(ManagedForwardingTest, MessageOverloadsPassANullValueAndRequireReceiver)
{
    GameObject* host = NewLiveWrapper<GameObject>();
    System::String* name = System::String::FromUtf8("Ping");
    host->SendMessage(name);
    host->SendMessage(name, SendMessageOptions::DontRequireReceiver);
    host->SendMessage(name, System::String::FromUtf8("v"));
    NewLiveWrapper<Component>()->SendMessageUpwards(name);
    // The last number is the option: 0 is what the overloads without an option send, 1 is
    // DontRequireReceiver. Only the third call carries a value, so the others show "null" there.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"send Ping null 0", "send Ping null 1", "send Ping v 0", "send Ping null 0"}));
}

TEST_F(ManagedForwardingTest, ForwardingMembersOfAComponentWithoutGameObjectRaise)
{
    // The component itself is live, so the exception comes from the null game object these members
    // go through and not from the receiver.
    Component* orphan = NewLiveWrapper<Component>();
    for (auto call : {std::function<void()>([&] { orphan->get_tag(); }),
                      std::function<void()>([&] { orphan->GetComponents(System::Type::Of<Transform>()); }),
                      std::function<void()>([&] { orphan->GetComponentsInParent<Transform>(); })})
        EXPECT_EQ(ExceptionClassName(ManagedExceptionOf(call)), "NullReferenceException");
}

TEST_F(ManagedForwardingTest, OnlyModeOneLoadsAdditivelyAndLoadSceneCompletesNextFrame)
{
    using OrvexEngine::SceneManagement::LoadSceneMode;
    using OrvexEngine::SceneManagement::SceneManager;
    System::String* menu = System::String::FromUtf8("Menu");
    SceneManager::LoadScene(menu);
    // Mode 2 is cast in to show that the additive flag comes from comparing with mode 1, not from
    // any non-zero mode.
    SceneManager::LoadScene(menu, static_cast<LoadSceneMode>(2));
    SceneManager::LoadScene(3, LoadSceneMode::Additive);
    SceneManager::LoadSceneAsync(menu, LoadSceneMode::Additive);
    SceneManager::LoadSceneAsync(4);
    // A load by name sends index -1 and a load by index sends a null name, so the engine can tell
    // them apart. LoadScene asks for completion in the next frame ("now"), LoadSceneAsync does not
    // ("later").
    EXPECT_EQ(gCalls, (std::vector<std::string>{"load Menu -1 single now", "load Menu -1 single now", "load null 3 additive now",
                                                "load Menu -1 additive later", "load null 4 single later"}));
}
}  // namespace
