#include "Managed/GameScripts/GameAssembly.h"

#include "Managed/GameScripts/FrameReporter.h"
#include "Platform/Xelcor/Runtime.h"

void RegisterGameScriptsAssembly()
{
    xelcor::RegisterAssembly(GameScripts::kGameAssemblyName, {&GameScripts::FrameReporter::Class});
}
