/*
 * Registers four public methods without parameters, each of which writes one constant line, so
 * that the calls can be told apart in the log.
 */
#include "Game/Gameplay/Level/LogLines.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::LogLines, GameScripts::kGameAssemblyName, "", "LogLines", OrvexEngine::MonoBehaviour)
{
    using Game::LogLines;
    c.Flags(kTypeAttributePublic);
    c.Method<&LogLines::PrintLine>("PrintLine");
    c.Method<&LogLines::LogLineA>("LogLineA");
    c.Method<&LogLines::LogLineB>("LogLineB");
    c.Method<&LogLines::LogLineC>("LogLineC");
}

namespace Game
{
namespace
{
// Builds a managed string on each call and passes it as the plain object that the debug log takes;
// the three lettered lines share this path, while PrintLine goes through the behaviour's own
// print.
void Log(const char* line)
{
    OrvexEngine::Debug::Log(reinterpret_cast<System::Object*>(System::String::FromUtf8(line)));
}
}

void LogLines::PrintLine()
{
    print(reinterpret_cast<System::Object*>(System::String::FromUtf8("LogLines: printed")));
}

void LogLines::LogLineA()
{
    Log("LogLines: line A");
}

void LogLines::LogLineB()
{
    Log("LogLines: line B");
}

void LogLines::LogLineC()
{
    Log("LogLines: line C");
}
}
