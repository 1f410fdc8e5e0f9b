/*
 * Exercises listeners stored in an event: how a method name, mode and argument become a bound
 * call, and when such calls are built, dropped and rebuilt. The helpers fill in the stored fields
 * directly, as loaded data would, and put the listeners in an event. Invoking the event builds the
 * calls from that data and runs them, and the target methods write to a shared log that the tests
 * compare. That log is cleared before each test, and within a test wherever several cases run in
 * turn.
 */
#include "Managed/EngineAPI/Events/CachedListenerCall.h"
#include "Managed/EngineAPI/Tests/EventTestFixtures.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

using namespace OrvexEngine::Events;
using EventFixtures::CallLog;
using EventFixtures::FloatEvent;
using EventFixtures::Target;

namespace
{
class PersistentListenerTest : public ManagedMathTest
{
protected:
    void SetUp() override { CallLog().clear(); }

    // Takes the mode as a plain number so that tests can store undefined ones such as 9. Call
    // state and arguments stay as New left them; a test that needs others sets them afterwards,
    // before invoking.
    static PersistentListener* Listener(OrvexEngine::Object* target, const char* method, int32_t mode)
    {
        PersistentListener* listener = PersistentListener::New();
        listener->m_Target = target;
        // Null stays null and does not become an empty string, because a missing name and an empty
        // name are tested as separate cases.
        listener->m_MethodName = method != nullptr ? System::String::FromUtf8(method) : nullptr;
        listener->m_Mode = static_cast<ListenerMode>(mode);
        return listener;
    }

    static FloatEvent* EventWith(std::initializer_list<PersistentListener*> listeners)
    {
        auto* event = xelcor::New<FloatEvent>();
        // The stored list is filled directly, which builds no calls yet; that happens at the first
        // invocation.
        for (PersistentListener* listener : listeners)
            event->m_PersistentCalls->m_Calls->Add(listener);
        return event;
    }

    // Names the class that declares the bound method, since that is the only way to tell
    // Target.SetLevel from Base.SetLevel. Nothing is invoked.
    static std::string BoundMethod(FloatEvent* event, PersistentListener* listener)
    {
        MethodInfo* method = event->FindMethod(listener);
        if (method == nullptr)
            return "none";
        return std::string(method->Method()->klass->name) + "." + method->Method()->name;
    }
};

TEST_F(PersistentListenerTest, EachModeBindsTheMethodTakingItsArgument)
{
    Target* target = Target::NewLive();
    FloatEvent* event = EventWith({});
    struct Case
    {
        const char* method;
        int32_t mode;
        const char* bound;
    };
    // The mode says which argument the method must take: 0 the event's own, 1 none, 2 an object, 3
    // an int, 4 a float, 5 a string, 6 a bool. Mode 9 is undefined and binds nothing, and Toggle
    // fails with mode 4 because it takes a bool, not a float.
    const Case cases[] = {
        {"SetVolume", 0, "Target.SetVolume"},  // the event's own float
        {"Ping", 1, "Target.Ping"},
        {"Pick", 2, "Target.Pick"},
        {"PickTarget", 2, "none"},             // OrvexEngine.Object is no Target
        // Target.SetLevel takes object: refused for an int although boxing would pass; the
        // private int method of the base class binds instead.
        {"SetLevel", 3, "Base.SetLevel"},
        {"SetVolume", 4, "Target.SetVolume"},
        {"Rename", 5, "Target.Rename"},
        {"Toggle", 6, "Target.Toggle"},
        {"Toggle", 9, "none"},
        {"Shared", 3, "none"},                 // static methods never bind
        {"Missing", 1, "none"},
        {"Toggle", 4, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundMethod(event, Listener(target, c.method, c.mode)), c.bound) << c.method << " mode " << c.mode;
}

TEST_F(PersistentListenerTest, OnlyOnListenersOfLiveTargetsWithAMethodNameAddCalls)
{
    Target* live = Target::NewLive();
    Target* gone = Target::NewLive();
    // The wrapper itself is still a non-null pointer after this, so its row checks for a destroyed
    // target and the nullptr row for a missing one.
    gone->Destroy();
    struct Case
    {
        OrvexEngine::Object* target;
        const char* method;
        int32_t callState;
        // Validity and calling are separate answers: a listener switched off with state 0 is still
        // valid but adds no call.
        bool valid;
        bool calls;
    };
    const Case cases[] = {
        {live, "Ping", 2, true, true},
        {live, "Ping", 1, true, true},
        {live, "Ping", 0, true, false},
        {gone, "Ping", 2, false, false},
        {nullptr, "Ping", 2, false, false},
        {live, "", 2, false, false},
        {live, nullptr, 2, false, false},
    };
    for (const Case& c : cases)
    {
        PersistentListener* listener = Listener(c.target, c.method, 1);
        listener->m_CallState = static_cast<ListenerCallState>(c.callState);
        EXPECT_EQ(listener->IsValid(), c.valid);
        // A new event for each case means its calls are built from this listener's state and
        // nothing is left from the case before.
        FloatEvent* event = EventWith({listener});
        CallLog().clear();
        event->InvokeWith(1.0f);
        EXPECT_EQ(CallLog().size(), c.calls ? 1u : 0u) << (c.method != nullptr ? c.method : "(null)") << " state " << c.callState;
    }
}

TEST_F(PersistentListenerTest, ModesPassTheStoredConstantOrTheEventsValue)
{
    Target* target = Target::NewLive();
    // The same method is stored twice on purpose: the event passes 2.0 and the constant is 0.5, so
    // the log shows which source each mode used.
    PersistentListener* asEvent = Listener(target, "SetVolume", 0);
    PersistentListener* asFloat = Listener(target, "SetVolume", 4);
    asFloat->m_Arguments->m_FloatArgument = 0.5f;
    PersistentListener* asString = Listener(target, "Rename", 5);
    asString->m_Arguments->m_StringArgument = System::String::FromUtf8("stored");
    PersistentListener* asBool = Listener(target, "Toggle", 6);
    asBool->m_Arguments->m_BoolArgument = true;
    PersistentListener* asInt = Listener(target, "SetLevel", 3);
    asInt->m_Arguments->m_IntArgument = 7;
    PersistentListener* asVoid = Listener(target, "Ping", 1);
    FloatEvent* event = EventWith({asEvent, asFloat, asString, asBool, asInt, asVoid});
    event->InvokeWith(2.0f);
    std::string id = std::to_string(target->m_InstanceID);
    // The log follows the order of the stored listeners. Each line carries its own constant except
    // the first, which carries the event's 2.0. The int goes to the private method of the base
    // class, as in the binding test.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{id + ".SetVolume 2.000000", id + ".SetVolume 0.500000", "Rename stored", "Toggle true",
                                                    "Base.SetLevel(int) 7", id + ".Ping"}));
}

