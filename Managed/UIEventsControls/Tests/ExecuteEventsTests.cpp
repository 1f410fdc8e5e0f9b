// Delivery of events to handler components: which components receive them, the nearest handler
// up the hierarchy, the checks of the event data, and the event trigger's entries.

#include <gtest/gtest.h>

#include "Managed/UIEventsControls/Execution/EventTrigger.h"
#include "Managed/UIEventsControls/Execution/ExecuteEvents.h"
#include "Managed/UIEventsControls/Tests/UIEventTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Events = std::vector<std::string>;
using OrvexEngine::EventSystems::BaseEventData;
using OrvexEngine::EventSystems::EventTrigger;
using OrvexEngine::EventSystems::EventTriggerType;
using OrvexEngine::EventSystems::ExecuteEvents;
using OrvexEngine::EventSystems::IPointerClickHandler;
using OrvexEngine::EventSystems::PointerEventData;
using UIEventFixtures::FailingClick;
using UIEventFixtures::PressRecorder;
using UIEventFixtures::TriggerListener;

// What a call threw: the class name without its namespace, and the message. Both stay empty when
// nothing was thrown.
struct Raised
{
    std::string className;
    std::string message;
};

// Runs the call and turns a managed exception into plain strings a test can compare. A call that
// returns normally gives an empty Raised, so a test expecting a class name fails when nothing is
// raised. Other C++ exceptions are not caught here and go on to the test framework.
Raised RaisedBy(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const xelcor::ManagedException& raised)
    {
        // The C++ exception only carries the managed object, which has to be viewed as
        // System::Exception before its class and message can be read.
        auto* exception = reinterpret_cast<System::Exception*>(raised.Exception());
        return {exception->klass->name, System::String::ToUtf8(exception->get_Message())};
    }
    return {};
}

class ExecuteEventsTest : public UIEventTest
{
protected:
    void SetUp() override
    {
        UIEventTest::SetUp();
        MakeEventSystem();
        // The event data is built from the event system, so MakeEventSystem() has to run first.
        m_Pointer = PointerEventData::New(m_EventSystem);
    }
    // Hands the click straight to Execute, with no raycaster, input module or frame in between.
    // The result says whether the object had a handler to call, not whether that handler
    // succeeded.
    bool Click(GameObject& target) { return ExecuteEvents::Execute(ManagedObject(target), m_Pointer, ExecuteEvents::get_pointerClickHandler()); }

    PointerEventData* m_Pointer = nullptr;
};

TEST_F(ExecuteEventsTest, OnlyActiveObjectsAndEnabledBehavioursReceiveEvents)
{
    GameObject& hidden = MakeTarget("Hidden");
    Add<PressRecorder>(hidden);
    hidden.SetActive(false);
    EXPECT_FALSE(Click(hidden));

    GameObject& host = MakeTarget("Host");
    auto* disabled = Add<PressRecorder>(host);
    disabled->set_enabled(false);
    EXPECT_FALSE(Click(host));
    // The second recorder sits beside the disabled one on the same object. Execute now answers
    // true, and the single "Host.click" shows that the disabled recorder was still passed over.
    Add<PressRecorder>(host);
    EXPECT_TRUE(Click(host));
    EXPECT_EQ(TakeEvents(), (Events{"Host.click"}));
}

TEST_F(ExecuteEventsTest, AHandlerThatRaisesIsLoggedAndTheNextStillRuns)
{
    GameObject& host = MakeTarget("Host");
    // The failing handler is added first, so its exception comes before the recorder's turn; the
    // other way round the test could not show that delivery goes on.
    Add<FailingClick>(host);
    Add<PressRecorder>(host);
    LogCapture logs;
    EXPECT_TRUE(Click(host));
    EXPECT_EQ(TakeEvents(), (Events{"Host.click raises", "Host.click"}));
    EXPECT_TRUE(logs.ContainsSubstring("the click handler failed"));
}

