/*
 * Describes eleven native calls as X-macro lists: a getter for the rectangle, and a getter and
 * setter for each of five Vector2 values. Whoever expands a list passes a macro as X and gets one
 * use of it per entry, with the C++ name, return type, parameter types, managed method name and
 * managed signature.
 */
#pragma once

// The internal calls of OrvexEngine.RectTransform: the layout values by address. The managed
// side instantiates the wrappers; Runtime/Mono builds its registration table from the same list.

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
// Forward declarations are enough because the lists name both types only through pointers.
struct Rect;
struct Vector2;
}

// Name is both pasted and turned into text: anchorMin gives the identifier
// RectTransform_INTERNAL_get_anchorMin and the string
// OrvexEngine.RectTransform::INTERNAL_get_anchorMin, so its spelling must match the managed
// method's.
#define ORVEX_RECT_TRANSFORM_VALUE_CALLS(X, Name)                                                                    \
    X(RectTransform_INTERNAL_get_##Name, void, (XelcorObject*, OrvexEngine::Vector2*),                                \
      "OrvexEngine.RectTransform::INTERNAL_get_" #Name, "(OrvexEngine.Vector2&)")                                     \
    X(RectTransform_INTERNAL_set_##Name, void, (XelcorObject*, OrvexEngine::Vector2*),                                \
      "OrvexEngine.RectTransform::INTERNAL_set_" #Name, "(OrvexEngine.Vector2&)")

// The rectangle has a getter and no setter.
#define ORVEX_RECT_TRANSFORM_INTERNAL_CALLS(X)                                                                       \
    X(RectTransform_INTERNAL_get_rect, void, (XelcorObject*, OrvexEngine::Rect*), "OrvexEngine.RectTransform::INTERNAL_get_rect", \
      "(OrvexEngine.Rect&)")                                                                                         \
    ORVEX_RECT_TRANSFORM_VALUE_CALLS(X, anchorMin)                                                                   \
    ORVEX_RECT_TRANSFORM_VALUE_CALLS(X, anchorMax)                                                                   \
    ORVEX_RECT_TRANSFORM_VALUE_CALLS(X, anchoredPosition)                                                            \
    ORVEX_RECT_TRANSFORM_VALUE_CALLS(X, sizeDelta)                                                                   \
    ORVEX_RECT_TRANSFORM_VALUE_CALLS(X, pivot)
