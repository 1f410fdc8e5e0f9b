/*
 * Copies the target frame rate from the game data into its own field at Start and hands it to the
 * engine.
 */
#include "Game/Gameplay/Level/FrameRateSetter.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Application.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::FrameRateSetter, GameScripts::kGameAssemblyName, "", "FrameRateSetter", OrvexEngine::MonoBehaviour)
{
    using Game::FrameRateSetter;
    c.Flags(kTypeAttributePublic);
    c.Field<&FrameRateSetter::targetFrameRate>("targetFrameRate");
    c.Constructor<&FrameRateSetter::_ctor>();
    c.Method<&FrameRateSetter::Start>("Start", kMethodPrivate);
}

namespace Game
{
void FrameRateSetter::Start()
{
    // The game data manager must exist by now: the constructor's 60 is overwritten here and is no
    // fallback for a missing instance.
    targetFrameRate = xelcor::NullCheck(GameDataManager::instance)->targetFrameRate;
    OrvexEngine::Application::set_targetFrameRate(targetFrameRate);
}
}
