/*
 * Describes the native calls as X-macro lists: a list takes a macro X and applies it once to each
 * call. An entry gives, in order, the C++ identifier, the return type, the parameter types in
 * parentheses, the managed full name and the managed parameter list as text.
 * IMGUIInternalCallWrappers.h expands the combined list into wrappers, which the GUI classes use
 * in the form GUIUtility_Internal_ExitGUI::Invoke(). The lists themselves don't compare an entry's
 * C++ types with its managed text, so the two must be changed together.
 */
#pragma once

// The internal calls of the immediate-mode GUI classes: Event, GUI, GUILayoutUtility,
// GUISettings, GUIStyleState, GUIStyle and GUIUtility. The managed side instantiates the
// wrappers; the engine builds its registration tables from the same lists. Managed objects
// travel as XelcorObject*, pointers to native style records as void*.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
// Forward declarations are enough because the entries use these structs only behind pointers,
// which spares the header the math includes. The entries spell the names in full, as
// OrvexEngine::Rect, so they resolve in whatever namespace a list is expanded. A struct crosses
// the boundary by address, and the managed text shows it with an ampersand: OrvexEngine::Rect*
// pairs with OrvexEngine.Rect&.
struct Color;
struct Rect;
struct Vector2;
}
namespace System
{
// Strings are the exception among managed objects: they keep their own type, as in
// Event_get_commandName and GUIStyle_set_name, while events, styles, contents and fonts travel as
// XelcorObject*.
struct String;
}

// Whether a call is an instance or a static one shows in the two parameter lists. An instance call
// has the object as an extra first C++ parameter that the text leaves out: Event_set_displayIndex
// takes (XelcorObject*, int32_t) against "(System.Int32)". Event_PopEvent and
// Event_Internal_SetNativeEvent are static, so their text names each parameter. The C++ list needs
// its own parentheses, since its commas would otherwise split it into several macro arguments.
// Enum values such as the event type travel as int32_t, and a character as the uint16_t that
// matches a 16-bit managed char.
#define ORVEX_EVENT_INTERNAL_CALLS(X)                                                                                 \
    X(Event_Init, void, (XelcorObject*, int32_t), "OrvexEngine.Event::Init", "(System.Int32)")                        \
    X(Event_Cleanup, void, (XelcorObject*), "OrvexEngine.Event::Cleanup", "()")                                       \
    X(Event_get_rawType, int32_t, (XelcorObject*), "OrvexEngine.Event::get_rawType", "()")                            \
    X(Event_get_type, int32_t, (XelcorObject*), "OrvexEngine.Event::get_type", "()")                                  \
    X(Event_Internal_GetMousePosition, void, (XelcorObject*, OrvexEngine::Vector2*),                                  \
      "OrvexEngine.Event::Internal_GetMousePosition", "(OrvexEngine.Vector2&)")                                       \
    X(Event_get_modifiers, int32_t, (XelcorObject*), "OrvexEngine.Event::get_modifiers", "()")                        \
    X(Event_get_character, uint16_t, (XelcorObject*), "OrvexEngine.Event::get_character", "()")                       \
    X(Event_get_keyCode, int32_t, (XelcorObject*), "OrvexEngine.Event::get_keyCode", "()")                            \
    X(Event_get_commandName, System::String*, (XelcorObject*), "OrvexEngine.Event::get_commandName", "()")            \
    X(Event_set_displayIndex, void, (XelcorObject*, int32_t), "OrvexEngine.Event::set_displayIndex", "(System.Int32)") \
    X(Event_Internal_SetNativeEvent, void, (void*), "OrvexEngine.Event::Internal_SetNativeEvent", "(System.IntPtr)")  \
    X(Event_PopEvent, bool, (XelcorObject*), "OrvexEngine.Event::PopEvent", "(OrvexEngine.Event)")

