#pragma once

// The internal call of the synchronous resource load by path and type, which a resource
// request's asset reads. The engine builds its registration table from the same list.

#include "Platform/Xelcor/ObjectLayout.h"

#define ORVEX_RESOURCES_INTERNAL_CALLS(X)                                                                          \
    X(Resources_Load, XelcorObject*, (XelcorString*, XelcorObject*), "OrvexEngine.Resources::Load",                \
      "(System.String,System.Type)")
