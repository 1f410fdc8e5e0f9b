#pragma once

// Small helpers the style's drawing and measuring share.

#include <cmath>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"

inline float RoundToGUIPixel(float value)
{
    return std::floor(value + 0.5f);
}

inline ColorRGBA MultiplyColors(const ColorRGBA& a, const ColorRGBA& b)
{
    return ColorRGBA(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// Controls of a disabled GUI are drawn at half their alpha.
inline ColorRGBA HalvedWhenDisabled(const GUIState& state, ColorRGBA color)
{
    if (state.enabled == 0)
        color.a *= 0.5f;
    return color;
}

struct GUIContentData;
struct GUIStyle;
// The content image's size, (0, 0) without an image or for a text-only style.
Vector2f GUIContentImageSize(const GUIStyle& style, const GUIContentData& content);
