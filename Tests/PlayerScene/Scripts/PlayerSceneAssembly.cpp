/*
 * Hands the class descriptions of the cube scene's scripts to the managed runtime as one assembly.
 */
#include "Tests/PlayerScene/Scripts/PlayerSceneAssembly.h"

#include "Platform/Xelcor/Runtime.h"
#include "Tests/PlayerScene/Scripts/ClickReporter.h"
#include "Tests/PlayerScene/Scripts/Drifter.h"
#include "Tests/PlayerScene/Scripts/FrameReporter.h"
#include "Tests/PlayerScene/Scripts/Hud.h"
#include "Tests/PlayerScene/Scripts/ImpactReporter.h"
#include "Tests/PlayerScene/Scripts/Spinner.h"

void RegisterPlayerSceneScriptsAssembly()
{
    // The name must be the one given in each script's class definition, so both use kAssemblyName.
    // A new script has to be added to this list as well.
    xelcor::RegisterAssembly(PlayerSceneScripts::kAssemblyName,
                             {&PlayerSceneScripts::FrameReporter::Class, &PlayerSceneScripts::Spinner::Class,
                              &PlayerSceneScripts::Drifter::Class, &PlayerSceneScripts::ImpactReporter::Class,
                              &PlayerSceneScripts::Hud::Class, &PlayerSceneScripts::ClickReporter::Class});
}
