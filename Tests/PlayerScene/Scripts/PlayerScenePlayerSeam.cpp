// The player's test build describes the cube scene's assembly beside the game's band.
#include "Classes/PlayerExtraAssemblies.h"
#include "Tests/PlayerScene/Scripts/PlayerSceneAssembly.h"

void RegisterPlayerExtraAssemblies()
{
    RegisterPlayerSceneScriptsAssembly();
}
