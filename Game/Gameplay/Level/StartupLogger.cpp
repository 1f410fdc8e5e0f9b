/*
 * Registers a component whose Start writes a fixed message to the log; it keeps no state and does
 * nothing afterwards.
 */
#include "Game/Gameplay/Level/StartupLogger.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameLog.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::StartupLogger, GameScripts::kGameAssemblyName, "", "StartupLogger", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::StartupLogger::Start>("Start", kMethodPrivate);
}

namespace Game
{
void StartupLogger::Start() { LogInfo("StartupLogger: scene started"); }
}
