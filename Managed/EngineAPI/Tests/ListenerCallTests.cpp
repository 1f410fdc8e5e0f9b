/*
 * Runs listener calls alone, in a ListenerCallList and inside a FloatEvent, and checks what ran,
 * in which order, and which exceptions came out. The Target methods append lines to the shared
 * CallLog, so many expectations are an exact list of lines. MethodListenerCall takes its arguments
 * from the array passed to the invocation, while CachedListenerCall uses a value stored when it
 * was made. Some tests change or invoke an event from within its own listeners, where the order of
 * steps and the shared argument array decide the result.
 */
#include "Managed/EngineAPI/Events/CachedListenerCall.h"
#include "Managed/EngineAPI/Tests/EventTestFixtures.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

using namespace OrvexEngine::Events;
using EventFixtures::CallLog;
using EventFixtures::Target;

namespace
{
MethodInfo* MethodOf(const char* name, int32_t parameterCount)
{
    return MethodInfo::For(xelcor::FindMethodInClass(Target::Class(), name, parameterCount));
}

// An empty list gives an array of length zero, which a bool call treats differently from a null
// array: the first raises ArgumentException, the second NullReferenceException.
ArgumentArray* Arguments(std::initializer_list<System::Object*> values)
{
    auto* array = ArgumentArray::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (System::Object* value : values)
        array->Data()[i++] = value;
    return array;
}

class ListenerCallTest : public ManagedMathTest
{
protected:
    void SetUp() override { CallLog().clear(); }
};

TEST_F(ListenerCallTest, WrongArgumentsAreRefusedBeforeAnythingRuns)
{
    Target* target = Target::NewLive();
    auto* call = MethodListenerCall<bool>::New(target, MethodOf("Toggle", 1));
    struct Case
    {
        ArgumentArray* args;
        const char* exception;
    };
    const Case cases[] = {
        {Arguments({System::Boxed(int32_t{1})}), "ArgumentException"},
        {Arguments({System::Boxed(true), System::Boxed(true)}), "ArgumentException"},
        {Arguments({}), "ArgumentException"},
        // The type check passes a null element; only the conversion for the bool then fails.
        {Arguments({nullptr}), "NullReferenceException"},
        {nullptr, "NullReferenceException"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { call->Invoke(c.args); })), c.exception);
    // No refused invocation may reach Toggle; the valid call that follows shows that the same
    // object still works after the failures.
    EXPECT_TRUE(CallLog().empty());

    call->Invoke(Arguments({System::Boxed(true)}));
    EXPECT_EQ(CallLog(), std::vector<std::string>{"Toggle true"});
}

TEST_F(ListenerCallTest, TheWrongTypeMessageNamesBothTypes)
{
    auto* call = MethodListenerCall<bool>::New(Target::NewLive(), MethodOf("Toggle", 1));
    XelcorObject* raised = ManagedExceptionOf([&] { call->Invoke(Arguments({System::Boxed(int32_t{1})})); });
    EXPECT_NE(ExceptionMessage(raised).find("System.Int32"), std::string::npos);
    EXPECT_NE(ExceptionMessage(raised).find("System.Boolean"), std::string::npos);
}

TEST_F(ListenerCallTest, ACachedCallPassesItsStoredValueWhateverTheEventPasses)
{
    Target* target = Target::NewLive();
    auto* call = CachedListenerCall<float>::New(target, MethodOf("SetVolume", 1), 0.5f);
    // A different float, a null array and an array of the wrong length and types end in the stored
    // 0.5 alike, so this kind of call does not depend on the array.
    call->InvokeVirtual(Arguments({System::Boxed(9.0f)}));
    call->InvokeVirtual(nullptr);
    call->InvokeVirtual(Arguments({System::String::FromUtf8("x"), nullptr}));
    std::string expected = std::to_string(target->m_InstanceID) + ".SetVolume 0.500000";
    EXPECT_EQ(CallLog(), (std::vector<std::string>{expected, expected, expected}));
}

