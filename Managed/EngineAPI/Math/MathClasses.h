#pragma once

// The math value types and helpers of the engine assembly, and where they are registered.

#include "Managed/EngineAPI/EngineImage.h"

namespace OrvexEngine
{
// Describes Mathf, Random, the vectors, Quaternion, Matrix4x4, the colours, Rect, Bounds, Ray, Plane, LayerMask and the text and
// time helpers in the engine assembly; the assembly's registration calls it.
void RegisterEngineMathClasses();
}
