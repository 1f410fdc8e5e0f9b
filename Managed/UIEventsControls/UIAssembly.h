#pragma once

// Describes "OrvexEngine.UI.dll" to the managed runtime: every class of the UI's base, graphics
// and layout, events and controls. The player calls it right after the engine's library.
void RegisterUIAssembly();
