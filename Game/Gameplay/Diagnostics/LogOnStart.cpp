/*
 * Registers three components that each pass one constant line to the shared info log and keep no
 * state.
 */
#include "Game/Gameplay/Diagnostics/LogOnStart.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameLog.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::LogOnStartA, GameScripts::kGameAssemblyName, "", "LogOnStartA", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    // Registered without the private flag that purely engine-driven methods carry elsewhere, as a
    // wired event may call it too.
    c.Method<&Game::LogOnStartA::Start>("Start");
}

XELCOR_DEFINE_CLASS(Game::LogOnStartB, GameScripts::kGameAssemblyName, "", "LogOnStartB", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::LogOnStartB::Start>("Start");
}

XELCOR_DEFINE_CLASS(Game::LogOnStartC, GameScripts::kGameAssemblyName, "", "LogOnStartC", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::LogOnStartC::Start>("Start");
}

namespace Game
{
namespace
{
// One constant for A and B keeps their lines identical, so the text alone does not tell which of
// the two wrote it.
constexpr char kSharedStartLine[] = "LogOnStart: started";
}

void LogOnStartA::Start() { LogInfo(kSharedStartLine); }
void LogOnStartB::Start() { LogInfo(kSharedStartLine); }
void LogOnStartC::Start() { LogInfo("LogOnStartC: started"); }
}