// These calls are static, so the C++ and managed parameter lists match one to one. The two window
// calls take the window's id and a rectangle by address. The INTERNAL_CALL_ prefix is part of the
// managed method name and has to appear in the text as well as in the identifier. A call without
// parameters still needs the empty pair of parentheses as its third argument, as the cursor flash
// speed shows, or the text after it would move into the wrong position.
#define ORVEX_GUI_INTERNAL_CALLS(X)                                                                                   \
    X(GUI_set_changed, void, (bool), "OrvexEngine.GUI::set_changed", "(System.Boolean)")                              \
    X(GUILayoutUtility_INTERNAL_CALL_Internal_GetWindowRect, void, (int32_t, OrvexEngine::Rect*),                     \
      "OrvexEngine.GUILayoutUtility::INTERNAL_CALL_Internal_GetWindowRect", "(System.Int32,OrvexEngine.Rect&)")      \
    X(GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow, void, (int32_t, OrvexEngine::Rect*),                        \
      "OrvexEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow", "(System.Int32,OrvexEngine.Rect&)")         \
    X(GUISettings_Internal_GetCursorFlashSpeed, float, (), "OrvexEngine.GUISettings::Internal_GetCursorFlashSpeed", "()")

// Instance calls throughout: each receives the managed state object itself, not the pointer in its
// m_Ptr. The two background getters have the same C++ shape and differ only in name, so the
// compiler can't tell when one is used for the other; the second goes with the view that may be
// built on the loading thread. The text colour is passed by address, not by value. When adding an
// entry at the end, give the old last line a backslash and leave the new one without, because a
// trailing backslash would join the next line to the macro.
#define ORVEX_GUI_STYLE_STATE_INTERNAL_CALLS(X)                                                                       \
    X(GUIStyleState_Init, void, (XelcorObject*), "OrvexEngine.GUIStyleState::Init", "()")                             \
    X(GUIStyleState_Cleanup, void, (XelcorObject*), "OrvexEngine.GUIStyleState::Cleanup", "()")                       \
    X(GUIStyleState_GetBackgroundInternal, XelcorObject*, (XelcorObject*),                                            \
      "OrvexEngine.GUIStyleState::GetBackgroundInternal", "()")                                                       \
    X(GUIStyleState_GetBackgroundInternalFromDeserialization, XelcorObject*, (XelcorObject*),                         \
      "OrvexEngine.GUIStyleState::GetBackgroundInternalFromDeserialization", "()")                                    \
    X(GUIStyleState_INTERNAL_set_textColor, void, (XelcorObject*, OrvexEngine::Color*),                               \
      "OrvexEngine.GUIStyleState::INTERNAL_set_textColor", "(OrvexEngine.Color&)")

