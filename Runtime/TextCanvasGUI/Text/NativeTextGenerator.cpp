/*
 * Lays text out for one rectangle and keeps the result as vertices, character records and line
 * records. Populate scales the settings, runs a TextLayoutState once, or repeatedly while best fit
 * narrows the size, and then moves the last layout by anchor and pivot. The layout works with y
 * pointing down and lines aligned about x = 0; the final step adds the offsets and flips y.
 */
#include "Runtime/TextCanvasGUI/Text/NativeTextGenerator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "Runtime/CoreServices/Strings/UTF16String.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/TextLayoutState.h"

namespace
{
int32_t ScaledSize(int32_t size, float scale)
{
    // Rounds down, so 15 at scale 1.5 gives 22.
    return std::min(int32_t(std::floor(float(size) * scale)), TextRenderingPrivate::Font::kMaximumFontSize);
}

// Half the remaining range, rounded up: the next size best fit tries.
int32_t HalfRangeUp(int32_t lo, int32_t hi)
{
    // A range of 1 gives 1, so the upper size is still tried and the search ends. A range of -1,
    // left when the smallest size fails, gives 0 and the size stays at lo.
    const float x = float(hi - lo) * 0.5f;
    return x >= 0.0f ? int32_t(x + 0.99999994f) : int32_t(x);
}
}  // namespace

bool NativeTextGenerator::Populate(std::string_view text, TextRenderingPrivate::Font* font,
                                   const TextGenerationSettings& settings)
{
    populated = false;
    if (font == nullptr)
        return false;
    const float scale = settings.scaleFactor;
    // The small margin keeps text that fills the rectangle exactly from being rejected over float
    // rounding.
    const float width0 = settings.extents.x * scale + 0.0001f;
    const float height0 = settings.extents.y * scale + 0.0001f;
    TextLayoutSettings layout;
    layout.extents = Vector2f(settings.horizontalOverflow == 1 ? FLT_MAX : width0,
                              settings.verticalOverflow == 1 ? FLT_MAX : height0);
    int32_t anchor = settings.anchor;
    layout.alignment = anchor % 3;
    const int32_t requested = ScaledSize(settings.fontSize, scale);
    int32_t lo = ScaledSize(settings.minimumSize, scale);
    int32_t hi = ScaledSize(std::max(settings.minimumSize, settings.maximumSize), scale);
    const bool bestFit = settings.bestFit && !(settings.verticalOverflow == 1 && settings.horizontalOverflow == 1);
    const int32_t startSize = !bestFit ? requested : (requested < lo ? lo : std::min(requested, hi));
    int32_t size = startSize;

    const UTF16String utf16(text);
    layout.color = settings.color;
    layout.size = startSize;
    layout.style = settings.style;
    layout.scale = scale;
    layout.lineSpacing = settings.lineSpacing;
    layout.pixelScale = 1.0f;
    layout.tabSize = 4;
    layout.pixelRounding = true;
    layout.richText = settings.richText;
    layout.generateOutOfBounds = settings.generateOutOfBounds;
    layout.alignByGeometry = settings.alignByGeometry;

    std::optional<TextLayoutState> state;
    bool prepared = false;
    // The search goes on while lo < hi, and the size left at the end is laid out once more before
    // the break. With lo 10, hi 15 and start 12: 12 fits, 14 does not, 13 fits, and 13 is laid out
    // again as the result.
    for (;;)
    {
        vertices.clear();
        // UTF-8 never has fewer bytes than UTF-16 has units, so each unit gets four vertices, and
        // four more serve the end slot. TextLayoutState derives its character limit from this
        // size.
        vertices.resize(text.size() * 4 + 4);
        // The layout keeps startSize and receives the tried size as a ratio, so sizes set by
        // rich-text tags shrink or grow along with the text.
        layout.sizeRatio = startSize == 0 ? 1.0f : float(size) / float(startSize);
        state.emplace(vertices, reinterpret_cast<const uint16_t*>(utf16.Characters()), utf16.Length(), *font,
                      layout);
        prepared = state->Prepare();
        const bool ok = prepared && state->Run();
        if (!(bestFit && lo < hi))
            break;
        if (ok)
            lo = size;
        else
            hi = size - 1;
        size = lo + HalfRangeUp(lo, hi);
    }

    fontSizeUsed = size;
    // A line taller than the rectangle is placed from the top in the same column: anchor 7 becomes
    // 1.
    if (state->GetRunningLineHeight() > layout.extents.y && anchor >= 3 && anchor <= 8)
        anchor = anchor % 3;
    const Rectf bounds = state->GetBounds();
    rectExtentsWidth = settings.horizontalOverflow == 1 && settings.updateBounds ? bounds.width : width0;
    rectExtentsHeight = settings.verticalOverflow == 1 && settings.updateBounds ? bounds.height : height0;
    const float w = rectExtentsWidth;
    const float h = rectExtentsHeight;
    const int32_t column = anchor % 3;
    const int32_t row = anchor / 3;
    // Lines start at, centre on or end at x = 0, so the column adds 0, half the width or the full
    // width.
    const float columnTerm = column == 1 ? std::floor(w * 0.5f + 0.5f) : column == 2 ? std::floor(w + 0.5f) : 0.0f;
    const float slack = h - bounds.height;
    const float rowTerm = row == 1 ? std::floor(slack * 0.5f + 0.5f) : row == 2 ? std::floor(slack + 0.5f) : 0.0f;
    const float offsetX = std::floor(columnTerm - settings.pivot.x * w + 0.5f);
    // With height 100, text height 20, middle row and pivot 0.5 this is 40 - 50 = -10, which puts
    // the text's top 10 above the pivot after the flip.
    const float offsetY = std::floor(rowTerm - (1.0f - settings.pivot.y) * h + 0.5f);

    characters.clear();
    lines.clear();
    // If not even one line fits, Prepare fails and every list ends up empty, yet the populate
    // still counts as done.
    const int32_t written = prepared ? state->GetVertexCount() : 0;
    vertices.resize(size_t(written));
    for (UIVertex& vertex : vertices)
    {
        vertex.position.x += offsetX;
        vertex.position.y = -(vertex.position.y + offsetY);
    }
    if (prepared)
    {
        const dynamic_array<Vector2f>& positions = state->GetPositions();
        const dynamic_array<float>& advances = state->GetAdvances();
        for (size_t i = 0; i < positions.size(); ++i)
            characters.push_back({Vector2f(positions[i].x + offsetX, -(positions[i].y + offsetY)),
                                  i < advances.size() ? advances[i] : 0.0f});
        for (const TextLineRecord& line : state->GetLines())
            lines.push_back({line.firstCharacter, line.height, -(line.top + offsetY)});
    }
    vertexCount = written;
    populated = true;
    return true;
}
