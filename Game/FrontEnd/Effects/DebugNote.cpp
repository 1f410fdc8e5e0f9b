/*
 * Writes a fixed note to the log whenever the public Note method is called, with no state kept
 * between calls.
 */
#include "Game/FrontEnd/Effects/DebugNote.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::DebugNote, GameScripts::kGameAssemblyName, "", "DebugNote", OrvexEngine::MonoBehaviour)
{
    using Game::DebugNote;
    c.Flags(kTypeAttributePublic);
    c.Method<&DebugNote::Note>("Note");
}

namespace Game
{
void DebugNote::Note()
{
    OrvexEngine::Debug::Log(System::String::FromUtf8(kNote));
}
}
