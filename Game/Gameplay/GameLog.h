#pragma once

// The game's log lines: information and scene faults, each a fixed text with an optional value
// appended.

#include <string>

#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace Game
{
inline void LogInfo(const std::string& line)
{
    OrvexEngine::Debug::Log(reinterpret_cast<System::Object*>(System::String::FromUtf8(line.c_str())));
}

inline void LogSceneFault(const std::string& line)
{
    OrvexEngine::Debug::LogError(reinterpret_cast<System::Object*>(System::String::FromUtf8(line.c_str())));
}
}
