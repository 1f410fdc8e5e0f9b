#include "Game/GameScripts/GameAssembly.h"

#include "Game/GameScripts/ClickReporter.h"
#include "Game/GameScripts/Drifter.h"
#include "Game/GameScripts/FrameReporter.h"
#include "Game/GameScripts/Hud.h"
#include "Game/GameScripts/ImpactReporter.h"
#include "Game/GameScripts/Spinner.h"
#include "Game/Kit/KitAssembly.h"
#include "Managed/Analytics/AnalyticsAssembly.h"
#include "Managed/UIEventsControls/UIAssembly.h"
#include "Platform/Xelcor/Runtime.h"

void RegisterGameScriptsAssembly()
{
    xelcor::RegisterAssembly(GameScripts::kGameAssemblyName,
                             {&GameScripts::FrameReporter::Class, &GameScripts::Spinner::Class, &GameScripts::Drifter::Class,
                              &GameScripts::ImpactReporter::Class, &GameScripts::Hud::Class,
                              &GameScripts::ClickReporter::Class});
}

void RegisterGameManagedAssemblies()
{
    RegisterAnalyticsAssembly();
    RegisterUIAssembly();
    RegisterKitAssembly();
    RegisterGameScriptsAssembly();
}
