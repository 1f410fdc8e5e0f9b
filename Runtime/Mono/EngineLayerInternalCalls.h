#pragma once

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

// The native side of OrvexEngine.LayerMask and OrvexEngine.SortingLayer: names and sorting
// positions from the tag manager.
const xelcor::InternalCallEntry* GetEngineLayerInternalCalls(size_t& count);
