#pragma once

// Script objects (ScriptableObject instances) made from managed code, by type or by class name.
// Making the native script component itself belongs to the script component, which installs
// its creator here; until it does, creation answers null after the checks.

#include <string>

#include "Runtime/Mono/ScriptingWrappers.h"

class MonoScript;

struct ScriptObjectCreator
{
    // A new script component bound to the class (or to the script asset) and, when awake is set,
    // reset and woken; answers its managed wrapper.
    ScriptingObjectPtr (*createForClass)(ScriptingClassPtr klass, bool awake);
    ScriptingObjectPtr (*createForScript)(MonoScript& script);
};
void SetScriptObjectCreator(const ScriptObjectCreator& creator);
ScriptObjectCreator GetScriptObjectCreator();

// Null for a null type.
ScriptingObjectPtr CreateScriptableObjectFromType(ScriptingObjectPtr type, bool awake);
// Posts an error and answers null when no usable script asset has that class name.
ScriptingObjectPtr CreateScriptableObjectByName(const std::string& className);