TEST_F(ListenerCallTest, ADestroyedTargetIsSkippedAndAStaticFunctionAlwaysRuns)
{
    Target* gone = Target::NewLive();
    Target* live = Target::NewLive();
    gone->Destroy();
    ListenerCallList* list = ListenerCallList::New();
    list->AddListener(MethodListenerCall<>::New(gone, MethodOf("Ping", 0)));
    list->AddListener(MethodListenerCall<int32_t>::New(EventAction<int32_t>::Create<&Target::Shared>()));
    list->AddListener(MethodListenerCall<>::New(live, MethodOf("Ping", 0)));
    // The single argument matters only to the int32 call; the calls to Ping take no parameters and
    // accept the array as it is.
    list->Invoke(Arguments({System::Boxed(int32_t{4})}));
    std::string ping = std::to_string(live->m_InstanceID) + ".Ping";
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Shared 4", ping}));
    // An error of one call ends the invocation: the calls after it do not run.
    CallLog().clear();
    // With an empty array the first call is skipped because its target is gone, the second refuses
    // the missing argument, and Ping on the live target is not reached, hence the empty log.
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { list->Invoke(Arguments({})); })), "ArgumentException");
    EXPECT_TRUE(CallLog().empty());
}

// The calls keep what they learned about their target at the first invocation; liveness must
// still be asked at every invocation.
TEST_F(ListenerCallTest, ATargetDestroyedBetweenInvocationsIsSkippedFromThenOn)
{
    Target* target = Target::NewLive();
    ListenerCallList* list = ListenerCallList::New();
    list->AddPersistentCall(CachedListenerCall<float>::New(target, MethodOf("SetVolume", 1), 0.5f));
    list->AddListener(MethodListenerCall<>::New(target, MethodOf("Ping", 0)));
    list->AddListener(MethodListenerCall<float>::New(target, MethodOf("SetVolume", 1)));
    list->Invoke(Arguments({System::Boxed(2.0f)}));
    EXPECT_EQ(CallLog().size(), 3u);

    target->Destroy();
    CallLog().clear();
    list->Invoke(Arguments({System::Boxed(2.0f)}));
    EXPECT_TRUE(CallLog().empty());
    // The argument checks still come before the target test.
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { list->Invoke(Arguments({System::Boxed(true)})); })), "ArgumentException");
}

TEST_F(ListenerCallTest, PersistentCallsRunBeforeRuntimeCallsEachInTheOrderAdded)
{
    Target* a = Target::NewLive();
    Target* b = Target::NewLive();
    ListenerCallList* list = ListenerCallList::New();
    // Runtime and persistent calls are added in turn, b before a for the runtime ones and a before
    // b for the persistent ones, so plain insertion order would log b, a, a, b instead of the
    // expected a, b, b, a.
    list->AddListener(MethodListenerCall<>::New(b, MethodOf("Ping", 0)));
    list->AddPersistentCall(MethodListenerCall<>::New(a, MethodOf("Ping", 0)));
    list->AddListener(MethodListenerCall<>::New(a, MethodOf("Ping", 0)));
    list->AddPersistentCall(MethodListenerCall<>::New(b, MethodOf("Ping", 0)));
    list->Invoke(nullptr);
    std::string pa = std::to_string(a->m_InstanceID) + ".Ping";
    std::string pb = std::to_string(b->m_InstanceID) + ".Ping";
    EXPECT_EQ(CallLog(), (std::vector<std::string>{pa, pb, pb, pa}));
}

TEST_F(ListenerCallTest, RemovingTakesEveryMatchingRuntimeCallAndNoPersistentOne)
{
    Target* a = Target::NewLive();
    ListenerCallList* list = ListenerCallList::New();
    MethodInfo* ping = MethodOf("Ping", 0);
    list->AddPersistentCall(MethodListenerCall<>::New(a, ping));
    list->AddListener(MethodListenerCall<>::New(a, ping));
    list->AddListener(MethodListenerCall<>::New(a, ping));
    // Target and method must both match: this removal has the right target but another method, the
    // next the right method but another target, and neither takes anything away.
    list->RemoveListener(a, MethodOf("Toggle", 1));
    list->RemoveListener(Target::NewLive(), ping);
    EXPECT_EQ(list->m_RuntimeCalls->get_Count(), 2);
    list->RemoveListener(a, ping);
    EXPECT_EQ(list->m_RuntimeCalls->get_Count(), 0);
    EXPECT_EQ(list->m_PersistentCalls->get_Count(), 1);
}

