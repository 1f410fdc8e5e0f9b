#pragma once

// The way on from the title as the application opens on it: a tap, or the end of `showSeconds`,
// has the title screen load the menu's scene (activation held) while the fader fades to the
// title's colour, whose end is the title's transition. Once it has ended the game data asks for
// the menu as the game returns to it, so that the rising tone there opens the menu. The title as
// the game returns to it (no scene change asked for) never leaves this way.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct ScreenFader;
struct TitleScreenController;

struct TitleExit : OrvexEngine::MonoBehaviour
{
    TitleScreenController* titleScreen;
    ScreenFader* fader;
    float showSeconds;
    int32_t menuSceneIndex;
    bool leaving;
    bool handedOver;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Leave();
    void LateUpdate();

private:
    XELCOR_ITERATOR static xelcor::Iterator LeaveWhenShown(TitleExit* exit);
};
}
