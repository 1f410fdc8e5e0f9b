#pragma once

// A component beside a graphic that swaps the material the graphic renders with: each modifier
// on the object receives the previous result and returns the next. The C++ body only runs when
// a class fails to implement the interface, and raises.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct Material;
}

namespace OrvexEngine::UI
{
struct IMaterialModifier : System::Object
{
    XELCOR_MANAGED_CLASS();

    Material* GetModifiedMaterial(Material* baseMaterial);
};
}
