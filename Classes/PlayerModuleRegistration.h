#pragma once

// The player's registration of the engine's optional modules, in their twelve fixed places: 1
// animation, 2 audio, 3 cloud web services, 4 particle systems, 5 legacy particles, 6 physics,
// 7 2D physics, 8 text rendering, 9 UI, 10 analytics, 11 connect settings, 12 immediate-mode
// GUI. A place whose module is not in this build registers nothing. The player installs it with
// SetModuleRegistrationFunction before engine initialisation.
void RegisterPlayerModules();
