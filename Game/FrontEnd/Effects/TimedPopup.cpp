/*
 * Starts the shared show-then-hide coroutine on the component's own object at each request;
 * `duration` is read at that moment, so a later change affects only later requests.
 */
#include "Game/FrontEnd/Effects/TimedPopup.h"

#include "Game/FrontEnd/Effects/ShownForSeconds.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::TimedPopup, GameScripts::kGameAssemblyName, "", "TimedPopup", OrvexEngine::MonoBehaviour)
{
    using Game::TimedPopup;
    c.Flags(kTypeAttributePublic);
    c.Field<&TimedPopup::duration>("duration");
    c.Method<&TimedPopup::ShowForDuration>("ShowForDuration");
}

namespace Game
{
void TimedPopup::ShowForDuration()
{
    StartCoroutine(Routine(ShownForSeconds(get_gameObject(), duration)));
}
}
