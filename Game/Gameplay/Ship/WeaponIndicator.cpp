/*
 * Copies three flags to the active state of three icon objects on every frame. Other code only has
 * to set a flag; Update picks it up without being told of the change.
 */
#include "Game/Gameplay/Ship/WeaponIndicator.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::WeaponIndicator, GameScripts::kGameAssemblyName, "", "WeaponIndicator", OrvexEngine::MonoBehaviour)
{
    using Game::WeaponIndicator;
    c.Flags(kTypeAttributePublic);
    c.Field<&WeaponIndicator::spreadShown>("spreadShown");
    c.Field<&WeaponIndicator::secondFlag>("secondFlag");
    c.Field<&WeaponIndicator::heavyShown>("heavyShown");
    c.Field<&WeaponIndicator::extraShown>("extraShown");
    c.Field<&WeaponIndicator::spreadIcon>("spreadIcon");
    c.Field<&WeaponIndicator::heavyIcon>("heavyIcon");
    c.Field<&WeaponIndicator::extraIcon>("extraIcon");
    c.Method<&WeaponIndicator::Update>("Update", kMethodFamily);
}

namespace Game
{
void WeaponIndicator::Update()
{
    // The state is pushed without comparing it with the last one, so an icon switched by other
    // code is put back at the next Update.
    xelcor::NullCheck(spreadIcon)->SetActive(spreadShown);
    xelcor::NullCheck(heavyIcon)->SetActive(heavyShown);
    xelcor::NullCheck(extraIcon)->SetActive(extraShown);
}
}
