#pragma once

// Binds Canvas (223), CanvasGroup (225) and CanvasRenderer (222) with their class callbacks.
// The Canvas class's initialisation creates the canvas manager and installs the UI's player-loop
// hooks and its camera-render callback; its cleanup removes them. The player calls this before
// RegisterAllClasses.
void RegisterCanvasClasses();

// The UI module's entries in the module registration (its place in the fixed order).
void RegisterUIModule();

namespace UI
{
void InstallCanvasHooks();
void RemoveCanvasHooks();
}  // namespace UI
