/*
 * Exercises the engine calls behind managed objects, components, game objects and behaviours, and
 * checks what scripts observe. Recorder scripts append entries such as "Root.Ping" to a shared
 * log; TakeLog returns and empties it, so tests take it once after setup to drop start-up messages
 * and again after the call under test. Calls go through the wrappers below, through managed
 * fixture methods where an exception is expected, or straight to the message functions. Delayed
 * work happens only when a test runs a frame.
 */
#include <gtest/gtest.h>

#include "Runtime/Mono/CoreObjectInternalCalls.h"
#include "Runtime/Mono/ScriptMessageSending.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/Tests/MonoBehaviourTestSupport.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Looked up by name in the runtime's table, as managed code does.
namespace Calls
{
// Each list macro applies the wrapper macro to its entries, which yields the types such as
// Object_Destroy whose Invoke the tests use.
ORVEX_OBJECT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_COMPONENT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_GAMEOBJECT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_BEHAVIOUR_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_MONOBEHAVIOUR_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

using CoreObjectInternalCallTest = MonoBehaviourTest;

void Parent(GameObject& child, GameObject& parent)
{
    GetTransformOf(child)->SetParent(GetTransformOf(parent));
}

// Gives an empty text when nothing was raised, so a caller can search the result without checking
// for null first.
std::string MessageOf(ScriptingExceptionPtr exception)
{
    ScriptingExceptionInfo info;
    if (exception != nullptr)
        ExtractExceptionInfo(exception, info);
    return info.message;
}

TEST_F(CoreObjectInternalCallTest, DestroyWithoutDelayDisablesTheBehavioursOfTheObjectAndItsChildrenAtOnce)
{
    GameObject& root = MakeGameObject("Root");
    GameObject& child = MakeGameObject("Child");
    GameObject& grandchild = MakeGameObject("Grandchild");
    Parent(child, root);
    Parent(grandchild, child);
    for (GameObject* gameObject : {&root, &child, &grandchild})
        AddScript(*gameObject, "Recorder");
    // The ID is taken while the object lives, because the pointer must not be used once the frame
    // has destroyed it.
    const int rootID = root.GetInstanceID();
    TakeLog();

    Calls::Object_Destroy::Invoke(GetOrCreateManagedWrapper(&root), 0.0f);
    // Grandchild has a Recorder too but is absent here: the immediate disabling reaches the object
    // and its direct children, not deeper levels.
    EXPECT_EQ(TakeLog(), (Log{"Root.OnDisable", "Child.OnDisable"}));
    // The object itself still exists after the call; the destruction, even with a delay of zero,
    // waits for the next frame.
    EXPECT_NE(Object::IDToPointer(rootID), nullptr);
    RunFrame(0);
    EXPECT_EQ(Object::IDToPointer(rootID), nullptr);
}

TEST_F(CoreObjectInternalCallTest, InvokeRepeatingRefusesATooSmallRateAndZeroCallsOnce)
{
    GameObject& host = MakeGameObject("Host");
    MonoBehaviour* script = AddScript(host, "Recorder");
    TakeLog();
    struct Case
    {
        float rate;
        const char* raised;
    };
    // 0.000001 lies below the 0.00001 limit and raises, whereas exactly zero is accepted and means
    // a single call without repetition.
    const Case kCases[] = {{0.000001f, "Invoke repeat rate has to be larger than 0.00001F)"}, {0.0f, ""}};
    for (const Case& c : kCases)
    {
        ScriptingInvocation invocation(ScriptingClassFindMethod(FixtureClass("CoreCalls"), "InvokeRepeating", 4));
        // The exception is expected, so it is handed back to the test rather than logged.
        invocation.logException = false;
        invocation.arguments.AddObject(script->GetInstance());
        invocation.arguments.AddString("Ping");
        invocation.arguments.AddFloat(0.0f);
        invocation.arguments.AddFloat(c.rate);
        ScriptingExceptionPtr exception = nullptr;
        invocation.Invoke(&exception);
        EXPECT_NE(MessageOf(exception).find(c.raised), std::string::npos) << MessageOf(exception);
        // An empty text is found in any message, so for the zero rate the check above passes
        // regardless; this one proves that nothing was raised.
        EXPECT_EQ(exception != nullptr, c.raised[0] != '\0');
    }
    ScriptingObjectPtr self = script->GetInstance();
    // The refused first case queued nothing, so the pending call comes from the zero rate.
    EXPECT_TRUE(Calls::MonoBehaviour_IsInvoking::Invoke(self, ScriptingStringNew("Ping")));
    RunFrame(1);
    // A second frame gives a wrongly repeating call the chance to show up as a second ping.
    RunFrame(1);
    size_t pings = 0;
    for (const std::string& entry : TakeLog())
        pings += entry == "Host.Ping" ? 1 : 0;
    EXPECT_EQ(pings, 1u);
    EXPECT_FALSE(Calls::MonoBehaviour_Internal_IsInvokingAll::Invoke(self));
}

TEST_F(CoreObjectInternalCallTest, CoroutineEntryChecks)
{
    GameObject& host = MakeGameObject("Host");
    MonoBehaviour* script = AddScript(host, "Recorder");
    ScriptingInvocation withNull(ScriptingClassFindMethod(FixtureClass("CoreCalls"), "StartCoroutineWithNull", 1));
    withNull.logException = false;
    withNull.arguments.AddObject(script->GetInstance());
    ScriptingExceptionPtr exception = nullptr;
    withNull.Invoke(&exception);
    EXPECT_NE(MessageOf(exception).find("(null)"), std::string::npos) << MessageOf(exception);

    // A plain game object wrapper is no script component.
    ScriptingInvocation onGameObject(ScriptingClassFindMethod(FixtureClass("CoreCalls"), "StartCoroutineOn", 2));
    onGameObject.logException = false;
    onGameObject.arguments.AddObject(GetOrCreateManagedWrapper(&host));
    onGameObject.arguments.AddObject(reinterpret_cast<ScriptingObjectPtr>(MonoFixture::MakeStepEnumerator({})));
    // The variable still holds the exception of the first invocation, which must not be mistaken
    // for a result of this one.
    exception = nullptr;
    onGameObject.Invoke(&exception);
    EXPECT_NE(MessageOf(exception).find("Coroutines can only be started from a MonoBehaviour"), std::string::npos)
        << MessageOf(exception);
}

TEST_F(CoreObjectInternalCallTest, NamesAndTextsOfObjects)
{
    GameObject& host = MakeGameObject("Host");
    MonoBehaviour* script = AddScript(host, "Recorder");
    ScriptingObjectPtr scriptWrapper = script->GetInstance();
    ScriptingObjectPtr hostWrapper = GetOrCreateManagedWrapper(&host);
    EXPECT_EQ(ScriptingStringToUTF8(Calls::Object_ToString::Invoke(scriptWrapper)), "Host (Recorder)");
    EXPECT_EQ(ScriptingStringToUTF8(Calls::Object_ToString::Invoke(hostWrapper)), "Host (OrvexEngine.GameObject)");
    // A component has no name of its own here: naming the script renames its game object, as the
    // host's wrapper then shows.
    Calls::Object_set_name::Invoke(scriptWrapper, ScriptingStringNew("Renamed"));
    EXPECT_EQ(ScriptingStringToUTF8(Calls::Object_get_name::Invoke(hostWrapper)), "Renamed");
    EXPECT_TRUE(Calls::Behaviour_get_isActiveAndEnabled::Invoke(scriptWrapper));
    Calls::Behaviour_set_enabled::Invoke(scriptWrapper, false);
    EXPECT_FALSE(Calls::Behaviour_get_enabled::Invoke(scriptWrapper));
    EXPECT_FALSE(Calls::Behaviour_get_isActiveAndEnabled::Invoke(scriptWrapper));

    DestroyObjectImmediate(&host, true);
    // The managed wrapper outlives its native object, and its text is then the same as for a null
    // reference.
    EXPECT_EQ(ScriptingStringToUTF8(Calls::Object_ToString::Invoke(scriptWrapper)), "null");
    EXPECT_EQ(ScriptingStringToUTF8(Calls::Object_ToString::Invoke(nullptr)), "null");
}

TEST_F(CoreObjectInternalCallTest, BroadcastSkipsASubtreeItsReceiverDestroyed)
{
    GameObject& root = MakeGameObject("Root");
    GameObject& first = MakeGameObject("First");
    GameObject& second = MakeGameObject("Second");
    GameObject& below = MakeGameObject("Below");
    Parent(first, root);
    Parent(second, root);
    Parent(below, second);
    for (GameObject* gameObject : {&root, &first, &second, &below})
        AddScript(*gameObject, "Recorder");
    TakeLog();
    // The hook runs inside First's handler, in the middle of the broadcast, and removes a sibling
    // that has not been visited yet.
    MonoFixture::Recordings().onRecord = [&second](MonoBehaviour& behaviour, const std::string& message) {
        if (message == "Ping" && std::string(behaviour.GetName()) == "First")
            DestroyObjectImmediate(&second, true);
    };
    EXPECT_TRUE(BroadcastMessageImplementation(root, "Ping", nullptr));
    // The recordings are shared and the hook refers to a local of this test, so it is cleared
    // before the test returns.
    MonoFixture::Recordings().onRecord = nullptr;
    Log log = TakeLog();
    // No Ping appears for Second or Below. The destruction disables the child before its parent,
    // but sends OnDestroy to the parent first.
    EXPECT_EQ(log, (Log{"Root.Ping", "First.Ping", "Below.OnDisable", "Second.OnDisable", "Second.OnDestroy", "Below.OnDestroy"}));
}

TEST_F(CoreObjectInternalCallTest, MessagesUpwardsAndArgumentConversion)
{
    GameObject& root = MakeGameObject("Root");
    GameObject& leaf = MakeGameObject("Leaf");
    Parent(leaf, root);
    AddScript(root, "Recorder");
    AddScript(leaf, "Recorder");
    TakeLog();
    EXPECT_TRUE(SendMessageUpwardsImplementation(leaf, "Ping", nullptr));
    EXPECT_EQ(TakeLog(), (Log{"Leaf.Ping", "Root.Ping"}));

    float value = -2.75f;
    ScriptingObjectPtr boxedFloat = ScriptingObjectBox(GetMonoManager().GetCorlibClasses().single, &value);
    EXPECT_TRUE(SendMessageToGameObject(leaf, "Count", boxedFloat));
    // The boxed float is converted to the receiver's integer by cutting off the fraction: -2.75
    // becomes -2, where rounding down would give -3.
    EXPECT_EQ(TakeLog(), (Log{"Leaf.Count -2"}));

    // A text cannot become an integer here: the by-name fallback's reflection call refuses it too,
    // and the refusal is logged instead of reaching the receiver.
    {
        LogCapture log;
        // The send still returns true although the handler did not run, so the result alone does
        // not prove delivery.
        EXPECT_TRUE(SendMessageToGameObject(leaf, "Count", reinterpret_cast<ScriptingObjectPtr>(ScriptingStringNew("7"))));
        EXPECT_TRUE(log.ContainsSubstring("ArgumentException"));
    }
    EXPECT_EQ(TakeLog(), Log{});

    // Inactive objects receive nothing.
    leaf.SetActive(false);
    // Drops whatever the deactivation itself recorded.
    TakeLog();
    EXPECT_FALSE(SendMessageToGameObject(leaf, "Ping", nullptr));
}
TEST_F(CoreObjectInternalCallTest, ComponentQueriesHonourActivity)
{
    GameObject& root = MakeGameObject("Root");
    GameObject& sleeping = MakeGameObject("Sleeping");
    GameObject& below = MakeGameObject("Below");
    Parent(sleeping, root);
    Parent(below, sleeping);
    MonoBehaviour* deep = AddScript(below, "Recorder");
    // Below stays active in its own right but becomes inactive through its parent, which is the
    // state the queries have to tell apart.
    sleeping.SetActive(false);
    ScriptingObjectPtr recorderType = ScriptingClassGetReflectionType(FixtureClass("Recorder"));
    ScriptingObjectPtr rootWrapper = GetOrCreateManagedWrapper(&root);
    ScriptingObjectPtr belowWrapper = GetOrCreateManagedWrapper(&below);

    // An inactive child's subtree is entered only when inactive ones are wanted.
    EXPECT_EQ(Calls::GameObject_GetComponentInChildren::Invoke(rootWrapper, recorderType, false), nullptr);
    EXPECT_EQ(Calls::GameObject_GetComponentInChildren::Invoke(rootWrapper, recorderType, true), deep->GetInstance());
    // The start object alone is searched even when inactive.
    EXPECT_EQ(Calls::GameObject_GetComponent::Invoke(belowWrapper, recorderType), deep->GetInstance());
    // Below carries a Recorder itself, yet the upward search skips inactive objects, its start
    // included; once Sleeping is active again the same call finds it.
    EXPECT_EQ(Calls::GameObject_GetComponentInParent::Invoke(belowWrapper, recorderType), nullptr);
    sleeping.SetActive(true);
    EXPECT_EQ(Calls::GameObject_GetComponentInParent::Invoke(belowWrapper, recorderType), deep->GetInstance());

    // By name: the script asset's class, else a script component's own class name.
    EXPECT_EQ(Calls::Component_GetComponent::Invoke(deep->GetInstance(), ScriptingStringNew("Recorder")), deep->GetInstance());
    EXPECT_EQ(Calls::Component_GetComponent::Invoke(deep->GetInstance(), ScriptingStringNew("Missing")), nullptr);
}
}  // namespace
