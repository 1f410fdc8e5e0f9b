/*
 * Writes a target straight into the MarkerMover that Start fetched, so SetTargetX must come after
 * Start.
 */
#include "Game/FrontEnd/Panels/MarkerTargetSetter.h"

#include "Game/FrontEnd/Panels/MarkerMover.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::MarkerTargetSetter, GameScripts::kGameAssemblyName, "", "MarkerTargetSetter", OrvexEngine::MonoBehaviour)
{
    using Game::MarkerTargetSetter;
    c.Flags(kTypeAttributePublic);
    c.Field<&MarkerTargetSetter::mover>("mover");
    c.Method<&MarkerTargetSetter::Start>("Start", kMethodPrivate);
    c.Method<&MarkerTargetSetter::SetTargetX>("SetTargetX");
}

namespace Game
{
void MarkerTargetSetter::Start()
{
    mover = GetComponent<MarkerMover>();
}

void MarkerTargetSetter::SetTargetX(float value)
{
    // Only the value changes: no leg starts, but a horizontal leg under way heads for it from its
    // next step.
    xelcor::NullCheck(mover)->targetX = value;
}
}
