#pragma once

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

// The native side of OrvexEngine.ScriptableObject: binding an instance made with new, and making
// script objects by class name or type.
const xelcor::InternalCallEntry* GetScriptObjectInternalCalls(size_t& count);
