#pragma once

// The managed object a script's reference field may hold for an instance ID.

#include <cstdint>

#include "Runtime/Mono/Serialization/ScriptFieldCommand.h"

// The object's wrapper; null when no object answers to the ID or when it is not of the field's
// class (that case is logged).
ScriptingObjectPtr ScriptFieldObjectFromInstanceID(int32_t instanceID, const ScriptFieldCommandArgs& args);

// The object itself when it may be stored in a field of that class (any object for no class);
// otherwise null, logged.
ScriptingObjectPtr ScriptFieldObjectOfClass(ScriptingObjectPtr object, ScriptingClassPtr fieldClass, const char* fieldName);

// What a reference read from stored data puts into `slot` now. A read on the loading path loads
// nothing: a target the load has not read yet (stored later in the same file, or in a file not
// loaded) reads as null and, inside a script component's read, is left pending with its slot so
// that the component stores it once the load's objects are read.
ScriptingObjectPtr ScriptFieldObjectForRead(int32_t instanceID, const ScriptFieldCommandArgs& args, uint32_t transferFlags,
                                            ScriptingObjectPtr* slot);
