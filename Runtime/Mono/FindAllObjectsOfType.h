#pragma once

#include "Runtime/Mono/ScriptingWrappers.h"

// The search of every live object by a managed type. Mode 0 includes assets and inactive
// objects; mode 1 gives only what lives in a scene: active game objects, components of active
// game objects, scriptable objects and other non-scene objects, none of them loaded from a file.
enum FindObjectsMode
{
    kFindObjectsIncludingAssets = 0,
    kFindSceneObjectsOnly = 1,
};

// The native class a managed engine class stands for, or -1 for a class outside the engine's
// object hierarchy.
int ScriptingClassToNativeClassID(ScriptingClassPtr klass);

// A new array of the search class holding the wrappers found, by instance ID; null with an error
// logged when the type is null or no engine-object type.
ScriptingArrayPtr FindAllObjectsOfType(ScriptingObjectPtr searchType, FindObjectsMode mode);