TEST_F(PersistentListenerTest, ObjectArgumentsFollowTheirStoredTypeName)
{
    Target* target = Target::NewLive();
    Target* picked = Target::NewLive();
    // A live engine object that is no Target, used to see what happens when the stored argument
    // does not match the stored type. Its ID of 7 is what the log shows when it gets through.
    auto* unrelated = reinterpret_cast<OrvexEngine::Object*>(xelcor::NewObject(OrvexEngine::GameObject::Class()));
    unrelated->m_InstanceID = 7;
    unrelated->m_CachedPtr = unrelated;
    struct Case
    {
        const char* method;
        const char* typeName;
        OrvexEngine::Object* argument;
        std::string logged;  // empty: nothing binds
    };
    std::string pickedID = std::to_string(picked->m_InstanceID);
    // An argument that is not of the stored type is passed as null, so "Pick" still runs in the
    // second row. A name that cannot be resolved falls back to OrvexEngine.Object, which any
    // engine object fits. In the last row that fallback works against the listener: PickTarget
    // wants a Target, so nothing binds although the argument is one.
    const Case cases[] = {
        {"Pick", "", picked, "Pick " + pickedID},
        {"Pick", "EventFixtures.Target, EngineAPITests", unrelated, "Pick null"},
        {"Pick", "OrvexEngine.GameObject", unrelated, "Pick 7"},
        {"Pick", "No.Such.Type, Nowhere", unrelated, "Pick 7"},
        // A type that is no engine-object class reads as OrvexEngine.Object.
        {"Pick", "System.String", unrelated, "Pick 7"},
        {"PickTarget", "No.Such.Type", picked, ""},
    };
    for (const Case& c : cases)
    {
        PersistentListener* listener = Listener(target, c.method, 2);
        listener->m_Arguments->m_ObjectArgument = c.argument;
        listener->m_Arguments->m_ObjectArgumentAssemblyTypeName = System::String::FromUtf8(c.typeName);
        // Runs the load callback by hand after the fields are written, because it is what shortens
        // the stored type name.
        listener->m_Arguments->OnAfterDeserialize();
        CallLog().clear();
        EventWith({listener})->InvokeWith(0.0f);
        std::vector<std::string> expected;
        if (!c.logged.empty())
            expected.push_back(c.logged);
        EXPECT_EQ(CallLog(), expected) << c.method << " / " << c.typeName;
    }
    // With the full assembly name the callback cuts off version, culture and token, the remainder
    // finds Target, and PickTarget now binds, unlike in the last row above.
    PersistentListener* listener = Listener(target, "PickTarget", 2);
    listener->m_Arguments->m_ObjectArgument = picked;
    listener->m_Arguments->m_ObjectArgumentAssemblyTypeName =
        System::String::FromUtf8("EventFixtures.Target, EngineAPITests, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
    listener->m_Arguments->OnAfterDeserialize();
    EXPECT_EQ(System::String::ToUtf8(listener->m_Arguments->m_ObjectArgumentAssemblyTypeName), "EventFixtures.Target, EngineAPITests");
    EventWith({listener})->InvokeWith(0.0f);
    EXPECT_EQ(CallLog(), std::vector<std::string>{"PickTarget " + pickedID});
}

// The program holds the call type for Target (its record is described), so an object call for a
// stored Target is made of that type through its constructor; its binding error reaches the
// invoker as itself.
TEST_F(PersistentListenerTest, AnObjectCallIsMadeOfTheCallTypeOfTheStoredClassWhenTheProgramHoldsIt)
{
    // Fetched before any event is invoked, and kept because the class of the built call is
    // compared with it below.
    XelcorClass* targetCall = CachedListenerCall<Target*>::Class();
    OrvexEngine::GameObject::Class();  // stored type names find described classes only
    Target* target = Target::NewLive();
    Target* picked = Target::NewLive();
    std::string pickedID = std::to_string(picked->m_InstanceID);
    struct Case
    {
        const char* method;
        const char* typeName;
        XelcorClass* callClass;
        std::string logged;
    };
    // The last row stores GameObject as the type but a Target as the argument. The call is of the
    // kind made for OrvexEngine.Object, yet the argument is still checked against GameObject and
    // so arrives as null.
    const Case cases[] = {
        {"PickTarget", "EventFixtures.Target, EngineAPITests", targetCall, "PickTarget " + pickedID},
        // A method taking a base of the stored class fits the action of the stored class.
        {"Pick", "EventFixtures.Target, EngineAPITests", targetCall, "Pick " + pickedID},
        {"Pick", "OrvexEngine.GameObject", CachedListenerCall<OrvexEngine::Object*>::Class(), "Pick null"},
    };
    for (const Case& c : cases)
    {
        PersistentListener* listener = Listener(target, c.method, 2);
        listener->m_Arguments->m_ObjectArgument = picked;
        listener->m_Arguments->m_ObjectArgumentAssemblyTypeName = System::String::FromUtf8(c.typeName);
        FloatEvent* event = EventWith({listener});
        CallLog().clear();
        event->InvokeWith(0.0f);
        // Calls exist only after the invocation has built them. The count is asserted first
        // because get_Item(0) needs an element.
        ASSERT_EQ(event->m_Calls->m_PersistentCalls->get_Count(), 1) << c.method << " / " << c.typeName;
        EXPECT_EQ(event->m_Calls->m_PersistentCalls->get_Item(0)->klass, c.callClass) << c.method << " / " << c.typeName;
        EXPECT_EQ(CallLog(), std::vector<std::string>{c.logged}) << c.method << " / " << c.typeName;
    }
    // No object argument is stored, since the error arises while the call is being made and no
    // argument is ever passed.
    PersistentListener* weigh = Listener(target, "Weigh", 2);
    weigh->m_Arguments->m_ObjectArgumentAssemblyTypeName = System::String::FromUtf8("EventFixtures.Target, EngineAPITests");
    FloatEvent* event = EventWith({weigh});
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { event->InvokeWith(0.0f); })), "ArgumentException");
}

