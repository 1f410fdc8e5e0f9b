#pragma once

// The player's registration of the engine's optional modules, in their fixed order: animation,
// audio, cloud web services, particle systems, legacy particles, physics, 2D physics, text
// rendering, UI, analytics, connect settings, immediate-mode GUI. Places whose module this build
// does not have stay empty. Installed with SetModuleRegistrationFunction before the engine starts.
void RegisterEngineModules();
