#pragma once

// AddComponent called from managed code with a System.Type: a script class adds a script
// component, any other class the engine component of the same name.

#include <string>

#include "Runtime/Mono/ScriptingWrappers.h"

class Component;
class GameObject;
class MonoScript;

// Adds a script component bound to the script asset; installed by the script component.
using ScriptComponentAdder = Component* (*)(GameObject& gameObject, MonoScript& script, std::string* error);
void SetScriptComponentAdder(ScriptComponentAdder adder);

// The new component's managed wrapper, or null after logging why.
ScriptingObjectPtr AddComponentByManagedType(GameObject& gameObject, ScriptingObjectPtr type);
