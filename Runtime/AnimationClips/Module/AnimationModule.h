#pragma once

#include "Runtime/CoreServices/Modules/IAnimation.h"

// Place 1 of the module registration: a no-op on the secondary list, the module's create on
// the initialise list and its destroy on the clean-up list.
void RegisterAnimationModule();

