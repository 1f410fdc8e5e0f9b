#pragma once

// The older names under which a script field's value may be stored, as its class declares them
// with FormerlySerializedAsAttribute: data written before a field was renamed still reads into it.

#include "Runtime/Mono/ScriptingWrappers.h"

// The names as one list "first\0second\0\0", kept until the process ends so that command lists
// can point at it; null when the field declares none.
const char* FormerScriptFieldNames(ScriptingFieldPtr field, ScriptingClassPtr formerlySerializedAsClass);
