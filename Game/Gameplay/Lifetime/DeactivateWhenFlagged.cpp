/*
 * Turns the disabling of this component into the deactivation of its whole object, once per
 * arming.
 */
#include "Game/Gameplay/Lifetime/DeactivateWhenFlagged.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::DeactivateWhenFlagged, GameScripts::kGameAssemblyName, "", "DeactivateWhenFlagged", OrvexEngine::MonoBehaviour)
{
    using Game::DeactivateWhenFlagged;
    c.Flags(kTypeAttributePublic);
    c.Field<&DeactivateWhenFlagged::armed>("armed");
    c.Method<&DeactivateWhenFlagged::OnDisable>("OnDisable", kMethodFamily);
}

namespace Game
{
void DeactivateWhenFlagged::OnDisable()
{
    if (!armed)
        return;
    // Cleared first, so an OnDisable raised by the deactivation below returns early.
    armed = false;
    get_gameObject()->SetActive(false);
}
}
