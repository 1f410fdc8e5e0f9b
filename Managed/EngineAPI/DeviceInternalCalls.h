/*
 * Describes the native calls for system facts, the on-screen keyboard and text assets as three
 * X-macros, one for each class, so that each can be expanded on its own. Every row joins a C++
 * function shape to the managed name and signature it stands for. Text crosses in both directions
 * as managed string references, not as character buffers.
 */
#pragma once

// The internal calls of OrvexEngine.SystemInfo (static), TouchScreenKeyboard (instance calls but
// the static set_hideInput) and TextAsset (instance). The managed side instantiates the wrappers;
// the engine builds its registration table from the same lists.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
// Passed by pointer only, so its layout is not needed here.
struct TouchScreenKeyboard_InternalConstructorHelperArguments;
}

// These calls are static and take nothing, so both the C++ parameter list and the managed
// signature are empty.
#define ORVEX_SYSTEM_INFO_INTERNAL_CALLS(X)                                                                         \
    X(SystemInfo_get_operatingSystem, XelcorString*, (), "OrvexEngine.SystemInfo::get_operatingSystem", "()")        \
    X(SystemInfo_get_processorType, XelcorString*, (), "OrvexEngine.SystemInfo::get_processorType", "()")            \
    X(SystemInfo_get_systemMemorySize, int32_t, (), "OrvexEngine.SystemInfo::get_systemMemorySize", "()")            \
    X(SystemInfo_get_deviceModel, XelcorString*, (), "OrvexEngine.SystemInfo::get_deviceModel", "()")

// The managed signature alone does not tell a static call from an instance call: set_hideInput and
// set_active are both written (System.Boolean), yet the first takes just a bool and the second an
// object and a bool. A new row must therefore get its C++ parameters right. The constructor helper
// takes its argument block by address and its two strings separately, after the keyboard object
// that is being set up.
#define ORVEX_TOUCH_SCREEN_KEYBOARD_INTERNAL_CALLS(X)                                                               \
    X(TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper, void,                                      \
      (XelcorObject*, OrvexEngine::TouchScreenKeyboard_InternalConstructorHelperArguments*, XelcorString*,          \
       XelcorString*),                                                                                              \
      "OrvexEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",                             \
      "(OrvexEngine.TouchScreenKeyboard_InternalConstructorHelperArguments&,System.String,System.String)")          \
    X(TouchScreenKeyboard_Destroy, void, (XelcorObject*), "OrvexEngine.TouchScreenKeyboard::Destroy", "()")          \
    X(TouchScreenKeyboard_get_text, XelcorString*, (XelcorObject*), "OrvexEngine.TouchScreenKeyboard::get_text", "()") \
    X(TouchScreenKeyboard_set_text, void, (XelcorObject*, XelcorString*), "OrvexEngine.TouchScreenKeyboard::set_text", \
      "(System.String)")                                                                                            \
    X(TouchScreenKeyboard_set_hideInput, void, (bool), "OrvexEngine.TouchScreenKeyboard::set_hideInput",            \
      "(System.Boolean)")                                                                                           \
    X(TouchScreenKeyboard_get_active, bool, (XelcorObject*), "OrvexEngine.TouchScreenKeyboard::get_active", "()")    \
    X(TouchScreenKeyboard_set_active, void, (XelcorObject*, bool), "OrvexEngine.TouchScreenKeyboard::set_active",    \
      "(System.Boolean)")                                                                                           \
    X(TouchScreenKeyboard_get_done, bool, (XelcorObject*), "OrvexEngine.TouchScreenKeyboard::get_done", "()")        \
    X(TouchScreenKeyboard_get_wasCanceled, bool, (XelcorObject*), "OrvexEngine.TouchScreenKeyboard::get_wasCanceled", \
      "()")

// The empty signature still goes with one C++ parameter, the asset itself, since this is an
// instance call.
#define ORVEX_TEXT_ASSET_INTERNAL_CALLS(X)                                                                          \
    X(TextAsset_get_text, XelcorString*, (XelcorObject*), "OrvexEngine.TextAsset::get_text", "()")
