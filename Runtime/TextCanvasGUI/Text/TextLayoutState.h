#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/TextCanvasGUI/Text/RichTextMarkup.h"
#include "Runtime/TextCanvasGUI/Text/UIVertex.h"

namespace TextRenderingPrivate
{
class Font;
}

// A text line of a layout: its first character, height and top.
struct TextLineRecord
{
    int32_t firstCharacter;
    int32_t height;
    float top;
};

// The parameters of one layout.
struct TextLayoutSettings
{
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int32_t size = 0;              // 0: the font's own
    Vector2f extents;              // wrap width (<= 0: no wrapping) and height limit
    bool richText = false;
    int32_t style = 0;
    float scale = 1.0f;            // scale factor of size tags
    float lineSpacing = 1.0f;
    float pixelScale = 1.0f;       // P of the pixel rounding
    float sizeRatio = 1.0f;        // best-fit size over requested size
    int32_t alignment = 0;         // 0 left, 1 centre, 2 right, other: none
    int32_t tabSize = 4;           // in spaces
    bool pixelRounding = false;
    bool generateOutOfBounds = false;
    bool alignByGeometry = false;
};

// One layout of a UTF-16 string in one font into quads: four vertices per character slot (the
// quad of character i starts at vertex 4i) plus one end quad, per-slot positions and advances,
// line records and one index list per material. Coordinates grow right and down from the top
// left of the first line. Built, prepared, run and read inside one call of a driver.
class TextLayoutState
{
public:
    static constexpr int32_t kMaterialCount = 8;
    static constexpr int32_t kMaximumCharacters = 16382;

    TextLayoutState(dynamic_array<UIVertex>& output, const uint16_t* text, int32_t length,
                    TextRenderingPrivate::Font& font, const TextLayoutSettings& settings);

    // Parses the markup, sizes the arrays, has the font render the glyphs; whether the base line
    // fits in the height limit.
    bool Prepare();
    // Lays out every character; false when a word had to be broken or a line did not fit.
    bool Run();
    Rectf GetBounds() const;

    int32_t GetCharacterLimit() const { return m_CharacterLimit; }
    int32_t GetMaterialCount() const { return m_MaterialCount; }
    int32_t GetVertexCount() const { return m_VertexWritePosition; }
    float GetRunningLineHeight() const { return m_RunningLineHeight; }
    float GetBaseLineHeight() const { return m_BaseLineHeight; }
    int32_t GetFontSize() const { return m_FontSize; }
    const dynamic_array<Vector2f>& GetPositions() const { return m_Positions; }
    const dynamic_array<float>& GetAdvances() const { return m_Advances; }
    const dynamic_array<TextLineRecord>& GetLines() const { return m_Lines; }
    const dynamic_array<uint16_t>& GetIndices(int32_t material) const { return m_Indices[material]; }

    // The line height of a size in a font: the font's line spacing scaled from its own size.
    static float LineHeightOf(const TextRenderingPrivate::Font& font, int32_t size);

private:
    float Round(float value) const;
    bool ApplyTagsAt(int32_t& c);
    bool EmitQuad(int32_t c, const RichTextTag& tag, const TextFormat& format);
    bool EmitGlyph(int32_t c, uint16_t unit, const TextFormat& format);
    void EmitSpace(int32_t c);
    bool EmitTab(int32_t c);
    bool WrapLine(int32_t c);
    bool EndLine(int32_t c);
    void Truncate(int32_t t);
    void AlignLine(int32_t first, int32_t last, int32_t end);
    void CollapsedQuad(int32_t c, float x);
    void AddQuadIndices(int32_t c, int32_t material);
    void MoveCharacters(int32_t first, int32_t last, float dx, float dy, bool positionsToo);
    float AscentShift(float lineHeight) const;
    UIVertex& Vertex(int32_t index) { return m_Output[size_t(index)]; }

    std::vector<RichTextTag> m_Tags;
    dynamic_array<uint16_t> m_Indices[kMaterialCount];
    dynamic_array<UIVertex>& m_Output;
    TextRenderingPrivate::Font& m_Font;
    int32_t m_FontSize;
    const uint16_t* m_Text;
    int32_t m_TextLength;
    TextLayoutSettings m_Settings;
    int32_t m_TabSize = 0;

    size_t m_TagIndex = 0;
    int32_t m_PreviousCharacter = -1;
    int32_t m_WordStart = 0;
    int32_t m_LineStart = 0;
    int32_t m_LastVisible = 0;
    int32_t m_CharacterLimit = 0;
    int32_t m_MaterialCount = 1;
    float m_ExtraLineSpacing = 0.0f;
    float m_RunningLineHeight = 0.0f;
    float m_LineWidth = 0.0f;
    float m_WordWidth = 0.0f;
    float m_WordStartX = 0.0f;
    int32_t m_PendingBreaks = 0;
    float m_MaximumLineWidth = 0.0f;
    Vector3f m_Cursor = Vector3f(0.0f, 0.0f, 0.0f);
    TextFormatStack m_FormatStack;
    float m_BaseLineHeight = 0.0f;
    bool m_Fits = true;
    dynamic_array<Vector2f> m_Positions;
    dynamic_array<float> m_Advances;
    dynamic_array<float> m_LineHeights;
    dynamic_array<TextLineRecord> m_Lines;
    int32_t m_VertexWritePosition = 0;
};
