#pragma once

#include "Runtime/CoreServices/Modules/IAnimation.h"

// Place 1 of the module registration: a no-op on the secondary list, the module's create on
// the initialise list and its destroy on the clean-up list.
void RegisterAnimationModule();

// The skin-matrix job the module's create installs. Matrices come from the skeleton pose an
// animator without transforms writes, which this runtime does not produce yet: no matrices.
bool SkinMatrixJob(const SkinMatricesTask& task);
