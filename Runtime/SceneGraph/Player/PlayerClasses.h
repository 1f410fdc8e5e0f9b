#pragma once

// Binds the player's persistent classes (PlayerSettings) and answers the core's colour-space
// question from them. Engine start-up calls it before the class registry is built.
void RegisterPlayerClasses();

// Every persistent class of the scene graph the player reads: transforms, the frame managers,
// the player settings and the scene-management managers.
void RegisterPlayerEngineClasses();
