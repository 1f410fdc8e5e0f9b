/*
 * Registers two motion classes that answer a contact with nothing but the shared one-frame
 * routine; the rest of their behaviour comes from CreatureMotionBase.
 */
#include "Game/Gameplay/Creatures/PlaceholderMotions.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/OneFrameRoutine.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::PlaceholderMotionA, GameScripts::kGameAssemblyName, "", "PlaceholderMotionA", Game::CreatureMotionBase)
{
    c.Flags(kTypeAttributePublic);
    // The virtual entry lets a caller that holds only a CreatureMotionBase pointer start this
    // routine.
    c.Virtual<&Game::PlaceholderMotionA::HandleContact>("HandleContact");
}

XELCOR_DEFINE_CLASS(Game::PlaceholderMotionB, GameScripts::kGameAssemblyName, "", "PlaceholderMotionB", Game::CreatureMotionBase)
{
    c.Flags(kTypeAttributePublic);
    c.Virtual<&Game::PlaceholderMotionB::HandleContact>("HandleContact");
}

namespace Game
{
System::Collections::IEnumerator* PlaceholderMotionA::HandleContact()
{
    return OneFrameRoutine();
}

System::Collections::IEnumerator* PlaceholderMotionB::HandleContact()
{
    return OneFrameRoutine();
}
}
