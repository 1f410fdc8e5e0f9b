#pragma once

#include "Runtime/Mono/ScriptingWrappers.h"

// The tag number of a managed tag name; raises a managed exception for a null or unknown name.
int TagFromManagedString(ScriptingStringPtr name);
