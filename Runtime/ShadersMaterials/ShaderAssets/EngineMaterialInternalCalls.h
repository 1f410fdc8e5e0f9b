#pragma once

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

// The native side of OrvexEngine.Material: shader, colours, floats, textures, keywords and the
// copy constructor, each landing in one Material operation.
const xelcor::InternalCallEntry* GetEngineMaterialInternalCalls(size_t& count);
