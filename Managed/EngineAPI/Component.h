#pragma once

// The managed wrappers of components: Component, Behaviour and MonoBehaviour add no fields of
// their own, so the engine's two fields stay the only data of every wrapper.

#include "Managed/EngineAPI/Object.h"

namespace OrvexEngine
{
struct Component : Object
{
    XELCOR_MANAGED_CLASS();
};

struct Behaviour : Component
{
    XELCOR_MANAGED_CLASS();
};

// The base of every script component class.
struct MonoBehaviour : Behaviour
{
    XELCOR_MANAGED_CLASS();
};

// The base of script classes whose instances live without a game object.
struct ScriptableObject : Object
{
    XELCOR_MANAGED_CLASS();
};

// The base of scripts that an animator state machine calls.
struct StateMachineBehaviour : ScriptableObject
{
    XELCOR_MANAGED_CLASS();
};
}
