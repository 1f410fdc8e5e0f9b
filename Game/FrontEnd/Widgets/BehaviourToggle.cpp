/*
 * Start and Toggle share the disabled flag, which holds the inverse of the enabled state last
 * written to the behaviour.
 */
#include "Game/FrontEnd/Widgets/BehaviourToggle.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::BehaviourToggle, GameScripts::kGameAssemblyName, "", "BehaviourToggle", OrvexEngine::MonoBehaviour)
{
    using Game::BehaviourToggle;
    c.Flags(kTypeAttributePublic);
    c.Field<&BehaviourToggle::behaviour>("behaviour");
    c.Field<&BehaviourToggle::disabled>("disabled");
    c.Method<&BehaviourToggle::Start>("Start", kMethodPrivate);
    c.Method<&BehaviourToggle::Toggle>("Toggle");
}

namespace Game
{
// Sets flag and behaviour together, so the first Toggle after it turns disabled to false and
// enables the behaviour.
void BehaviourToggle::Start()
{
    xelcor::NullCheck(behaviour)->set_enabled(false);
    disabled = true;
}

// The flag follows the behaviour both ways, so that every toggle flips it.
void BehaviourToggle::Toggle()
{
    disabled = !disabled;
    xelcor::NullCheck(behaviour)->set_enabled(!disabled);
}
}