TEST_F(ListenerCallTest, AListenerRemovingItselfLeavesTheRunningPassUnchanged)
{
    Target* a = Target::NewLive();
    auto* event = xelcor::New<EventFixtures::FloatEvent>();
    // The global outlives the test, so it is put back to nullptr at the end.
    EventFixtures::g_RunningEvent = event;
    event->AddCall(MethodListenerCall<>::New(a, MethodOf("RemoveSelf", 0)));
    event->AddCall(MethodListenerCall<>::New(a, MethodOf("Ping", 0)));
    // During the first pass RemoveSelf takes its call off the event, yet Ping after it is neither
    // skipped nor run twice; the second pass logs Ping alone.
    event->InvokeWith(1.0f);
    event->InvokeWith(2.0f);
    std::string ping = std::to_string(a->m_InstanceID) + ".Ping";
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"RemoveSelf", ping, ping}));
    EventFixtures::g_RunningEvent = nullptr;
}

// The event's one argument array is shared by nested invocations: the listeners of the outer pass
// that run after the nested one see its value, and the next invocation sees its own.
TEST_F(ListenerCallTest, ANestedInvocationHandsItsValueToTheRestOfTheOuterPass)
{
    Target* a = Target::NewLive();
    auto* event = xelcor::New<EventFixtures::FloatEvent>();
    EventFixtures::g_RunningEvent = event;
    event->AddCall(MethodListenerCall<float>::New(a, MethodOf("Reinvoke", 1)));
    event->AddCall(MethodListenerCall<float>::New(a, MethodOf("SetVolume", 1)));
    // Reinvoke logs 1 and starts a nested pass with 2, which logs Reinvoke and SetVolume with 2.
    // Back in the outer pass SetVolume reads the same array and logs 2 again, not 1. The 3 starts
    // no nested pass and so stays as it is.
    event->InvokeWith(1.0f);
    event->InvokeWith(3.0f);
    std::string volume = std::to_string(a->m_InstanceID) + ".SetVolume ";
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Reinvoke 1.000000", "Reinvoke 2.000000", volume + "2.000000", volume + "2.000000",
                                                    "Reinvoke 3.000000", volume + "3.000000"}));
    EventFixtures::g_RunningEvent = nullptr;
}

// A listener added during a pass waits for the next invocation, unless a nested invocation
// rebuilt the executing list: the outer pass then goes on by index over the rebuilt list.
TEST_F(ListenerCallTest, AListenerAddedDuringAPassRunsInItOnlyAfterANestedRebuild)
{
    Target* a = Target::NewLive();
    std::string volume = std::to_string(a->m_InstanceID) + ".SetVolume ";
    std::string ping = std::to_string(a->m_InstanceID) + ".Ping";

    auto* event = xelcor::New<EventFixtures::FloatEvent>();
    EventFixtures::g_RunningEvent = event;
    event->AddCall(MethodListenerCall<float>::New(a, MethodOf("Grow", 1)));
    // Grow adds a SetVolume call during this pass, which does not run until the next one, with 4.
    event->InvokeWith(3.0f);
    event->InvokeWith(4.0f);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Grow 3.000000", "Grow 4.000000", volume + "4.000000"}));

    CallLog().clear();
    event = xelcor::New<EventFixtures::FloatEvent>();
    EventFixtures::g_RunningEvent = event;
    event->AddCall(MethodListenerCall<float>::New(a, MethodOf("Grow", 1)));
    event->AddCall(MethodListenerCall<>::New(a, MethodOf("Ping", 0)));
    // Grow with 1 adds the SetVolume call and starts a nested pass with 2, which rebuilds the list
    // as Grow, Ping, SetVolume. The outer pass then resumes at index 1 and runs Ping and the added
    // call, which sees the 2 left in the shared array.
    event->InvokeWith(1.0f);
    EXPECT_EQ(CallLog(),
              (std::vector<std::string>{"Grow 1.000000", "Grow 2.000000", ping, volume + "2.000000", ping, volume + "2.000000"}));
    EventFixtures::g_RunningEvent = nullptr;
}

