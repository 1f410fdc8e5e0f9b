#pragma once

// Lets the player loop, the preload step, load integration and resource loading reach the
// processing queue. Each installed function does nothing while no queue exists.
void InstallSubstanceSystemHooks();
