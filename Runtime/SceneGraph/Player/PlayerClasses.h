#pragma once

// Binds the player's persistent classes (PlayerSettings). Engine start-up calls it before the
// class registry is built.
void RegisterPlayerClasses();
