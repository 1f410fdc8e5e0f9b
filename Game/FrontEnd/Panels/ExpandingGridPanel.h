#pragma once

// A screen of a main panel and a grid of items, one shown at a time: OpenAll slides side panel
// A in, then (a second later, with a click) side panel B, then grows the main panel; Toggle
// collapses whichever of the main panel and the grid is up while the other grows.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct RectResizer;
struct SlideInPanel;
struct UiSoundPlayer;

struct ExpandingGridPanel : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* grid;
    SlideInPanel* sideSlideA;
    SlideInPanel* sideSlideB;
    OrvexEngine::RectTransform* mainRect;
    RectResizer* sizer;
    UiSoundPlayer* clickSounds;
    OrvexEngine::Component* mainContent;
    OrvexEngine::Vector2 mainOpenSize;
    bool mainShown;
    bool gridShown;
    bool sideBShown;
    bool sideAShown;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Toggle();
    void ToggleSoon();
    void OpenAll();
    void SlideAIn();
    void SlideAOut();
    void SlideBIn();
    void SlideBOut();

private:
    XELCOR_ITERATOR static xelcor::Iterator ToggleSoonSteps(ExpandingGridPanel* panel);
    XELCOR_ITERATOR static xelcor::Iterator OpeningSteps(ExpandingGridPanel* panel);
    void ShowGrid();
    void ShowMain();
};
}
