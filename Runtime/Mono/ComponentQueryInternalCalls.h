#pragma once

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

// The native side of the typed component queries, the list fills, layers, tags and the searches
// by tag and path of OrvexEngine.GameObject and Component.
const xelcor::InternalCallEntry* GetGameObjectQueryInternalCalls(size_t& count);
const xelcor::InternalCallEntry* GetComponentQueryInternalCalls(size_t& count);
