#pragma once

#include <cstdint>
#include <string_view>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/TextCanvasGUI/Text/UIVertex.h"

namespace TextRenderingPrivate
{
class Font;
}

// Per-character and per-line records handed to managed code, laid out as its structs.
struct UICharInfo
{
    Vector2f cursorPos;
    float charWidth;
};
struct UILineInfo
{
    int32_t startCharIdx;
    int32_t height;
    float topY;
};

// What one populate asks for.
struct TextGenerationSettings
{
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int32_t fontSize = 0;
    float scaleFactor = 1.0f;
    float lineSpacing = 1.0f;
    int32_t style = 0;
    bool richText = false;
    bool bestFit = false;
    int32_t minimumSize = 0;
    int32_t maximumSize = 0;
    int32_t verticalOverflow = 0;    // 0 truncate, 1 overflow
    int32_t horizontalOverflow = 0;  // 0 wrap, 1 overflow
    bool updateBounds = false;
    int32_t anchor = 0;              // row * 3 + column: upper, middle, lower; left, centre, right
    Vector2f extents;
    Vector2f pivot;
    bool generateOutOfBounds = false;
    bool alignByGeometry = false;
};

// The native half of a managed text generator: the last populate's vertices, characters (the
// end-of-text slot included) and lines, placed by anchor and pivot in a y-up rectangle.
struct NativeTextGenerator
{
    dynamic_array<UIVertex> vertices;
    dynamic_array<UICharInfo> characters;
    dynamic_array<UILineInfo> lines;
    bool populated = false;
    float rectExtentsWidth = 0.0f;
    float rectExtentsHeight = 0.0f;
    int32_t vertexCount = 0;
    int32_t fontSizeUsed = 0;

    // Lays the UTF-8 text out, with best fit when asked; false (lists untouched) without a font.
    bool Populate(std::string_view text, TextRenderingPrivate::Font* font, const TextGenerationSettings& settings);
};
