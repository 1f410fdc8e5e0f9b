#pragma once

namespace GameScripts
{
// The game's own managed assembly, which the player data's scripting manager lists after the
// engine's.
inline constexpr const char kGameAssemblyName[] = "GameScripts.dll";
}

// Describes every class of the game assembly so that the engine can open it; call once the
// managed runtime runs.
void RegisterGameScriptsAssembly();
