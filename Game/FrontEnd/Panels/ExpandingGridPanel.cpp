/*
 * Swaps a main panel with a grid of items and runs the timed opening of the whole screen. The
 * flags mainShown and gridShown are the state: they flip as soon as a swap is started, without
 * waiting for the resizing, which runs in RectResizer's own routines. Toggle swaps only while
 * exactly one of them is set, so from a start with both false it swaps nothing until the routine
 * begun by OpenAll has set mainShown. Waits and click sounds belong to the two step routines; a
 * direct Toggle has neither.
 */
#include "Game/FrontEnd/Panels/ExpandingGridPanel.h"

#include "Game/FrontEnd/Audio/UiSoundPlayer.h"
#include "Game/FrontEnd/Panels/RectResizer.h"
#include "Game/FrontEnd/Widgets/SlideInPanel.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/EngineAPI/YieldBase.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ExpandingGridPanel, GameScripts::kGameAssemblyName, "", "ExpandingGridPanel", OrvexEngine::MonoBehaviour)
{
    using Game::ExpandingGridPanel;
    c.Flags(kTypeAttributePublic);
    c.Field<&ExpandingGridPanel::grid>("grid");
    c.Field<&ExpandingGridPanel::sideSlideA>("sideSlideA");
    c.Field<&ExpandingGridPanel::sideSlideB>("sideSlideB");
    c.Field<&ExpandingGridPanel::mainRect>("mainRect");
    c.Field<&ExpandingGridPanel::sizer>("sizer");
    c.Field<&ExpandingGridPanel::clickSounds>("clickSounds");
    c.Field<&ExpandingGridPanel::mainContent>("mainContent");
    c.Field<&ExpandingGridPanel::mainOpenSize>("mainOpenSize");
    c.Field<&ExpandingGridPanel::mainShown>("mainShown");
    c.Field<&ExpandingGridPanel::gridShown>("gridShown");
    c.Field<&ExpandingGridPanel::sideBShown>("sideBShown");
    c.Field<&ExpandingGridPanel::sideAShown>("sideAShown");
    c.Constructor<&ExpandingGridPanel::_ctor>();
    c.Method<&ExpandingGridPanel::Toggle>("Toggle");
    c.Method<&ExpandingGridPanel::ToggleSoon>("ToggleSoon");
    c.Method<&ExpandingGridPanel::OpenAll>("OpenAll");
    c.Method<&ExpandingGridPanel::SlideAIn>("SlideAIn");
    c.Method<&ExpandingGridPanel::SlideAOut>("SlideAOut");
    c.Method<&ExpandingGridPanel::SlideBIn>("SlideBIn");
    c.Method<&ExpandingGridPanel::SlideBOut>("SlideBOut");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Transform;

constexpr float kItemWidth = 480.0f;
constexpr float kItemHeight = 150.0f;
constexpr float kClickDelay = 0.125f;
constexpr float kSideBDelay = 1.0f;

GameObject* ChildObject(Transform* parent, int32_t index)
{
    return parent->GetChild(index)->get_gameObject();
}
}

void ExpandingGridPanel::_ctor()
{
    mainOpenSize = OrvexEngine::Vector2{480.0f, 246.0f};
}

void ExpandingGridPanel::Toggle()
{
    OrvexEngine::Debug::Log(System::String::FromUtf8(Names::kMoveRefusedLog));
    if (mainShown && !gridShown)
        ShowGrid();
    else if (!mainShown && gridShown)
        ShowMain();
}

// The items start hidden and then grow in order, each by its own resizer.
void ExpandingGridPanel::ShowGrid()
{
    // The content goes at once, while the emptied main rectangle shrinks to 0 by 0 over the next
    // frames and is then hidden by the resizer.
    xelcor::NullCheck(mainContent)->get_gameObject()->SetActive(false);
    xelcor::NullCheck(sizer)->ResizeTo(mainRect, 0.0f, 0.0f);
    Transform* items = xelcor::NullCheck(grid)->get_transform();
    const int32_t count = items->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        ChildObject(items, i)->SetActive(false);
    grid->SetActive(true);
    for (int32_t i = 0; i < count; ++i)
    {
        GameObject* item = ChildObject(items, i);
        // The item must be active before ResizeTo, which starts a coroutine on the item's own
        // resizer: a coroutine cannot start on an inactive object. An item whose area is already
        // 480 x 150 = 72000 gets no routine and just appears.
        item->SetActive(true);
        auto* itemRect = item->GetComponent<OrvexEngine::RectTransform>();
        xelcor::NullCheck(item->GetComponent<RectResizer>())->ResizeTo(itemRect, kItemWidth, kItemHeight);
    }
    mainShown = false;
    gridShown = true;
}

void ExpandingGridPanel::ShowMain()
{
    // From 0 by 0 to the default 480 by 246 the area rises from 0 to 118080, so the resizer takes
    // its growing path, which also reactivates the rectangle's object.
    xelcor::NullCheck(sizer)->ResizeTo(mainRect, mainOpenSize.x, mainOpenSize.y);
    xelcor::NullCheck(grid)->SetActive(false);
    mainShown = true;
    gridShown = false;
    xelcor::NullCheck(mainContent)->get_gameObject()->SetActive(true);
}

void ExpandingGridPanel::ToggleSoon()
{
    StartCoroutine(Quillomar::Routine(ToggleSoonSteps(this)));
}

void ExpandingGridPanel::OpenAll()
{
    // The flag keeps OpenAll from sliding side A in twice, but the timed steps below start on
    // every call.
    if (!sideAShown)
    {
        xelcor::NullCheck(sideSlideA)->SlideIn();
        sideAShown = true;
    }
    StartCoroutine(Quillomar::Routine(OpeningSteps(this)));
}

void ExpandingGridPanel::SlideAIn() { xelcor::NullCheck(sideSlideA)->SlideIn(); }
void ExpandingGridPanel::SlideAOut() { xelcor::NullCheck(sideSlideA)->SlideOut(); }
void ExpandingGridPanel::SlideBIn() { xelcor::NullCheck(sideSlideB)->SlideIn(); }
void ExpandingGridPanel::SlideBOut() { xelcor::NullCheck(sideSlideB)->SlideOut(); }

XELCOR_ITERATOR xelcor::Iterator ExpandingGridPanel::ToggleSoonSteps(ExpandingGridPanel* panel)
{
    co_yield Waits::Seconds(kClickDelay);
    xelcor::NullCheck(panel->clickSounds)->PlayClick();
    // The flags are read here, after the wait, so the swap follows the state of this moment and
    // not that of the request.
    panel->Toggle();
}

XELCOR_ITERATOR xelcor::Iterator ExpandingGridPanel::OpeningSteps(ExpandingGridPanel* panel)
{
    co_yield Waits::Seconds(kSideBDelay);
    xelcor::NullCheck(panel->clickSounds)->PlayClick();
    panel->SlideBIn();
    panel->sideBShown = true;
    // The main panel follows about 1.125 seconds after OpenAll: the first wait of 1 second plus
    // this 0.125.
    co_yield Waits::Seconds(kClickDelay);
    // From here on, with gridShown false, Toggle can swap to the grid, even while the main panel
    // is still growing.
    panel->mainShown = true;
    xelcor::NullCheck(panel->sizer)->ResizeTo(panel->mainRect, panel->mainOpenSize.x, panel->mainOpenSize.y);
    xelcor::NullCheck(panel->mainContent)->get_gameObject()->SetActive(true);
}
}
