#pragma once

// The internal calls of the engine classes whose data lives in a native record owned through
// their first field: OrvexEngine.AnimationCurve, OrvexEngine.Gradient, OrvexEngine.RectOffset.
// Receiver first. The managed side instantiates the wrappers; the engine builds its registration
// table from the same lists.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

// The keys argument is a managed OrvexEngine.Keyframe[] (or null).
#define ORVEX_ANIMATION_CURVE_INTERNAL_CALLS(X)                                                                      \
    X(AnimationCurve_Init, void, (XelcorObject*, XelcorObject*), "OrvexEngine.AnimationCurve::Init",                  \
      "(OrvexEngine.Keyframe[])")                                                                                   \
    X(AnimationCurve_Cleanup, void, (XelcorObject*), "OrvexEngine.AnimationCurve::Cleanup", "()")

#define ORVEX_GRADIENT_INTERNAL_CALLS(X)                                                                             \
    X(Gradient_Init, void, (XelcorObject*), "OrvexEngine.Gradient::Init", "()")                                       \
    X(Gradient_Cleanup, void, (XelcorObject*), "OrvexEngine.Gradient::Cleanup", "()")

#define ORVEX_RECT_OFFSET_SIDE_CALLS(X, Side)                                                                        \
    X(RectOffset_get_##Side, int32_t, (XelcorObject*), "OrvexEngine.RectOffset::get_" #Side, "()")                    \
    X(RectOffset_set_##Side, void, (XelcorObject*, int32_t), "OrvexEngine.RectOffset::set_" #Side, "(System.Int32)")

#define ORVEX_RECT_OFFSET_INTERNAL_CALLS(X)                                                                          \
    X(RectOffset_Init, void, (XelcorObject*), "OrvexEngine.RectOffset::Init", "()")                                   \
    X(RectOffset_Cleanup, void, (XelcorObject*), "OrvexEngine.RectOffset::Cleanup", "()")                             \
    ORVEX_RECT_OFFSET_SIDE_CALLS(X, left)                                                                            \
    ORVEX_RECT_OFFSET_SIDE_CALLS(X, right)                                                                           \
    ORVEX_RECT_OFFSET_SIDE_CALLS(X, top)                                                                             \
    ORVEX_RECT_OFFSET_SIDE_CALLS(X, bottom)                                                                          \
    X(RectOffset_get_horizontal, int32_t, (XelcorObject*), "OrvexEngine.RectOffset::get_horizontal", "()")            \
    X(RectOffset_get_vertical, int32_t, (XelcorObject*), "OrvexEngine.RectOffset::get_vertical", "()")
