/*
 * Moves from the opening title to the menu through a two-step handshake with
 * TitleScreenController. Leave, reached by a call from outside or from the timed coroutine, starts
 * the held load and the fade; LateUpdate then watches the title's transitionDone and rewrites the
 * game data's flags once. The flags leaving and handedOver make each step happen a single time.
 */
#include "Game/FrontEnd/Screens/TitleExit.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/ScreenFader.h"
#include "Game/FrontEnd/Screens/TitleScreenController.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::TitleExit, GameScripts::kGameAssemblyName, "", "TitleExit", OrvexEngine::MonoBehaviour)
{
    using Game::TitleExit;
    c.Flags(kTypeAttributePublic);
    c.Field<&TitleExit::titleScreen>("titleScreen");
    c.Field<&TitleExit::fader>("fader");
    c.Field<&TitleExit::showSeconds>("showSeconds");
    c.Field<&TitleExit::menuSceneIndex>("menuSceneIndex");
    c.Field<&TitleExit::leaving>("leaving");
    c.Field<&TitleExit::handedOver>("handedOver");
    c.Method<&TitleExit::Start>("Start", kMethodPrivate);
    c.Method<&TitleExit::Leave>("Leave");
    c.Method<&TitleExit::LateUpdate>("LateUpdate", kMethodPrivate);
}

namespace Game
{
void TitleExit::Start()
{
    if (RequiredGameData()->sceneChangeFlag)
        StartCoroutine(Routine(LeaveWhenShown(this)));
}

XELCOR_ITERATOR xelcor::Iterator TitleExit::LeaveWhenShown(TitleExit* exit)
{
    co_yield Waits::Seconds(exit->showSeconds);
    exit->Leave();
}

void TitleExit::Leave()
{
    if (leaving || !RequiredGameData()->sceneChangeFlag)
        return;
    // Set before anything starts, so that when a tap has already left, the timer's later call
    // returns at the guard and no second load begins.
    leaving = true;
    TitleScreenController* screen = xelcor::NullCheck(titleScreen);
    // Must be in place before the load's initial delay ends, because LoadSteps reads sceneIndex
    // only then.
    screen->sceneIndex = menuSceneIndex;
    screen->StartCoroutine(screen->LoadScene());
    xelcor::NullCheck(fader)->FadeToColor(screen->titleColor.r, screen->titleColor.g, screen->titleColor.b);
}

// After the frame's coroutines: the fader's end sets the transition there, and the held load
// that waits for it lets the menu activate no earlier than the next frame.
void TitleExit::LateUpdate()
{
    if (!leaving || handedOver || !xelcor::NullCheck(titleScreen)->transitionDone)
        return;
    // The title's transitionDone stays true, so without this latch the flags would be written
    // again on each later frame.
    handedOver = true;
    GameDataManager* data = RequiredGameData();
    data->sceneChangeFlag = false;
    data->menuReturnFlag = true;
}
}
