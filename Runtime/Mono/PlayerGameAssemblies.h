#pragma once

// The game's own managed assemblies: the player names the function that describes them, and
// the scripting bridge calls it right after it describes the engine's library, before the
// scripting manager opens the assemblies the data lists.
using GameAssemblyRegistration = void (*)();
void SetPlayerGameAssemblyRegistration(GameAssemblyRegistration registration);
