#pragma once

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

// The native side of OrvexEngine.RectTransform: its rectangle and layout values.
const xelcor::InternalCallEntry* GetEngineRectTransformInternalCalls(size_t& count);
