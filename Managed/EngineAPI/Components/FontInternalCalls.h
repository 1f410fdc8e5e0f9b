#pragma once

// The internal calls of OrvexEngine.Font. The managed side instantiates the wrappers; the engine
// builds its registration tables from the same list.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

#define ORVEX_FONT_INTERNAL_CALLS(X)                                                                                 \
    X(Font_get_material, XelcorObject*, (XelcorObject*), "OrvexEngine.Font::get_material", "()")                      \
    X(Font_HasCharacter, bool, (XelcorObject*, uint16_t), "OrvexEngine.Font::HasCharacter", "(System.Char)")          \
    X(Font_get_dynamic, bool, (XelcorObject*), "OrvexEngine.Font::get_dynamic", "()")                                 \
    X(Font_get_fontSize, int32_t, (XelcorObject*), "OrvexEngine.Font::get_fontSize", "()")
