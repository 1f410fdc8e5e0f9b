#pragma once

// OrvexEngine.ICanvasRaycastFilter: a component that decides whether a screen point seen by a
// camera may hit its object. The C++ body only runs when a class fails to implement it.

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct Camera;

struct ICanvasRaycastFilter : System::Object
{
    XELCOR_MANAGED_CLASS();

    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera);
};
}
