#pragma once

// The camera searches of the constraints, over the cameras in the order the engine lists them.

#include "Managed/EngineAPI/Components/Camera.h"

namespace Quillomar::ConstraintCameras
{
// The first camera whose culling mask holds `layer` (and, with `orthographicOnly`, that is
// orthographic), or null.
OrvexEngine::Camera* FirstSeeing(int32_t layer, bool orthographicOnly);
}
