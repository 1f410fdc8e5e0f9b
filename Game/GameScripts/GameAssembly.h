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

// Describes every managed assembly of the game's band beside the engine's library, in the order
// the player opens them: the analytics client's, the UI's, the kit's, then the game's.
void RegisterGameManagedAssemblies();
