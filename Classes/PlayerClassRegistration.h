#pragma once

// The player's native classes and the modules it registers in their places, after the runtime
// starts (AppInitRuntime) and before the engine does: what OrvexPlayer registers, for the player
// and for the tests that start it in their own process.
void RegisterPlayerClassesAndModules();