// An event's own invocation runs the kinds of call it makes itself without dispatch; every kind
// of call and of action keeps its behaviour there.
TEST_F(ListenerCallTest, EveryKindOfCallKeepsItsBehaviourInTheEventsOwnInvocation)
{
    Target* a = Target::NewLive();
    Target* b = Target::NewLive();
    Target* gone = Target::NewLive();
    gone->Destroy();
    auto* event = xelcor::New<EventFixtures::FloatEvent>();
    // Built from no stored listeners first, so that the calls added here stay.
    event->RefreshPersistentCalls();
    event->m_Calls->AddPersistentCall(CachedListenerCall<float>::New(a, MethodOf("SetVolume", 1), 0.5f));
    event->m_Calls->AddPersistentCall(CachedListenerCall<bool>::New(a, MethodOf("Toggle", 1), true));
    event->m_Calls->AddPersistentCall(CachedListenerCall<float>::New(gone, MethodOf("SetVolume", 1), 0.25f));
    event->AddCall(MethodListenerCall<>::New(b, MethodOf("Ping", 0)));
    event->AddListener(EventAction<float>::Create<&Target::Announce>());
    event->AddListener(EventAction<float>::Create<&Target::SetVolume>(gone));
    auto* both = static_cast<EventAction<float>*>(
        System::Delegate::Combine(EventAction<float>::Create<&Target::SetVolume>(b), EventAction<float>::Create<&Target::SetVolume>(a)));
    event->AddListener(both);
    auto* last = MethodListenerCall<float>::New(EventAction<float>::Create<&Target::SetVolume>(b));
    event->AddCall(last);

    std::string va = std::to_string(a->m_InstanceID) + ".SetVolume ";
    std::string vb = std::to_string(b->m_InstanceID) + ".SetVolume ";
    std::string pb = std::to_string(b->m_InstanceID) + ".Ping";
    // The persistent calls log 0.5 and true whatever the event passes; calls and actions on the
    // destroyed target leave no line, and the rest follow in the order added, the combined action
    // running b before a.
    event->InvokeWith(2.0f);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{va + "0.500000", "Toggle true", pb, "Announce 2.000000", vb + "2.000000",
                                                    va + "2.000000", vb + "2.000000"}));

    // A target destroyed since, and a call given another action, as a reflection write would. A
    // combined action is tested by its last target only.
    CallLog().clear();
    b->Destroy();
    // The call has already run once with b, so anything it remembered about that target has to
    // give way to the new action.
    last->m_Delegate = EventAction<float>::Create<&Target::SetVolume>(a);
    // The last target of the combined action, a, is alive, so the part for b runs as well although
    // b is destroyed. Ping on b is a call of its own and is skipped.
    event->InvokeWith(3.0f);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{va + "0.500000", "Toggle true", "Announce 3.000000", vb + "3.000000", va + "3.000000",
                                                    va + "3.000000"}));
}

TEST_F(ListenerCallTest, BindingAMethodThatDoesNotFitTheActionRaises)
{
    Target* a = Target::NewLive();
    struct Case
    {
        const char* name;
        int32_t parameterCount;
    };
    // Each name is looked up with one parameter, so the parameter count is not what makes the
    // binding fail; Toggle, for instance, takes a bool where the action passes a float. The error
    // comes when the call is made, not at its first invocation.
    for (const Case& c : {Case{"Measure", 1}, Case{"Toggle", 1}, Case{"Rename", 1}})
        EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { MethodListenerCall<float>::New(a, MethodOf(c.name, c.parameterCount)); })),
                  "ArgumentException")
            << c.name;
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { MethodListenerCall<>::New(nullptr, MethodOf("Ping", 0)); })),
              "ArgumentNullException");
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { MethodListenerCall<>::New(a, static_cast<MethodInfo*>(nullptr)); })),
              "ArgumentNullException");
}
}
