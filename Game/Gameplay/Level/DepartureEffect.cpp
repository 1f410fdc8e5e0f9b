/*
 * Switches the departure's effect object on; nothing here switches it off again.
 */
#include "Game/Gameplay/Level/DepartureEffect.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::DepartureEffect, GameScripts::kGameAssemblyName, "", "DepartureEffect", OrvexEngine::MonoBehaviour)
{
    using Game::DepartureEffect;
    c.Flags(kTypeAttributePublic);
    c.Field<&DepartureEffect::effect>("effect");
    // Registered as virtual so that PlayVirtual, which dispatches on the object's own class,
    // reaches a derived class's override.
    c.Virtual<&DepartureEffect::Play>("Play");
}

namespace Game
{
void DepartureEffect::Play()
{
    xelcor::NullCheck(effect)->SetActive(true);
}
}
