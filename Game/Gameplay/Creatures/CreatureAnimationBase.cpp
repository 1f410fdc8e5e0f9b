/*
 * Registers the creature animation script with the managed runtime and supplies the stand-still
 * versions of its coroutines. A kind that overrides neither Animate nor SecondaryRoutine still
 * returns a real enumerator that ends after one frame.
 */
#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/OneFrameRoutine.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CreatureAnimationBase, GameScripts::kGameAssemblyName, "", "CreatureAnimationBase",
                    OrvexEngine::MonoBehaviour)
{
    using Game::CreatureAnimationBase;
    c.Flags(kTypeAttributePublic);
    c.Field<&CreatureAnimationBase::animating>("animating");
    c.Virtual<&CreatureAnimationBase::OnActivate>("OnActivate");
    c.Virtual<&CreatureAnimationBase::OnRandomize>("OnRandomize");
    // The hit script starts this coroutine by name, so the string must match
    // Names::kAnimateRoutine.
    c.Virtual<&CreatureAnimationBase::Animate>("Animate");
    c.Virtual<&CreatureAnimationBase::SecondaryRoutine>("SecondaryRoutine");
}

namespace Game
{
System::Collections::IEnumerator* CreatureAnimationBase::Animate()
{
    return OneFrameRoutine();
}

System::Collections::IEnumerator* CreatureAnimationBase::SecondaryRoutine()
{
    return OneFrameRoutine();
}
}
