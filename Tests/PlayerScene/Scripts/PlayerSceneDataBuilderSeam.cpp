// The data builder's test build describes the cube scene's assembly beside the game's band.
#include "Tests/PlayerScene/Scripts/PlayerSceneAssembly.h"
#include "Tools/DataBuilder/Command/DataBuilderExtraAssembly.h"

const ContentExtraAssembly* DataBuilderExtraAssembly()
{
    static const ContentExtraAssembly assembly{PlayerSceneScripts::kAssemblyName, &RegisterPlayerSceneScriptsAssembly};
    return &assembly;
}
