#pragma once

// Describes the managed assemblies a build of the player opens beside the game's band: none in
// the player itself (Classes/PlayerNoExtraAssemblies.cpp); a test build links its own.
void RegisterPlayerExtraAssemblies();