TEST_F(PersistentListenerTest, TrimTypeNameCutsAtTheEarliestMarker)
{
    struct Case
    {
        const char* stored;
        const char* kept;
    };
    // The second row has the markers in another order: cutting only at the version would leave
    // "A.B, Asm, Culture=neutral". Names without a marker, the empty one included, stay as they
    // are.
    const Case cases[] = {
        {"A.B, Asm, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null", "A.B, Asm"},
        {"A.B, Asm, Culture=neutral, Version=1.0.0.0", "A.B, Asm"},
        {"A.B, Asm, PublicKeyToken=abc", "A.B, Asm"},
        {"A.B", "A.B"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        ListenerArguments* arguments = ListenerArguments::New();
        arguments->m_ObjectArgumentAssemblyTypeName = System::String::FromUtf8(c.stored);
        arguments->TrimTypeName();
        EXPECT_EQ(System::String::ToUtf8(arguments->m_ObjectArgumentAssemblyTypeName), c.kept);
    }
}

TEST_F(PersistentListenerTest, LoadingDropsBuiltCallsAndTheNextInvocationRebinds)
{
    Target* a = Target::NewLive();
    Target* b = Target::NewLive();
    PersistentListener* first = Listener(a, "Ping", 1);
    FloatEvent* event = EventWith({first});
    // A runtime listener beside the stored one, to show that loading affects only calls built from
    // stored data.
    event->AddCall(MethodListenerCall<>::New(b, MethodInfo::For(xelcor::FindMethodInClass(Target::Class(), "Ping", 0))));
    // Builds the stored call for the first listener and then runs it followed by the runtime one,
    // which gives the first two log entries. Without this step there would be no built call for
    // the load to drop.
    event->InvokeWith(1.0f);
    // What a load writes: new stored listeners, then the callback.
    event->m_PersistentCalls->m_Calls->set_Item(0, Listener(b, "Toggle", 6));
    // A wrong name is planted to see that the callback writes the event's own type name over it.
    event->m_TypeName = System::String::FromUtf8("Stale.Name");
    event->OnAfterDeserialize();
    // The list is empty straight after the callback; the new listener is bound only by the next
    // invocation.
    EXPECT_EQ(event->m_Calls->m_PersistentCalls->get_Count(), 0);
    event->InvokeWith(1.0f);
    std::string pa = std::to_string(a->m_InstanceID) + ".Ping";
    std::string pb = std::to_string(b->m_InstanceID) + ".Ping";
    // The first invocation logs a's Ping and b's Ping. After the load the stored listener is
    // Toggle, with its bool argument never set and so false, and b's runtime Ping follows again,
    // having survived the load.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{pa, pb, "Toggle false", pb}));
    EXPECT_EQ(System::String::ToUtf8(event->m_TypeName),
              "EventFixtures.FloatEvent, EngineAPITests, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
}

// A build that fails part-way is redone from nothing: no listener runs twice afterwards.
TEST_F(PersistentListenerTest, AFailedBuildNeverMakesCallsRunTwice)
{
    Target* target = Target::NewLive();
    PersistentListener* good = Listener(target, "Ping", 1);
    PersistentListener* bad = Listener(target, "Measure", 0);  // returns a value: binding raises
    // The good listener comes first so that it is already bound when the bad one raises. If that
    // partial result were kept, the next build would add Ping a second time.
    FloatEvent* event = EventWith({good, bad});
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { event->InvokeWith(1.0f); })), "ArgumentException");
    // All calls are built before any runs, so the good listener has not run either.
    EXPECT_TRUE(CallLog().empty());
    // Taking out the bad listener lets the next build succeed; a single Ping in the log then shows
    // that nothing from the failed one remained.
    event->m_PersistentCalls->m_Calls->RemoveAt(1);
    event->InvokeWith(1.0f);
    EXPECT_EQ(CallLog(), std::vector<std::string>{std::to_string(target->m_InstanceID) + ".Ping"});
}