// The plain fields of the style record: a getter and a setter each (bool setters store any
// non-zero value as true).
#define ORVEX_GUI_STYLE_GETTER_CALL(X, name, unused, cType)                                                             \
    X(GUIStyle_get_##name, cType, (XelcorObject*), "OrvexEngine.GUIStyle::get_" #name, "()")
// The ## operator builds the identifier, # turns the field name into text, and neighbouring string
// literals join into one. For fontSize with "System.Int32" this gives GUIStyle_set_fontSize,
// "OrvexEngine.GUIStyle::set_fontSize" and "(System.Int32)"; the getter gives
// GUIStyle_get_fontSize, returning the C++ type, with "()". The getter ignores its third argument,
// which is there so that both macros are called with the same shape. The name must be a bare
// identifier spelled exactly as the managed property, since it ends up in both places.
#define ORVEX_GUI_STYLE_SETTER_CALL(X, name, managedType, cType)                                                      \
    X(GUIStyle_set_##name, void, (XelcorObject*, cType), "OrvexEngine.GUIStyle::set_" #name, "(" managedType ")")

// Instance calls on a style object, which is the first C++ parameter; InitCopy takes a second
// object, the style to copy from. Eleven fields use the getter and setter macros, giving 22
// entries. The content and clip offsets are written out by hand because a Vector2 travels by
// address in both directions, while the getter macro returns its value directly. Style states and
// rect offsets are reached by an int index and a raw pointer, so one Get and Assign pair serves
// several slots. For the enum fields the text names the managed enum while the C++ type stays
// int32_t.
#define ORVEX_GUI_STYLE_RECORD_INTERNAL_CALLS(X)                                                                      \
    X(GUIStyle_Init, void, (XelcorObject*), "OrvexEngine.GUIStyle::Init", "()")                                       \
    X(GUIStyle_InitCopy, void, (XelcorObject*, XelcorObject*), "OrvexEngine.GUIStyle::InitCopy", "(OrvexEngine.GUIStyle)") \
    X(GUIStyle_Cleanup, void, (XelcorObject*), "OrvexEngine.GUIStyle::Cleanup", "()")                                 \
    X(GUIStyle_get_name, System::String*, (XelcorObject*), "OrvexEngine.GUIStyle::get_name", "()")                    \
    X(GUIStyle_set_name, void, (XelcorObject*, System::String*), "OrvexEngine.GUIStyle::set_name", "(System.String)") \
    X(GUIStyle_GetStyleStatePtr, void*, (XelcorObject*, int32_t), "OrvexEngine.GUIStyle::GetStyleStatePtr", "(System.Int32)") \
    X(GUIStyle_AssignStyleState, void, (XelcorObject*, int32_t, void*), "OrvexEngine.GUIStyle::AssignStyleState",   \
      "(System.Int32,System.IntPtr)")                                                                                 \
    X(GUIStyle_GetRectOffsetPtr, void*, (XelcorObject*, int32_t), "OrvexEngine.GUIStyle::GetRectOffsetPtr", "(System.Int32)") \
    X(GUIStyle_AssignRectOffset, void, (XelcorObject*, int32_t, void*), "OrvexEngine.GUIStyle::AssignRectOffset",   \
      "(System.Int32,System.IntPtr)")                                                                                 \
    ORVEX_GUI_STYLE_GETTER_CALL(X, imagePosition, "", int32_t)                                                        \
    ORVEX_GUI_STYLE_SETTER_CALL(X, imagePosition, "OrvexEngine.ImagePosition", int32_t)                               \
    ORVEX_GUI_STYLE_GETTER_CALL(X, alignment, "", int32_t)                                                            \
    ORVEX_GUI_STYLE_SETTER_CALL(X, alignment, "OrvexEngine.TextAnchor", int32_t)                                      \
    ORVEX_GUI_STYLE_GETTER_CALL(X, clipping, "", int32_t)                                                             \
    ORVEX_GUI_STYLE_SETTER_CALL(X, clipping, "OrvexEngine.TextClipping", int32_t)                                     \
    ORVEX_GUI_STYLE_GETTER_CALL(X, fontSize, "", int32_t)                                                             \
    ORVEX_GUI_STYLE_SETTER_CALL(X, fontSize, "System.Int32", int32_t)                                                 \
    ORVEX_GUI_STYLE_GETTER_CALL(X, fontStyle, "", int32_t)                                                            \
    ORVEX_GUI_STYLE_SETTER_CALL(X, fontStyle, "OrvexEngine.FontStyle", int32_t)                                       \
    ORVEX_GUI_STYLE_GETTER_CALL(X, wordWrap, "", bool)                                                                \
    ORVEX_GUI_STYLE_SETTER_CALL(X, wordWrap, "System.Boolean", bool)                                                  \
    ORVEX_GUI_STYLE_GETTER_CALL(X, richText, "", bool)                                                                \
    ORVEX_GUI_STYLE_SETTER_CALL(X, richText, "System.Boolean", bool)                                                  \
    ORVEX_GUI_STYLE_GETTER_CALL(X, stretchWidth, "", bool)                                                            \
    ORVEX_GUI_STYLE_SETTER_CALL(X, stretchWidth, "System.Boolean", bool)                                              \
    ORVEX_GUI_STYLE_GETTER_CALL(X, stretchHeight, "", bool)                                                           \
    ORVEX_GUI_STYLE_SETTER_CALL(X, stretchHeight, "System.Boolean", bool)                                             \
    ORVEX_GUI_STYLE_GETTER_CALL(X, fixedWidth, "", float)                                                             \
    ORVEX_GUI_STYLE_SETTER_CALL(X, fixedWidth, "System.Single", float)                                                \
    ORVEX_GUI_STYLE_GETTER_CALL(X, fixedHeight, "", float)                                                            \
    ORVEX_GUI_STYLE_SETTER_CALL(X, fixedHeight, "System.Single", float)                                               \
    X(GUIStyle_INTERNAL_get_contentOffset, void, (XelcorObject*, OrvexEngine::Vector2*),                              \
      "OrvexEngine.GUIStyle::INTERNAL_get_contentOffset", "(OrvexEngine.Vector2&)")                                   \
    X(GUIStyle_INTERNAL_set_contentOffset, void, (XelcorObject*, OrvexEngine::Vector2*),                              \
      "OrvexEngine.GUIStyle::INTERNAL_set_contentOffset", "(OrvexEngine.Vector2&)")                                   \
    X(GUIStyle_INTERNAL_get_Internal_clipOffset, void, (XelcorObject*, OrvexEngine::Vector2*),                        \
      "OrvexEngine.GUIStyle::INTERNAL_get_Internal_clipOffset", "(OrvexEngine.Vector2&)")                             \
    X(GUIStyle_INTERNAL_set_Internal_clipOffset, void, (XelcorObject*, OrvexEngine::Vector2*),                        \
      "OrvexEngine.GUIStyle::INTERNAL_set_Internal_clipOffset", "(OrvexEngine.Vector2&)")                             \
    X(GUIStyle_SetFontInternal, void, (XelcorObject*, XelcorObject*), "OrvexEngine.GUIStyle::SetFontInternal",       \
      "(OrvexEngine.Font)")                                                                                           \
    X(GUIStyle_GetFontInternal, XelcorObject*, (XelcorObject*), "OrvexEngine.GUIStyle::GetFontInternal", "()")       \
    X(GUIStyle_GetFontInternalDuringLoadingThread, XelcorObject*, (XelcorObject*),                                    \
      "OrvexEngine.GUIStyle::GetFontInternalDuringLoadingThread", "()")

// Static calls, so a style comes in as an explicit void* matched by System.IntPtr. Internal_Draw
// and Internal_DrawWithTextSelection differ: their void* is the address of an argument block,
// shown as a by-reference struct in the text. Any object pointer converts to void* without a cast,
// so the compiler won't notice a style object passed where its native pointer belongs. Several
// results come back through pointers: CalcMinMaxWidth fills two floats, and
// CalcSizeWithConstraints takes two Vector2 addresses whose order has to be kept by hand.
#define ORVEX_GUI_STYLE_DRAWING_INTERNAL_CALLS(X)                                                                     \
    X(GUIStyle_Internal_Draw, void, (XelcorObject*, void*), "OrvexEngine.GUIStyle::Internal_Draw",                   \
      "(OrvexEngine.GUIContent,OrvexEngine.Internal_DrawArguments&)")                                                 \
    X(GUIStyle_INTERNAL_CALL_Internal_Draw2, void, (void*, OrvexEngine::Rect*, XelcorObject*, int32_t, bool),        \
      "OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2",                                                           \
      "(System.IntPtr,OrvexEngine.Rect&,OrvexEngine.GUIContent,System.Int32,System.Boolean)")                         \
    X(GUIStyle_INTERNAL_CALL_Internal_DrawPrefixLabel, void, (void*, OrvexEngine::Rect*, XelcorObject*, int32_t, bool), \
      "OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_DrawPrefixLabel",                                                 \
      "(System.IntPtr,OrvexEngine.Rect&,OrvexEngine.GUIContent,System.Int32,System.Boolean)")                         \
    X(GUIStyle_Internal_DrawWithTextSelection, void, (XelcorObject*, void*),                                          \
      "OrvexEngine.GUIStyle::Internal_DrawWithTextSelection",                                                         \
      "(OrvexEngine.GUIContent,OrvexEngine.Internal_DrawWithTextSelectionArguments&)")                                \
    X(GUIStyle_INTERNAL_CALL_Internal_DrawCursor, void, (void*, OrvexEngine::Rect*, XelcorObject*, int32_t, OrvexEngine::Color*), \
      "OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_DrawCursor",                                                      \
      "(System.IntPtr,OrvexEngine.Rect&,OrvexEngine.GUIContent,System.Int32,OrvexEngine.Color&)")                    \
    X(GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition, void,                                                   \
      (void*, OrvexEngine::Rect*, XelcorObject*, int32_t, OrvexEngine::Vector2*),                                     \
      "OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition",                                          \
      "(System.IntPtr,OrvexEngine.Rect&,OrvexEngine.GUIContent,System.Int32,OrvexEngine.Vector2&)")                  \
    X(GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex, int32_t,                                                  \
      (void*, OrvexEngine::Rect*, XelcorObject*, OrvexEngine::Vector2*),                                              \
      "OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex",                                            \
      "(System.IntPtr,OrvexEngine.Rect&,OrvexEngine.GUIContent,OrvexEngine.Vector2&)")                               \
    X(GUIStyle_Internal_GetNumCharactersThatFitWithinWidth, int32_t, (void*, System::String*, float),                 \
      "OrvexEngine.GUIStyle::Internal_GetNumCharactersThatFitWithinWidth", "(System.IntPtr,System.String,System.Single)") \
    X(GUIStyle_Internal_CalcSize, void, (void*, XelcorObject*, OrvexEngine::Vector2*),                                \
      "OrvexEngine.GUIStyle::Internal_CalcSize", "(System.IntPtr,OrvexEngine.GUIContent,OrvexEngine.Vector2&)")       \
    X(GUIStyle_INTERNAL_CALL_Internal_CalcSizeWithConstraints, void,                                                  \
      (void*, XelcorObject*, OrvexEngine::Vector2*, OrvexEngine::Vector2*),                                           \
      "OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_CalcSizeWithConstraints",                                         \
      "(System.IntPtr,OrvexEngine.GUIContent,OrvexEngine.Vector2&,OrvexEngine.Vector2&)")                             \
    X(GUIStyle_Internal_CalcHeight, float, (void*, XelcorObject*, float), "OrvexEngine.GUIStyle::Internal_CalcHeight", \
      "(System.IntPtr,OrvexEngine.GUIContent,System.Single)")                                                         \
    X(GUIStyle_Internal_CalcMinMaxWidth, void, (void*, XelcorObject*, float*, float*),                                \
      "OrvexEngine.GUIStyle::Internal_CalcMinMaxWidth",                                                               \
      "(System.IntPtr,OrvexEngine.GUIContent,System.Single&,System.Single&)")                                         \
    X(GUIStyle_Internal_GetLineHeight, float, (void*), "OrvexEngine.GUIStyle::Internal_GetLineHeight", "(System.IntPtr)") \
    X(GUIStyle_Internal_GetCursorFlashOffset, float, (), "OrvexEngine.GUIStyle::Internal_GetCursorFlashOffset", "()")  \
    X(GUIStyle_SetDefaultFont, void, (XelcorObject*), "OrvexEngine.GUIStyle::SetDefaultFont", "(OrvexEngine.Font)")

// Static calls behind GUIUtility. Some entries carry the property's own getter name, as
// keyboardControl does, while hotControl and pixelsPerPoint go through a differently named
// internal method, so the wrapper to call can't be guessed from the property.
// Internal_GetDefaultSkin takes the skin mode that BeginGUI stored and returns a plain
// XelcorObject*, which the caller converts to GUISkin. Internal_GetGUIDepth backs the check that a
// pass is running. A new list also has to be named in ORVEX_IMGUI_INTERNAL_CALLS below, or the
// wrapper header won't generate anything for it.
#define ORVEX_GUI_UTILITY_INTERNAL_CALLS(X)                                                                           \
    X(GUIUtility_Internal_GetPixelsPerPoint, float, (), "OrvexEngine.GUIUtility::Internal_GetPixelsPerPoint", "()")   \
    X(GUIUtility_Internal_GetHotControl, int32_t, (), "OrvexEngine.GUIUtility::Internal_GetHotControl", "()")         \
    X(GUIUtility_get_keyboardControl, int32_t, (), "OrvexEngine.GUIUtility::get_keyboardControl", "()")               \
    X(GUIUtility_get_systemCopyBuffer, System::String*, (), "OrvexEngine.GUIUtility::get_systemCopyBuffer", "()")     \
    X(GUIUtility_set_systemCopyBuffer, void, (System::String*), "OrvexEngine.GUIUtility::set_systemCopyBuffer",      \
      "(System.String)")                                                                                              \
    X(GUIUtility_Internal_GetDefaultSkin, XelcorObject*, (int32_t), "OrvexEngine.GUIUtility::Internal_GetDefaultSkin", \
      "(System.Int32)")                                                                                               \
    X(GUIUtility_Internal_ExitGUI, void, (), "OrvexEngine.GUIUtility::Internal_ExitGUI", "()")                        \
    X(GUIUtility_Internal_GetGUIDepth, int32_t, (), "OrvexEngine.GUIUtility::Internal_GetGUIDepth", "()")

// Every list, in the order the engine registers them.
#define ORVEX_IMGUI_INTERNAL_CALLS(X)                                                                                 \
    ORVEX_EVENT_INTERNAL_CALLS(X)                                                                                     \
    ORVEX_GUI_INTERNAL_CALLS(X)                                                                                       \
    ORVEX_GUI_STYLE_STATE_INTERNAL_CALLS(X)                                                                           \
    ORVEX_GUI_STYLE_RECORD_INTERNAL_CALLS(X)                                                                          \
    ORVEX_GUI_STYLE_DRAWING_INTERNAL_CALLS(X)                                                                         \
    ORVEX_GUI_UTILITY_INTERNAL_CALLS(X)
