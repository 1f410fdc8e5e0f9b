#pragma once

#include "Runtime/ShaderProperties/FastPropertyName.h"

struct PassGlobals;

namespace Tessarine
{
// Copies what the current camera has rendered so far into a temporary render texture and
// publishes it in the global sheet: under `textureName`, grabbed once per camera however many
// passes name it, or, unnamed (-1), under "_GrabTexture", grabbed anew by every pass. Nothing
// happens while no camera renders.
void ApplyGrabPass(FastPropertyName textureName, PassGlobals& globals);

// Gives every grab texture back to the temporary pool; the camera's render loop calls it when
// the camera has finished.
void ReleaseGrabTextures();
// Forgets the grab textures without giving them back (the pool is going away).
void ResetGrabTextures();
}  // namespace Tessarine
