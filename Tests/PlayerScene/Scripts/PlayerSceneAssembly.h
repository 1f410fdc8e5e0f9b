#pragma once

// The cube scene's scripts: the test fixture of the player's end-to-end tests, their own managed
// assembly beside the game's band. The test builds of the player and the data builder describe
// it through their start-up seams (Classes/PlayerExtraAssemblies.h,
// Tools/DataBuilder/Command/DataBuilderExtraAssembly.h).

namespace PlayerSceneScripts
{
inline constexpr const char kAssemblyName[] = "PlayerSceneScripts.dll";
}

// Describes every class of the assembly to the managed runtime; call once it runs.
void RegisterPlayerSceneScriptsAssembly();
