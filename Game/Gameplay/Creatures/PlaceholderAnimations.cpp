/*
 * Registers two animation classes with the game assembly and gives each an Animate that hands its
 * caller the shared one-frame routine; neither adds fields or state of its own.
 */
#include "Game/Gameplay/Creatures/PlaceholderAnimations.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/OneFrameRoutine.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::PlaceholderAnimationA, GameScripts::kGameAssemblyName, "", "PlaceholderAnimationA",
                    Game::CreatureAnimationBase)
{
    c.Flags(kTypeAttributePublic);
    // Registered as virtual, so a call made through the base class reaches this Animate.
    c.Virtual<&Game::PlaceholderAnimationA::Animate>("Animate");
}

XELCOR_DEFINE_CLASS(Game::PlaceholderAnimationB, GameScripts::kGameAssemblyName, "", "PlaceholderAnimationB",
                    Game::CreatureAnimationBase)
{
    c.Flags(kTypeAttributePublic);
    c.Virtual<&Game::PlaceholderAnimationB::Animate>("Animate");
}

namespace Game
{
System::Collections::IEnumerator* PlaceholderAnimationA::Animate()
{
    return OneFrameRoutine();
}

System::Collections::IEnumerator* PlaceholderAnimationB::Animate()
{
    return OneFrameRoutine();
}
}
