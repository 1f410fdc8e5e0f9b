// The managed immediate-mode GUI classes scripts use, over the engine's GUI state and event
// records: the input event (its classification, equality, hash, debugging text and the master
// event), the scratch contents, a skin's settings and the GUI utility.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/IMGUI/GUIContent.h"
#include "Managed/EngineAPI/IMGUI/GUISettings.h"
#include "Managed/EngineAPI/IMGUI/GUIUtility.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/SceneGraph/Screen/GUIEventManager.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace
{
using OrvexEngine::Event;
using OrvexEngine::EventType;
using OrvexEngine::GUIContent;
using OrvexEngine::GUISettings;
using OrvexEngine::GUIUtility;

// A null reference becomes "<null>", so an expectation can tell it from an empty string, which
// comes back as "".
std::string GUIText(System::String* text) { return text == nullptr ? "<null>" : System::String::ToUtf8(text); }

// Runs each test with a clip stack begun for GUI state 0 and owns the managed events the test
// makes. Each event is held by a collector handle in m_Events, and TearDown releases both its
// native record and the handle.
class IMGUIScriptTest : public BindingTest
{
protected:
    // Pointer events are told apart only inside a GUI pass, where the clip stack knows where the
    // pointer is.
    void SetUp() override { BeginClipsWithPointerAt(0, 0); }
    void BeginClipsWithPointerAt(float x, float y)
    {
        // The pass event is a member, so it is still alive if the clip state refers to it after
        // this call.
        m_PassEvent.mousePosition = Vector2f(x, y);
        GetGUIState(0).clipState.BeginOnGUI(m_PassEvent);
    }
    void TearDown() override
    {
        // The states go before the events, because a state can borrow a master event's record and
        // must not outlive it.
        DestroyGUIStates();
        for (uint32_t handle : m_Events)
        {
            // Finalize comes before the handle is freed: until then the handle keeps the object
            // reachable, and afterwards a collection could take it.
            reinterpret_cast<Event*>(xelcor::HandleTarget(handle))->Finalize();
            xelcor::FreeHandle(handle);
        }
        m_Events.clear();
        // An event left in the queue would otherwise be popped by a later test.
        GetGUIEventManager().Clear();
        BindingTest::TearDown();
    }

    // A managed event over a record set up by the caller, released when the test ends.
    Event* NewEvent(int32_t type, float x = 0, float y = 0, int32_t modifiers = 0)
    {
        // Kept before anything else is done with it, so the event already has a handle when its
        // record is filled.
        Event* event = Keep(xelcor::New<Event>());
        InputEvent& record = Record(event);
        record.type = type;
        record.mousePosition = Vector2f(x, y);
        record.modifiers = modifiers;
        return event;
    }
    Event* NewKeyEvent(uint16_t keyCode, int32_t modifiers = 0, uint16_t character = 0)
    {
        // Key events are placed at (0, 0); the key code and character are written into the record
        // afterwards, as NewEvent takes neither.
        Event* event = NewEvent(InputEvent::kKeyDown, 0, 0, modifiers);
        Record(event).keyCode = keyCode;
        Record(event).character = character;
        return event;
    }
    // Held through a collector handle, so that no collection takes it before the test releases
    // its record.
    Event* Keep(Event* event)
    {
        m_Events.push_back(xelcor::NewHandle(event));
        return event;
    }
    // Returns the record itself and not a copy, so writing through it changes what the event's
    // getters read. Valid until the event is finalized.
    static InputEvent& Record(Event* event) { return *static_cast<InputEvent*>(event->nativeEvent); }

    InputEvent m_PassEvent{0};
    std::vector<uint32_t> m_Events;
};

TEST_F(IMGUIScriptTest, AFreshEventReadsAnEmptyIgnoredRecord)
{
    Event* event = Keep(xelcor::New<Event>());
    EXPECT_EQ(event->get_rawType(), EventType::Ignore);
    EXPECT_EQ(event->get_keyCode(), 0);
    EXPECT_EQ(event->get_character(), 0);
    EXPECT_EQ(GUIText(event->get_commandName()), "");
    EXPECT_FALSE(event->get_isKey());
    EXPECT_FALSE(event->get_isMouse());
}

TEST_F(IMGUIScriptTest, AMouseDownOutsideTheClipIsIgnoredWhileItsRawTypeStays)
{
    // Begins the clips again with the pointer at (50, 50), replacing the (0, 0) from SetUp.
    BeginClipsWithPointerAt(50, 50);
    Event* event = NewEvent(InputEvent::kMouseDown, 50, 50);
    GUIClipState& clips = GetGUIState(0).clipState;
    Vector2f scroll(0, 0);
    // The clip reaches from 0 to 10 on both axes, so the pointer at (50, 50) lies outside it and
    // the filtered type turns to Ignore. The record is not changed, which is why the raw type
    // stays and the filtered one returns after Pop.
    clips.Push(Record(event), Rectf(0, 0, 10, 10), scroll, Vector2f(0, 0), false);
    EXPECT_EQ(event->get_type(), EventType::Ignore);
    EXPECT_EQ(event->get_rawType(), EventType::MouseDown);
    EXPECT_FALSE(event->get_isMouse()) << "the classification reads the filtered type";
    clips.Pop(Record(event));
    EXPECT_EQ(event->get_type(), EventType::MouseDown);
}

// Key code 97 gives 97 * 37 = 3589, which is odd. Modifier 2 sets a clear bit and gives 3591,
// while modifier 1 is a bit already set and leaves 3589, so two different modifier sets can share
// a hash.
TEST_F(IMGUIScriptTest, KeyHashesAreTheKeyCodeTimes37WithTheModifiersOrredIn)
{
    struct Case
    {
        int32_t modifiers;
        int32_t hash;
    };
    for (Case c : {Case{0, 3589}, Case{2, 3591}, Case{1, 3589}})
        EXPECT_EQ(NewKeyEvent(97, c.modifiers)->GetHashCode(), c.hash) << "modifiers " << c.modifiers;
    // With no key code or position to hash, the result is 1 * 37, the same for every such event
    // without modifiers.
    EXPECT_EQ(NewEvent(InputEvent::kRepaint)->GetHashCode(), 37) << "neither key nor mouse";
    Event* mouse = NewEvent(InputEvent::kMouseDown, 3, 4);
    OrvexEngine::Vector2 position{3, 4};
    // Multiplied as unsigned, so a large position hash wraps around; the same overflow in signed
    // arithmetic would be undefined.
    EXPECT_EQ(mouse->GetHashCode(), static_cast<int32_t>(static_cast<uint32_t>(position.GetHashCode()) * 37u));
}

TEST_F(IMGUIScriptTest, MouseEventsAtOnePlaceAreEqualUnlessAModifierOtherThanCapsLockDiffers)
{
    Event* plain = NewEvent(InputEvent::kMouseDown, 5, 6);
    // 0x20 is the caps lock bit, which Equals leaves out.
    EXPECT_TRUE(plain->Equals(NewEvent(InputEvent::kMouseDown, 5, 6, 0x20)));
    // The hash does take the caps lock bit in, so two events that are equal can still hash
    // differently.
    EXPECT_EQ(plain->GetHashCode() | 0x20, NewEvent(InputEvent::kMouseDown, 5, 6, 0x20)->GetHashCode());
    // Each listed bit is enough on its own to make the events unequal; 0x20 is missing because the
    // case above covers it.
    for (int32_t bit : {0x1, 0x2, 0x4, 0x8, 0x10, 0x40, 0x100})
        EXPECT_FALSE(plain->Equals(NewEvent(InputEvent::kMouseDown, 5, 6, bit))) << "bit " << bit;
    EXPECT_FALSE(plain->Equals(NewEvent(InputEvent::kMouseDown, 5, 7)));
    EXPECT_FALSE(plain->Equals(NewEvent(InputEvent::kMouseUp, 5, 6))) << "another type";
}

TEST_F(IMGUIScriptTest, KeyEventsCompareByKeyCodeAndOtherEventsOnlyByReference)
{
    EXPECT_TRUE(NewKeyEvent(97, 0, 'a')->Equals(NewKeyEvent(97, 0, 'A'))) << "the character does not count";
    EXPECT_FALSE(NewKeyEvent(97)->Equals(NewKeyEvent(98)));
    Event* repaint = NewEvent(InputEvent::kRepaint);
    // Two separate repaint events with the same contents are unequal; without a key or mouse
    // position to compare, only the same object matches.
    EXPECT_FALSE(repaint->Equals(NewEvent(InputEvent::kRepaint)));
    EXPECT_TRUE(repaint->Equals(repaint));
    EXPECT_FALSE(repaint->Equals(nullptr));
    // Equals takes any object, so one of another class has to give false and not be read as an
    // event.
    EXPECT_FALSE(repaint->Equals(GUIContent::get_none())) << "not an event";
}

TEST_F(IMGUIScriptTest, TheDebuggingTextNamesTheTypeAndWhatTheEventCarries)
{
    struct Case
    {
        Event* event;
        const char* text;
    };
    // Built ahead of the table because the command name has to be written into the record after
    // the event exists.
    Event* command = NewEvent(13);
    Record(command).SetCommandName("Copy");
    // The spacing is part of the expectation: a key event without a character prints "Modifiers:
    // None" with a space after the colon, one with a character prints "Modifiers:Shift" without
    // it. Positions are shown with one decimal, so 2 reads "2.0".
    const Case cases[] = {
        {NewEvent(InputEvent::kRepaint), "Repaint"},
        {NewKeyEvent(97), "Event:KeyDown   Modifiers: None   KeyCode: 97"},
        {NewKeyEvent(97, 1, 'a'), "Event:KeyDown   Character:97   Modifiers:Shift   KeyCode:97"},
        {NewEvent(InputEvent::kMouseUp, 1.5f, 2, 2), "Event: MouseUp   Position: (1.5, 2.0) Modifiers: Control"},
        {command, "Event: ValidateCommand  \"Copy\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUIText(c.event->ToString()), c.text);
}

TEST_F(IMGUIScriptTest, PopEventFillsTheTargetFromTheQueueAndLeavesItAloneWhenEmpty)
{
    // Starts with recognisable contents, so that a failed pop which cleared or overwrote the
    // target would show.
    Event* target = NewKeyEvent(42);
    EXPECT_FALSE(Event::PopEvent(target));
    EXPECT_EQ(target->get_rawType(), EventType::KeyDown);
    EXPECT_EQ(target->get_keyCode(), 42);

    InputEvent queued(0);
    queued.type = InputEvent::kMouseUp;
    queued.mousePosition = Vector2f(7, 8);
    GetGUIEventManager().QueueEvent(queued);
    EXPECT_TRUE(Event::PopEvent(target));
    EXPECT_EQ(target->get_rawType(), EventType::MouseUp);
    EXPECT_FLOAT_EQ(target->get_mousePosition().y, 8.0f);
    // By now the one queued event has been popped, so the null target raises even with nothing
    // left to copy.
    EXPECT_EQ(RaisedBy([] { Event::PopEvent(nullptr); }).className, "NullReferenceException");
}

TEST_F(IMGUIScriptTest, TheMasterEventBecomesCurrentOnceAndCarriesEachDisplaysEvent)
{
    DestroyGUIStates();  // no state may still borrow the record of an earlier master event
    // Both statics are cleared so the next dispatch has to make a new master event, whatever ran
    // earlier in the process.
    Event::s_Current = nullptr;
    Event::s_MasterEvent = nullptr;
    EXPECT_EQ(Event::get_current(), nullptr) << "before the first dispatch";

    Event::Internal_MakeMasterEventCurrent(1);
    Event* master = Event::get_current();
    ASSERT_NE(master, nullptr);
    // Compares addresses, not contents: the state has to borrow the master's own record for
    // scripts to see what is dispatched.
    EXPECT_EQ(&GetGUIState(1).GetEvent(), &Record(master)) << "display 1 reads the master's record";
    EXPECT_EQ(Record(master).displayIndex, 1);

    Event::Internal_MakeMasterEventCurrent(0);
    EXPECT_EQ(Event::get_current(), master) << "one object for the life of the process";
    EXPECT_EQ(&GetGUIState(0).GetEvent(), &Record(master));
    EXPECT_EQ(Record(master).displayIndex, 0);
    InputEvent dispatched(0);
    dispatched.type = InputEvent::kKeyDown;
    dispatched.keyCode = 97;
    // Nothing is made current again after this call; the current event shows the key press because
    // its record is the one written to.
    GetGUIState(0).SetEvent(dispatched);
    EXPECT_EQ(&GetGUIState(0).GetEvent(), &Record(master)) << "the dispatched event is copied into the master's record";
    EXPECT_EQ(Event::get_current()->get_rawType(), EventType::KeyDown);
    EXPECT_EQ(Event::get_current()->get_keyCode(), 97);
    Keep(master);  // released like the test's own events; the states borrowing it go first
    // TearDown finalizes the master, so the statics must not go on pointing at an event whose
    // record is gone.
    Event::s_Current = nullptr;
    Event::s_MasterEvent = nullptr;
}

TEST_F(IMGUIScriptTest, TempContentsAreSharedScratchesThatTheCacheClearingEmpties)
{
    // The second call writes into the same object, so a's text becomes "B" as well. Code must be
    // done with one temporary content before it asks for the next.
    GUIContent* a = GUIContent::Temp(Text("A"));
    GUIContent* b = GUIContent::Temp(Text("B"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(GUIText(b->text), "B");
    EXPECT_EQ(GUIText(b->tooltip), "");
    // The cast picks the texture overload, as a bare nullptr would fit more than one pointer type.
    EXPECT_NE(GUIContent::Temp(static_cast<OrvexEngine::Texture*>(nullptr)), a) << "images have their own scratch";

    GUIContent::ClearStaticCache();
    // Clearing leaves the text null but the tooltip an empty string, so readers of the scratch can
    // meet both.
    EXPECT_EQ(b->text, nullptr);
    EXPECT_EQ(GUIText(b->tooltip), "");
    EXPECT_EQ(GUIText(GUIContent::get_none()->text), "") << "none stays empty, not null";
    EXPECT_EQ(GUIText(xelcor::New<GUIContent>(Text("label"))->text), "label");
}

TEST_F(IMGUIScriptTest, TheCursorFlashSpeedFallsBackToThePlatformForNegativeOrNaNValues)
{
    struct Case
    {
        float stored;
        float read;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero is a valid stored speed and is returned as it is. NaN needs its own case: it compares
    // false with everything, so a plain test for less than zero would let it through.
    for (Case c : {Case{-1.0f, 2.0f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{nan, 2.0f}})
    {
        auto* settings = xelcor::New<GUISettings>();
        settings->m_CursorFlashSpeed = c.stored;
        EXPECT_FLOAT_EQ(settings->get_cursorFlashSpeed(), c.read) << c.stored;
    }
    auto* fresh = xelcor::New<GUISettings>();
    // New settings already read 2, the same value the fallback gives above.
    EXPECT_FLOAT_EQ(fresh->get_cursorFlashSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(fresh->get_selectionColor().r, 0.5f);
    EXPECT_FLOAT_EQ(fresh->get_cursorColor().a, 1.0f);
}

TEST_F(IMGUIScriptTest, TheUtilityReadsTheGUIStateAndGUICallsNeedARunningPass)
{
    GUIUtility::set_systemCopyBuffer(Text("copied text"));
    EXPECT_EQ(GUIText(GUIUtility::get_systemCopyBuffer()), "copied text");

    // Written straight into state 0, which shows that the utility reads the engine's state and
    // keeps no copy of its own.
    GetGUIState(0).keyboardControl = 9;
    EXPECT_EQ(GUIUtility::get_keyboardControl(), 9);

    // Depth 0 means no pass is running. SetUp has begun the clips, yet the check still raises, so
    // it goes by the depth and not by the clip stack.
    GetGUIState(0).depth = 0;
    RaisedException outside = RaisedBy([] { GUIUtility::CheckOnGUI(); });
    EXPECT_EQ(outside.className, "ArgumentException");
    EXPECT_EQ(outside.message, "You can only call GUI functions from inside OnGUI.");
    GetGUIState(0).depth = 1;
    // An empty class name means that nothing was raised.
    EXPECT_EQ(RaisedBy([] { GUIUtility::CheckOnGUI(); }).className, "");
}
}  // namespace
