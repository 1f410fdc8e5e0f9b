#include "Game/Gameplay/Creatures/CreatureReward.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CreatureReward, GameScripts::kGameAssemblyName, "", "CreatureReward", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
}
