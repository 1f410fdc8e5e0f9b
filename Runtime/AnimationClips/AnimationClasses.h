#pragma once

// Binds the animation clip classes (Motion, AnimationClip) to their class-table rows and gives
// the state-machine runtime the clip layer's services; the player's start-up calls it beside
// the other class registrations.
void RegisterAnimationClasses();
