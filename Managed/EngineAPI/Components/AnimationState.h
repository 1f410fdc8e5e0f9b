#pragma once

// OrvexEngine.AnimationState: the legacy animation state an event names as its sender. Nothing
// here fires legacy events, so no object of it is ever made by the engine.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct AnimationState : System::Object
{
    XELCOR_MANAGED_CLASS();
};
}
