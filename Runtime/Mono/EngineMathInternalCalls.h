#pragma once

// The native side of the math types' internal calls: the engine's own math, and the engine's one
// shared random generator.

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

const xelcor::InternalCallEntry* GetEngineMathInternalCalls(size_t& count);
