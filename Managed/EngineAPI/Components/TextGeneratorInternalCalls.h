/*
 * Names the native calls behind a text generator in one X-macro, so that each expansion with
 * another X makes its own code from the same rows. A row gives the wrapper's name, the C++ return
 * type and parameters, then the managed name and signature as strings. The Populate row carries
 * the text and its settings in; the extents, count and list rows carry results out.
 */
#pragma once

// The internal calls of OrvexEngine.TextGenerator, whose native half is the engine's
// NativeTextGenerator held as the managed object's first field. Values cross by address; the
// three list calls fill managed lists of UIVertex, UICharInfo and UILineInfo.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
// These types cross only as pointers, so declarations are enough here and the header does not pull
// in their definitions.
struct Color;
struct Rect;
}
namespace System
{
struct String;
}

// The C++ parameters and the signature string of a row must be kept in step by hand. An instance
// call leaves its object out of the string: INTERNAL_get_rectExtents takes an object and a Rect
// pointer but is written with Rect& alone. Populate names the TextGenerator as its first managed
// parameter, so its 22 C++ parameters pair one to one with 22 managed types, with FontStyle and
// TextAnchor crossing as int32_t. Swapping two neighbours of the same type would still compile.
#define ORVEX_TEXT_GENERATOR_INTERNAL_CALLS(X)                                                                       \
    X(TextGenerator_Init, void, (XelcorObject*), "OrvexEngine.TextGenerator::Init", "()")                             \
    X(TextGenerator_Dispose_cpp, void, (XelcorObject*), "OrvexEngine.TextGenerator::Dispose_cpp", "()")               \
    X(TextGenerator_INTERNAL_CALL_Populate_Internal_cpp, bool,                                                        \
      (XelcorObject*, System::String*, XelcorObject*, OrvexEngine::Color*, int32_t, float, float, int32_t, bool, bool, \
       int32_t, int32_t, int32_t, int32_t, bool, int32_t, float, float, float, float, bool, bool),                    \
      "OrvexEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp",                                               \
      "(OrvexEngine.TextGenerator,System.String,OrvexEngine.Font,OrvexEngine.Color&,System.Int32,System.Single,"     \
      "System.Single,OrvexEngine.FontStyle,System.Boolean,System.Boolean,System.Int32,System.Int32,System.Int32,"     \
      "System.Int32,System.Boolean,OrvexEngine.TextAnchor,System.Single,System.Single,System.Single,System.Single,"   \
      "System.Boolean,System.Boolean)")                                                                               \
    X(TextGenerator_INTERNAL_get_rectExtents, void, (XelcorObject*, OrvexEngine::Rect*),                             \
      "OrvexEngine.TextGenerator::INTERNAL_get_rectExtents", "(OrvexEngine.Rect&)")                                   \
    X(TextGenerator_get_vertexCount, int32_t, (XelcorObject*), "OrvexEngine.TextGenerator::get_vertexCount", "()")    \
    X(TextGenerator_GetVerticesInternal, void, (XelcorObject*, XelcorObject*),                                        \
      "OrvexEngine.TextGenerator::GetVerticesInternal", "(System.Object)")                                            \
    X(TextGenerator_get_characterCount, int32_t, (XelcorObject*), "OrvexEngine.TextGenerator::get_characterCount",    \
      "()")                                                                                                           \
    X(TextGenerator_GetCharactersInternal, void, (XelcorObject*, XelcorObject*),                                      \
      "OrvexEngine.TextGenerator::GetCharactersInternal", "(System.Object)")                                          \
    X(TextGenerator_get_lineCount, int32_t, (XelcorObject*), "OrvexEngine.TextGenerator::get_lineCount", "()")        \
    X(TextGenerator_GetLinesInternal, void, (XelcorObject*, XelcorObject*),                                           \
      "OrvexEngine.TextGenerator::GetLinesInternal", "(System.Object)")
