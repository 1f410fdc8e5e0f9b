#pragma once

// OrvexEngine.GUILayoutEntry: one automatically laid out element: its size limits (a maximum of 0
// means none was given), its stretch counts, the rectangle the set step gave it and its style.
// The calc steps report limits, the set steps hand out positions; an entry's own steps only store
// what they are given.

#include <cstdint>
#include <string>

#include "Managed/EngineAPI/Math/Rect.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct GUILayoutOption;
struct GUIStyle;
struct RectOffset;

struct GUILayoutEntry : System::Object
{
    float minWidth;
    float maxWidth;
    float minHeight;
    float maxHeight;
    Rect rect;
    int32_t stretchWidth;
    int32_t stretchHeight;
    GUIStyle* m_Style;

    XELCOR_MANAGED_CLASS();

    static int32_t indent;

    void _ctor(float minimumWidth, float maximumWidth, float minimumHeight, float maximumHeight, GUIStyle* entryStyle);

    GUIStyle* get_style() { return m_Style; }
    void set_style(GUIStyle* value);

    // The virtual steps; callers go through the method table (the Call* helpers below).
    RectOffset* get_margin();
    void CalcWidth() {}
    void CalcHeight() {}
    void SetHorizontal(float x, float width);
    void SetVertical(float y, float height);
    void ApplyStyleSettings(GUIStyle* style);
    void ApplyOptions(System::SZArray<GUILayoutOption*>* options);
    System::String* ToString();

    RectOffset* CallMargin();
    void CallCalcWidth();
    void CallCalcHeight();
    void CallSetHorizontal(float x, float width);
    void CallSetVertical(float y, float height);
    void CallApplyStyleSettings(GUIStyle* style);
    void CallApplyOptions(System::SZArray<GUILayoutOption*>* options);

    // True for entries that only keep room: their style is the layout's space style.
    bool IsSpace();
    // The entry's one line of the debugging text, without a line break.
    std::string DebugLine();
};
}