TEST_F(PersistentListenerTest, TypedEventsPassTheirArgumentsAndRemoveOnlyRuntimeListeners)
{
    Target* target = Target::NewLive();
    auto* pair = xelcor::New<EventFixtures::PairEvent>();
    PersistentListener* listener = Listener(target, "Second", 0);
    pair->m_PersistentCalls->m_Calls->Add(listener);
    // The array holds one element for each of the event's two parameters, in order. "Second xy"
    // shows that both arrived and were not swapped.
    auto* args = ArgumentArray::New(2);
    args->Data()[0] = System::String::FromUtf8("x");
    args->Data()[1] = System::String::FromUtf8("y");
    pair->Invoke(args);
    EXPECT_EQ(CallLog(), std::vector<std::string>{"Second xy"});

    CallLog().clear();
    FloatEvent* event = EventWith({Listener(target, "SetVolume", 0)});
    // The action has the same target and method as the stored listener, so a removal that also
    // searched stored listeners would take that one too.
    auto* action = EventAction<float>::Create<&Target::SetVolume>(target);
    event->AddListener(action);
    event->RemoveListener(action);
    event->InvokeWith(3.0f);
    // One entry settles both questions: none would mean the stored listener was removed, two that
    // the runtime one was not.
    EXPECT_EQ(CallLog(), std::vector<std::string>{std::to_string(target->m_InstanceID) + ".SetVolume 3.000000"});
    // The cast gives the null a type so that the overload taking an action is chosen.
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { event->RemoveListener(static_cast<EventAction<float>*>(nullptr)); })),
              "NullReferenceException");
}
}
