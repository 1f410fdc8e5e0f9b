/*
 * Lets a scene event test for the game data manager through a helper that insists on it.
 */
#include "Game/FrontEnd/Effects/DataManagerProbe.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::DataManagerProbe, GameScripts::kGameAssemblyName, "", "DataManagerProbe", OrvexEngine::MonoBehaviour)
{
    using Game::DataManagerProbe;
    c.Flags(kTypeAttributePublic);
    c.Method<&DataManagerProbe::Probe>("Probe");
}

namespace Game
{
void DataManagerProbe::Probe()
{
    // The result is not used; the call is made for the check inside it.
    RequiredGameData();
}
}
