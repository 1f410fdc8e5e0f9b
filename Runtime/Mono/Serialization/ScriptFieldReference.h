#pragma once

// The managed object a script's reference field may hold for an instance ID.

#include "Runtime/Mono/Serialization/ScriptFieldCommand.h"

// The object's wrapper; null when no object answers to the ID or when it is not of the field's
// class (that case is logged).
ScriptingObjectPtr ScriptFieldObjectFromInstanceID(int32_t instanceID, const ScriptFieldCommandArgs& args);
