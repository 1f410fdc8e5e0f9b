#include "Managed/GameScripts/GameAssembly.h"

#include "Managed/GameScripts/ClickReporter.h"
#include "Managed/GameScripts/Drifter.h"
#include "Managed/GameScripts/FrameReporter.h"
#include "Managed/GameScripts/Hud.h"
#include "Managed/GameScripts/ImpactReporter.h"
#include "Managed/GameScripts/Spinner.h"
#include "Platform/Xelcor/Runtime.h"

void RegisterGameScriptsAssembly()
{
    xelcor::RegisterAssembly(GameScripts::kGameAssemblyName,
                             {&GameScripts::FrameReporter::Class, &GameScripts::Spinner::Class, &GameScripts::Drifter::Class,
                              &GameScripts::ImpactReporter::Class, &GameScripts::Hud::Class,
                              &GameScripts::ClickReporter::Class});
}
