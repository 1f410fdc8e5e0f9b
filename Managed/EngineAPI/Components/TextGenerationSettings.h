#pragma once

// OrvexEngine.TextGenerationSettings: what one text layout asks for. Two settings are equal when
// a layout with either would come out the same: colours, scale, spacing, extents and pivot
// compare approximately, the font by engine-object equality, and `generateOutOfBounds` not at all.

#include <cstdint>

#include "Managed/EngineAPI/Components/FontStyle.h"
#include "Managed/EngineAPI/Components/TextAnchor.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector2.h"

namespace OrvexEngine
{
struct Font;

struct TextGenerationSettings
{
    Font* font;
    Color color;
    int32_t fontSize;
    float lineSpacing;
    bool richText;
    float scaleFactor;
    FontStyle fontStyle;
    TextAnchor textAnchor;
    bool alignByGeometry;
    bool resizeTextForBestFit;
    int32_t resizeTextMinSize;
    int32_t resizeTextMaxSize;
    bool updateBounds;
    int32_t verticalOverflow;
    int32_t horizontalOverflow;
    Vector2 generationExtents;
    Vector2 pivot;
    bool generateOutOfBounds;

    XELCOR_MANAGED_CLASS();

    bool Equals(TextGenerationSettings other);

    // Private to scripts.
    static bool CompareColors(Color left, Color right);
    static bool CompareVector2(Vector2 left, Vector2 right);
};
}
