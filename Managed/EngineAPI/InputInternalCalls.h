#pragma once

// The internal calls of OrvexEngine.Input, all static. The managed side instantiates the
// wrappers; the engine builds its registration table from the same list.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
struct Touch;
struct Vector2;
struct Vector3;
}

#define ORVEX_INPUT_INTERNAL_CALLS(X)                                                                                \
    X(Input_GetKeyDownInt, bool, (int32_t), "OrvexEngine.Input::GetKeyDownInt", "(System.Int32)")                    \
    X(Input_GetKeyUpInt, bool, (int32_t), "OrvexEngine.Input::GetKeyUpInt", "(System.Int32)")                        \
    X(Input_GetAxis, float, (XelcorString*), "OrvexEngine.Input::GetAxis", "(System.String)")                        \
    X(Input_GetAxisRaw, float, (XelcorString*), "OrvexEngine.Input::GetAxisRaw", "(System.String)")                  \
    X(Input_GetButtonDown, bool, (XelcorString*), "OrvexEngine.Input::GetButtonDown", "(System.String)")             \
    X(Input_GetMouseButton, bool, (int32_t), "OrvexEngine.Input::GetMouseButton", "(System.Int32)")                  \
    X(Input_GetMouseButtonDown, bool, (int32_t), "OrvexEngine.Input::GetMouseButtonDown", "(System.Int32)")          \
    X(Input_GetMouseButtonUp, bool, (int32_t), "OrvexEngine.Input::GetMouseButtonUp", "(System.Int32)")              \
    X(Input_INTERNAL_get_mousePosition, void, (OrvexEngine::Vector3*), "OrvexEngine.Input::INTERNAL_get_mousePosition", \
      "(OrvexEngine.Vector3&)")                                                                                     \
    X(Input_INTERNAL_get_mouseScrollDelta, void, (OrvexEngine::Vector2*),                                            \
      "OrvexEngine.Input::INTERNAL_get_mouseScrollDelta", "(OrvexEngine.Vector2&)")                                  \
    X(Input_get_mousePresent, bool, (), "OrvexEngine.Input::get_mousePresent", "()")                                 \
    X(Input_get_touchCount, int32_t, (), "OrvexEngine.Input::get_touchCount", "()")                                  \
    X(Input_GetTouch, OrvexEngine::Touch, (int32_t), "OrvexEngine.Input::GetTouch", "(System.Int32)")                \
    X(Input_set_imeCompositionMode, void, (int32_t), "OrvexEngine.Input::set_imeCompositionMode",                    \
      "(OrvexEngine.IMECompositionMode)")                                                                           \
    X(Input_get_compositionString, XelcorString*, (), "OrvexEngine.Input::get_compositionString", "()")              \
    X(Input_INTERNAL_set_compositionCursorPos, void, (OrvexEngine::Vector2*),                                        \
      "OrvexEngine.Input::INTERNAL_set_compositionCursorPos", "(OrvexEngine.Vector2&)")
