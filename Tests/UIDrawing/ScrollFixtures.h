#pragma once

// The scroll controls' tests' own pieces: a managed recorder of the values a scrollbar or a
// scroll rect reports, and a world with a canvas, an event system, pointer events in screen
// coordinates (an overlay canvas without camera maps them one to one onto world x and y) and the
// end of a frame, which resumes the coroutines that wait for it.

#include <vector>

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace OrvexEngine::EventSystems
{
struct EventSystem;
struct PointerEventData;
}

namespace ScrollFixtures
{
// Each report lands in the recorder's list, in order.
struct ValueRecorder : System::Object
{
    XELCOR_MANAGED_CLASS();
    void _ctor() {}
    void BarMoved(float value);
    void ViewMoved(OrvexEngine::Vector2 value);
};

std::vector<float>& BarReports();
std::vector<OrvexEngine::Vector2>& ViewReports();
ValueRecorder* NewRecorder();
}

class ScrollTest : public UIDrawingTest
{
protected:
    void SetUp() override;

    // A left-button pointer at the screen point.
    OrvexEngine::EventSystems::PointerEventData* PointerAt(float x, float y);
    // The world (and so screen) point of the rect's local point.
    static OrvexEngine::Vector2 ScreenPointOf(GameObject& object, OrvexEngine::Vector2 local);
    // Resumes what waits for the end of the frame.
    static void EndFrame();
    // Anchors the rect to its parent's corners with no margin.
    static void Stretch(GameObject& object);

    GameObject* m_Canvas = nullptr;
    OrvexEngine::EventSystems::EventSystem* m_EventSystem = nullptr;
};
