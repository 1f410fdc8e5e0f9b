/*
 * Passes the world number stored on the component to the game data's static raise, so that a scene
 * event can trigger it without an argument.
 */
#include "Game/FrontEnd/Widgets/WorldNumberRaiser.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::WorldNumberRaiser, GameScripts::kGameAssemblyName, "", "WorldNumberRaiser", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&Game::WorldNumberRaiser::world>("world");
    c.Method<&Game::WorldNumberRaiser::Raise>("Raise");
}

namespace Game
{
void WorldNumberRaiser::Raise()
{
    GameDataManager::RaiseWorldNumber(world);
}
}
