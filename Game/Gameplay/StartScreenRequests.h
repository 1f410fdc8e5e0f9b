#pragma once

// The screens the game data manager's first start opens when a scene change or a return to the
// menu asked for them: the start screen on the object named Names::kStartScreenObject (through
// the component's first virtual operation) and the menu on the object named Names::kMenuObject.
// The screens themselves come with the menu flow; until then each request is only noted.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct StartScreenRequests : OrvexEngine::MonoBehaviour
{
    bool startScreenShown;
    bool menuOpened;
    bool menuOpenedAnimated;

    XELCOR_MANAGED_CLASS();

    void ShowStartScreen() { startScreenShown = true; }
    void OpenMenu(bool animated)
    {
        menuOpened = true;
        menuOpenedAnimated = animated;
    }

    void ShowStartScreenVirtual() { xelcor::CallVirtual<&StartScreenRequests::ShowStartScreen>(this); }
};
}
