/*
 * Writes DebugNote's line to the log from a separately registered class.
 */
#include "Game/FrontEnd/Effects/DebugNoteCopy.h"

#include "Game/FrontEnd/Effects/DebugNote.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::DebugNoteCopy, GameScripts::kGameAssemblyName, "", "DebugNoteCopy", OrvexEngine::MonoBehaviour)
{
    using Game::DebugNoteCopy;
    c.Flags(kTypeAttributePublic);
    c.Method<&DebugNoteCopy::Note>("Note");
}

namespace Game
{
void DebugNoteCopy::Note()
{
    // The text is taken from DebugNote, so a change there changes both notes.
    OrvexEngine::Debug::Log(System::String::FromUtf8(DebugNote::kNote));
}
}
