#pragma once

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

// The native side of OrvexEngine.Transform: the values, the parent link, the children and the
// space conversions of the transform hierarchy.
const xelcor::InternalCallEntry* GetEngineTransformInternalCalls(size_t& count);
