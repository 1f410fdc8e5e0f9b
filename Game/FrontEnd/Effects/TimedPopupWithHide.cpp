/*
 * Starts the shared show-then-hide coroutine once, from Start, and gives callers a way to hide the
 * same object before its time is up.
 */
#include "Game/FrontEnd/Effects/TimedPopupWithHide.h"

#include "Game/FrontEnd/Effects/ShownForSeconds.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::TimedPopupWithHide, GameScripts::kGameAssemblyName, "", "TimedPopupWithHide", OrvexEngine::MonoBehaviour)
{
    using Game::TimedPopupWithHide;
    c.Flags(kTypeAttributePublic);
    c.Field<&TimedPopupWithHide::duration>("duration");
    c.Method<&TimedPopupWithHide::Start>("Start", kMethodPrivate);
    c.Method<&TimedPopupWithHide::Hide>("Hide");
}

namespace Game
{
void TimedPopupWithHide::Start()
{
    StartCoroutine(Routine(ShownForSeconds(get_gameObject(), duration)));
}

void TimedPopupWithHide::Hide()
{
    // The coroutine is not cancelled here; its own closing SetActive(false) would merely repeat
    // this.
    get_gameObject()->SetActive(false);
}
}
