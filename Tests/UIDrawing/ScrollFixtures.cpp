/*
 * Sets up the world in which the scroll tests run and collects the values that the controls
 * report. The recorder's methods append to two static lists and not to the recorder itself, so a
 * test can read them without holding on to it. SetUp empties both lists, makes the canvas and then
 * puts the event system under it; PointerAt builds its events on that event system, so it can only
 * be used after SetUp.
 */
#include "Tests/UIDrawing/ScrollFixtures.h"

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"

XELCOR_DEFINE_CLASS(ScrollFixtures::ValueRecorder, "UIDrawingScrollTests.dll", "ScrollFixtures", "ValueRecorder", System::Object)
{
    c.Constructor<&ScrollFixtures::ValueRecorder::_ctor>();
    c.Method<&ScrollFixtures::ValueRecorder::BarMoved>("BarMoved");
    c.Method<&ScrollFixtures::ValueRecorder::ViewMoved>("ViewMoved");
}

namespace ScrollFixtures
{
// The list is a local static, built on first use, so it does not depend on the initialisation
// order of other files.
std::vector<float>& BarReports()
{
    static std::vector<float> reports;
    return reports;
}

std::vector<OrvexEngine::Vector2>& ViewReports()
{
    static std::vector<OrvexEngine::Vector2> reports;
    return reports;
}

void ValueRecorder::BarMoved(float value) { BarReports().push_back(value); }
void ValueRecorder::ViewMoved(OrvexEngine::Vector2 value) { ViewReports().push_back(value); }

ValueRecorder* NewRecorder() { return xelcor::New<ValueRecorder>(); }
}

void ScrollTest::SetUp()
{
    UIDrawingTest::SetUp();
    ScrollFixtures::BarReports().clear();
    ScrollFixtures::ViewReports().clear();
    OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
    m_Canvas = &MakeCanvas("canvas");
    m_EventSystem = Add<OrvexEngine::EventSystems::EventSystem>(MakeUIObject("events", m_Canvas));
}

OrvexEngine::EventSystems::PointerEventData* ScrollTest::PointerAt(float x, float y)
{
    auto* pointer = OrvexEngine::EventSystems::PointerEventData::New(m_EventSystem);
    pointer->set_button(OrvexEngine::EventSystems::InputButton::Left);
    pointer->set_position(OrvexEngine::Vector2{x, y});
    return pointer;
}

OrvexEngine::Vector2 ScrollTest::ScreenPointOf(GameObject& object, OrvexEngine::Vector2 local)
{
    // The inner conversion widens the point to three dimensions for the transform, and the outer
    // one drops z again.
    return OrvexEngine::Vector2::op_Implicit(RectOf(object)->TransformPoint(OrvexEngine::Vector2::op_Implicit(local)));
}

void ScrollTest::EndFrame() { GetDelayedCallManager().Update(kEndOfFrame); }

void ScrollTest::Stretch(GameObject& object)
{
    OrvexEngine::RectTransform* rect = RectOf(object);
    rect->set_anchorMin(OrvexEngine::Vector2{0.0f, 0.0f});
    rect->set_anchorMax(OrvexEngine::Vector2{1.0f, 1.0f});
    // With the anchors at opposite corners sizeDelta is what the rect adds to its parent's size,
    // so zero means exactly as large.
    rect->set_sizeDelta(OrvexEngine::Vector2{0.0f, 0.0f});
    rect->set_anchoredPosition(OrvexEngine::Vector2{0.0f, 0.0f});
}