TEST_F(ExecuteEventsTest, TheHierarchyDeliversToTheNearestHandlerOnly)
{
    GameObject& grandparent = MakeTarget("Grandparent");
    GameObject& parent = MakeTarget("Parent", &grandparent);
    GameObject& leaf = MakeTarget("Leaf", &parent);
    Add<PressRecorder>(grandparent);
    Add<PressRecorder>(parent);
    // The leaf has no click handler, so the search climbs to the parent, delivers there and
    // returns that object. The grandparent handles clicks too but gets nothing, as the climb ends
    // at the first handler.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(ManagedObject(leaf), m_Pointer, ExecuteEvents::get_pointerClickHandler()),
              ManagedObject(parent));
    EXPECT_EQ(TakeEvents(), (Events{"Parent.click"}));
    // The search begins with the given object itself: a parent that handles clicks is its own
    // nearest handler.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(ManagedObject(parent)), ManagedObject(parent));
    // A null starting object gives null and delivers nothing, without raising.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(nullptr, m_Pointer, ExecuteEvents::get_pointerClickHandler()),
              nullptr);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(ExecuteEventsTest, PointerEventsRefusePlainEventDataNamingBothTypes)
{
    GameObject& host = MakeTarget("Host");
    Add<PressRecorder>(host);
    LogCapture logs;
    // Execute still answers true, because a handler was found. The refusal happens while that
    // handler is being called: it is logged like any handler's exception, and the recorder never
    // sees the event.
    EXPECT_TRUE(ExecuteEvents::Execute(ManagedObject(host), BaseEventData::New(m_EventSystem), ExecuteEvents::get_pointerClickHandler()));
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(logs.ContainsSubstring("OrvexEngine.EventSystems.BaseEventData"));
    EXPECT_TRUE(logs.ContainsSubstring("OrvexEngine.EventSystems.PointerEventData"));

    // Called directly, outside Execute, the check's exception reaches the caller instead of the
    // log. Null data is refused with another exception than data of the wrong type.
    const Raised raised = RaisedBy([] { ExecuteEvents::ValidateEventData<PointerEventData>(nullptr); });
    EXPECT_EQ(raised.className, "NullReferenceException");
}

TEST_F(ExecuteEventsTest, CollectingHandlersIntoNoListRaisesArgumentException)
{
    GameObject& host = MakeTarget("Host");
    // There is no list to put the handlers in, so the call raises, and the message has to name the
    // missing parameter.
    const Raised raised = RaisedBy([&] { ExecuteEvents::GetEventList<IPointerClickHandler>(ManagedObject(host), nullptr); });
    EXPECT_EQ(raised.className, "ArgumentException");
    EXPECT_NE(raised.message.find("results"), std::string::npos);
}

TEST_F(ExecuteEventsTest, ATriggerRunsEveryEntryOfTheEventInListOrder)
{
    GameObject& host = MakeTarget("Host");
    auto* trigger = Add<EventTrigger>(host);
    auto* listener = Add<TriggerListener>(host);
    using Action = OrvexEngine::Events::EventAction<BaseEventData*>;
    // Makes an entry, checks its default event before overwriting it, attaches the action and
    // appends the entry to the trigger's list. The order of the addEntry calls is therefore the
    // list order.
    auto addEntry = [&](EventTriggerType type, Action* action) {
        auto* entry = xelcor::New<EventTrigger::Entry>();
        EXPECT_EQ(entry->eventID, EventTriggerType::PointerClick) << "a new entry answers clicks";
        entry->eventID = type;
        entry->callback->AddListener(action);
        trigger->get_triggers()->Add(entry);
    };
    addEntry(EventTriggerType::PointerClick, Action::Create<&TriggerListener::First>(listener));
    // This entry lies between the two click entries and calls First as well. If a click ran it by
    // mistake, "Host.first" would be recorded twice.
    addEntry(EventTriggerType::PointerDown, Action::Create<&TriggerListener::First>(listener));
    addEntry(EventTriggerType::PointerClick, Action::Create<&TriggerListener::Second>(listener));

    EXPECT_TRUE(Click(host));
    EXPECT_EQ(TakeEvents(), (Events{"Host.first", "Host.second"}));
}

TEST_F(ExecuteEventsTest, ATriggerWithoutEntriesMakesAnEmptyListAndDoesNothing)
{
    GameObject& host = MakeTarget("Host");
    auto* trigger = Add<EventTrigger>(host);
    // The field is read directly, since asking get_triggers() at this point could itself create
    // the list.
    EXPECT_EQ(trigger->m_Delegates, nullptr);
    // The trigger component handles clicks whatever its entries are, so Execute counts it as a
    // receiver even when it has nothing to run.
    EXPECT_TRUE(Click(host));
    ASSERT_NE(trigger->m_Delegates, nullptr);
    EXPECT_EQ(trigger->get_triggers()->get_Count(), 0);
    EXPECT_TRUE(TakeEvents().empty());
}
}
