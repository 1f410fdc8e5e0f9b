#pragma once

// What a script class's attributes demand before its component joins a game object, answered by
// the managed AttributeHelperEngine: at most one component of its single-instance ancestor, and
// its required components present first.

#include <string>

#include "Runtime/Mono/ScriptingWrappers.h"

class GameObject;

// False with the error text when the game object already holds a script component of the class's
// single-instance ancestor or of a class derived from it.
bool CheckSingleInstanceScript(GameObject& gameObject, ScriptingClassPtr klass, const std::string& scriptName, std::string* error);

// Adds each required component the game object lacks, engine components by class and scripts by
// their script asset, before the script's own component; false with the error of the first failure.
bool AddRequiredComponentsOfScript(GameObject& gameObject, ScriptingClassPtr klass, std::string* error);
