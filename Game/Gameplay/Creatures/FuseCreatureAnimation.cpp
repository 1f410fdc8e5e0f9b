/*
 * Sets the parent's mover to the idle speed when the animation is started.
 */
#include "Game/Gameplay/Creatures/FuseCreatureAnimation.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/OneFrameRoutine.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::FuseCreatureAnimation, GameScripts::kGameAssemblyName, "", "FuseCreatureAnimation", Game::CreatureAnimationBase)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&Game::FuseCreatureAnimation::idleSpeed>("idleSpeed");
    c.Virtual<&Game::FuseCreatureAnimation::Animate>(Game::Names::kAnimateRoutine);
}

namespace Game
{
System::Collections::IEnumerator* FuseCreatureAnimation::Animate()
{
    // The speed changes as soon as Animate is called, before the returned routine takes a step.
    // This object needs a parent with a DirectionalMover, or the null checks fail.
    xelcor::NullCheck(xelcor::NullCheck(get_transform()->get_parent())->GetComponent<DirectionalMover>())->speed = idleSpeed;
    return OneFrameRoutine();
}
}
