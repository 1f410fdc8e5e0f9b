/*
 * Polls the renderer on the same object each frame and logs while it reports itself invisible.
 */
#include "Game/Gameplay/Display/InvisibleLogger.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameLog.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::InvisibleLogger, GameScripts::kGameAssemblyName, "", "InvisibleLogger", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::InvisibleLogger::Update>("Update", kMethodPrivate);
}

namespace Game
{
void InvisibleLogger::Update()
{
    // Visible means seen by any camera, not just the main one; an object without a renderer fails
    // the null check.
    if (!xelcor::NullCheck(GetComponent<OrvexEngine::Renderer>())->get_isVisible())
        LogInfo("InvisibleLogger: not visible");
}
}
