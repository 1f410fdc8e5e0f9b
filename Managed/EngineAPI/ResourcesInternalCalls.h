#pragma once

// The internal calls of the resources API that the asynchronous operations rely on: the
// synchronous load by path and type, which a resource request's asset reads, and the unload of
// unused assets, which answers an operation. The engine builds its registration table from the
// same list.

#include "Platform/Xelcor/ObjectLayout.h"

#define ORVEX_RESOURCES_INTERNAL_CALLS(X)                                                                          \
    X(Resources_Load, XelcorObject*, (XelcorString*, XelcorObject*), "OrvexEngine.Resources::Load",                \
      "(System.String,System.Type)")                                                                               \
    X(Resources_UnloadUnusedAssets, XelcorObject*, (), "OrvexEngine.Resources::UnloadUnusedAssets", "()")
