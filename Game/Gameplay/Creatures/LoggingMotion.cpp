/*
 * Answers a contact with a log entry and hands back the shared one-frame coroutine.
 */
#include "Game/Gameplay/Creatures/LoggingMotion.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/OneFrameRoutine.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::LoggingMotion, GameScripts::kGameAssemblyName, "", "LoggingMotion", Game::CreatureMotionBase)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&Game::LoggingMotion::contactLine>("contactLine");
    c.Virtual<&Game::LoggingMotion::HandleContact>("HandleContact");
}

namespace Game
{
// This is a plain method and not an iterator, so the line is logged at the call itself, before the
// returned coroutine takes its first step.
System::Collections::IEnumerator* LoggingMotion::HandleContact()
{
    OrvexEngine::Debug::Log(reinterpret_cast<System::Object*>(contactLine));
    return OneFrameRoutine();
}
}
