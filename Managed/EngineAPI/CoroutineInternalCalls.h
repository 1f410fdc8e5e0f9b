#pragma once

// The internal call of OrvexEngine.Coroutine: the handle's release of its native record, from its
// finalizer. The managed side instantiates the wrapper; the engine builds its table from the list.

#include "Platform/Xelcor/ObjectLayout.h"

#define ORVEX_COROUTINE_INTERNAL_CALLS(X)                                                                             \
    X(Coroutine_ReleaseCoroutine, void, (XelcorObject*), "OrvexEngine.Coroutine::ReleaseCoroutine", "()")
