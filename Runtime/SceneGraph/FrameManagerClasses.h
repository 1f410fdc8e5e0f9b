#pragma once

// Binds the per-frame global managers of the scene graph (TimeManager, InputManager,
// DelayedCallManager) to their class-table rows. Engine initialisation calls it before
// RegisterAllClasses.
void RegisterFrameManagerClasses();
