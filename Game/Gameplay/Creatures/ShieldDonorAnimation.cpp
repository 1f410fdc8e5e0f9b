/*
 * Stops the donor's walker once, at start-up, by zeroing the speed of the mover on the parent
 * object.
 */
#include "Game/Gameplay/Creatures/ShieldDonorAnimation.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ShieldDonorAnimation, GameScripts::kGameAssemblyName, "", "ShieldDonorAnimation", Game::CreatureAnimationBase)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::ShieldDonorAnimation::Start>("Start", kMethodPrivate);
}

namespace Game
{
void ShieldDonorAnimation::Start()
{
    // This object has to sit under a parent that carries the DirectionalMover; either one missing
    // fails its null check.
    xelcor::NullCheck(xelcor::NullCheck(get_transform()->get_parent())->GetComponent<DirectionalMover>())->speed = 0.0f;
}
}
