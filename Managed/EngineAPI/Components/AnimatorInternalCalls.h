#pragma once

// The internal calls of OrvexEngine.Animator: its controller, the name hash and the triggers set
// by name. Instance calls take their receiver wrapper first. The managed class instantiates the
// wrappers; the engine builds its registration table from the same list.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

#define ORVEX_ANIMATOR_INTERNAL_CALLS(X)                                                                            \
    X(Animator_get_runtimeAnimatorController, XelcorObject*, (XelcorObject*),                                       \
      "OrvexEngine.Animator::get_runtimeAnimatorController", "()")                                                  \
    X(Animator_StringToHash, int32_t, (XelcorString*), "OrvexEngine.Animator::StringToHash", "(System.String)")      \
    X(Animator_SetTriggerString, void, (XelcorObject*, XelcorString*), "OrvexEngine.Animator::SetTriggerString",     \
      "(System.String)")                                                                                            \
    X(Animator_ResetTriggerString, void, (XelcorObject*, XelcorString*), "OrvexEngine.Animator::ResetTriggerString", \
      "(System.String)")
