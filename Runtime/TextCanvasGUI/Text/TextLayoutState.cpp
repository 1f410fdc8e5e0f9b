/*
 * Lays UTF-16 text out into quads, one slot of four vertices per unit plus one for the end of the
 * text. Prepare must come first: it reads the tags, requests the glyphs and sizes the
 * per-character lists. Run then walks the slots, applies the tags due at each and emits a glyph,
 * space, tab or quad at the cursor. WrapLine and EndLine finish lines by aligning and lowering
 * what was already written, so vertices and positions change until their line ends. Here y points
 * down and each line is aligned about x = 0.
 */
#include "Runtime/TextCanvasGUI/Text/TextLayoutState.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"

using TextRenderingPrivate::Font;

namespace
{
constexpr uint16_t kSpace = 32;

// The font's glyphs may be rebuilt while they are requested; objects must not vanish meanwhile.
class ScopedImmediateDestroyForbidden
{
public:
    // The earlier setting is restored at the end of the scope, so an outer prohibition stays in
    // force.
    ScopedImmediateDestroyForbidden() : m_Previous(IsImmediateDestroyForbidden()) { SetImmediateDestroyForbidden(true); }
    ~ScopedImmediateDestroyForbidden() { SetImmediateDestroyForbidden(m_Previous); }

private:
    bool m_Previous;
};
}  // namespace

// Scales the font's line spacing from its own size to the asked one: spacing 18 at font size 16
// gives 36 at size 32. Without both sizes the spacing is used as it is.
float TextLayoutState::LineHeightOf(const Font& font, int32_t size)
{
    if (size != 0 && font.m_FontSize != 0)
        return float(std::min(size, Font::kMaximumFontSize)) * font.m_LineSpacing / float(font.m_FontSize);
    return font.m_LineSpacing;
}

TextLayoutState::TextLayoutState(dynamic_array<UIVertex>& output, const uint16_t* text, int32_t length, Font& font,
                                 const TextLayoutSettings& settings)
    : m_Output(output), m_Font(font), m_Text(text), m_TextLength(std::max(length, 0)), m_Settings(settings)
{
    const int32_t requested = settings.size != 0 ? settings.size : font.m_FontSize;
    // The ratio carries best fit's current try: size 12 with ratio 14/12 lays out at 14.
    m_FontSize = int32_t(std::floor(float(requested) * settings.sizeRatio + 0.5f));
    InitTextFormatStack(m_FormatStack, settings.style, m_FontSize, settings.color);
}

// Snaps to the pixel grid: with a pixel scale of 2, 3.3 becomes floor(7.1) / 2 = 3.5.
float TextLayoutState::Round(float value) const
{
    if (!m_Settings.pixelRounding)
        return value;
    const float p = m_Settings.pixelScale;
    return std::floor(value * p + 0.5f) / p;
}

bool TextLayoutState::Prepare()
{
    if (m_Settings.richText)
        m_Tags = ParseValidRichTextTags(m_Text, m_TextLength);
    m_MaterialCount = 1;
    // Tag sizes are converted before the glyphs are requested below, because the request passes
    // these tags on. With scale 1.5 and ratio 0.5, a size of 20 becomes 15.
    for (RichTextTag& tag : m_Tags)
    {
        if (tag.flags & kRichTextSize)
            tag.format.size = tag.format.size != 0
                                  ? int32_t(float(tag.format.size) * m_Settings.scale * m_Settings.sizeRatio)
                                  : int32_t(float(m_FontSize) * m_Settings.scale);
        if (tag.flags & (kRichTextMaterial | kRichTextQuad))
        {
            // The material later picks an index list, so it must stay below kMaterialCount; the
            // unsigned comparison would refuse a negative value as well.
            if (uint32_t(tag.format.material) >= uint32_t(kMaterialCount))
            {
                WarningString(FormatString("Only %d materials are allowed per TextMesh.", kMaterialCount));
                tag.format.material = 0;
            }
            m_MaterialCount = std::max(m_MaterialCount, tag.format.material + 1);
        }
    }
    {
        ScopedImmediateDestroyForbidden forbidden;
        // The space is requested on its own because the tab size needs its advance even when the
        // text contains none.
        const uint16_t space = kSpace;
        m_Font.CacheFontForText(&space, 1, m_FontSize, m_Settings.style, {}, m_Settings.pixelScale);
        m_Font.CacheFontForText(m_Text, m_TextLength, m_FontSize, m_Settings.style, m_Tags, m_Settings.pixelScale);
    }
    float spaceAdvance = m_Font.GetCharacterAdvance(kSpace, m_FontSize, uint32_t(m_Settings.style));
    if (spaceAdvance == 0.0f)
        spaceAdvance = 4.0f;
    m_TabSize = int32_t(float(m_Settings.tabSize) * spaceAdvance);
    m_BaseLineHeight = m_RunningLineHeight = LineHeightOf(m_Font, m_FontSize);
    // Only the part beyond the normal height: 20 at a line spacing of 1.5 adds 10 between lines.
    m_ExtraLineSpacing = m_BaseLineHeight * (m_Settings.lineSpacing - 1.0f);
    m_LineHeights.clear();
    m_Cursor = Vector3f(0.0f, 0.0f, 0.0f);
    // The last four vertices are kept for the end slot: an output of 24 holds 5 characters. An
    // empty output gives -1, with which Run writes nothing.
    m_CharacterLimit = std::min((int32_t(m_Output.size()) - 4) / 4, m_TextLength);
    // Indices have 16 bits. A limit of 16382 needs 65532 vertices and passes, while 16383 needs
    // 65536 and is cut.
    if (int64_t(m_CharacterLimit) * 4 + 4 >= 65536)
    {
        ErrorString("String too long for TextMeshGenerator. Cutting off characters.");
        m_CharacterLimit = kMaximumCharacters;
    }
    const size_t slots = size_t(std::max(m_CharacterLimit + 1, 0));
    m_Positions.clear();
    m_Positions.resize(slots);
    m_Advances.clear();
    m_Advances.resize(slots);
    m_VertexWritePosition = 0;
    // When even one line is too tall the caller learns it here, before anything is laid out.
    m_Fits = Round(m_BaseLineHeight) <= m_Settings.extents.y;
    return m_Fits;
}

bool TextLayoutState::Run()
{
    if (m_CharacterLimit < 0)
        return m_Fits;
    for (int32_t c = 0;; ++c)
    {
        // This may move c past markup, even to the end slot, so the position is stored and the
        // limit tested only afterwards.
        if (!ApplyTagsAt(c))
            return false;
        m_Positions[size_t(c)] = Vector2f(m_Cursor.x, m_Cursor.y);
        bool endsLine = c >= m_CharacterLimit;
        if (!endsLine)
        {
            const uint16_t unit = m_Text[c];
            if (unit == 9)
            {
                if (!EmitTab(c))
                    return false;
            }
            else if (unit == kSpace)
                EmitSpace(c);
            else if (unit == 10)
                endsLine = true;
            else if (!EmitGlyph(c, unit, m_FormatStack.back()))
                return false;
        }
        // A line ends at a line feed and at the end slot, so the last line is finished in the same
        // way as the others.
        if (endsLine && !EndLine(c))
        {
            m_Fits = m_Fits && c == m_CharacterLimit;
            return m_Fits;
        }
        if (c >= m_CharacterLimit)
            return m_Fits;
    }
}

bool TextLayoutState::ApplyTagsAt(int32_t& c)
{
    // The start may lie before c: a quad's closing record has the quad's own start and is met only
    // after its slots were passed.
    while (c < m_CharacterLimit && m_TagIndex < m_Tags.size() && m_Tags[m_TagIndex].start <= c)
    {
        const RichTextTag& tag = m_Tags[m_TagIndex];
        const int32_t start = c;
        ApplyRichTextTag(m_FormatStack, tag);
        if ((tag.flags & kRichTextQuad) != 0 && (tag.flags & kRichTextClosing) == 0)
        {
            if (!EmitQuad(c, tag, m_FormatStack.back()))
                return false;
            // The image takes the first slot of its markup and the loop below collapses the rest,
            // so slots keep matching the indices of the source text.
            ++c;
        }
        // The markup's own characters become collapsed slots.
        while (c < start + tag.length && c < m_CharacterLimit)
        {
            CollapsedQuad(c, m_Cursor.x);
            m_LineHeights.push_back(0.0f);
            m_Positions[size_t(c)] = Vector2f(m_Cursor.x, m_Cursor.y);
            m_Advances[size_t(c)] = 0.0f;
            ++c;
        }
        ++m_TagIndex;
    }
    // Together with the entries added for quads and markup, this gives one height per slot, which
    // WrapLine relies on when it looks heights up by character.
    m_LineHeights.push_back(LineHeightOf(m_Font, m_FormatStack.back().size));
    return true;
}

// Puts all four corners on one point and adds no indices, so the slot exists but draws nothing.
void TextLayoutState::CollapsedQuad(int32_t c, float x)
{
    for (int32_t k = 0; k < 4; ++k)
    {
        UIVertex& v = Vertex(4 * c + k);
        v = UIVertex();
        v.position = Vector3f(x, m_Cursor.y, m_Cursor.z);
    }
    m_VertexWritePosition = 4 * c + 4;
}

void TextLayoutState::AddQuadIndices(int32_t c, int32_t material)
{
    const uint16_t base = uint16_t(4 * c);
    // The third index is the quad's lowest, which Truncate reads to find the slot. Slot 3 gives
    // 13, 14, 12, 14, 15, 12.
    const uint16_t indices[6] = {uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2),
                                 uint16_t(base + 3), base};
    m_Indices[material].append(indices, indices + 6);
}

bool TextLayoutState::EmitQuad(int32_t c, const RichTextTag& tag, const TextFormat& format)
{
    // The height falls back from the format's size to the font's size and then to its ascent.
    float h = Round(float(format.size));
    if (h == 0.0f)
        h = Round(float(m_Font.m_FontSize));
    if (h == 0.0f)
        h = Round(m_Font.m_Ascent);
    // The image reaches below the cursor by what the font size exceeds the ascent: size 16 and
    // ascent 13 give 3, so an image 20 high starts 17 above the cursor.
    const float base = Round(float(m_Font.m_FontSize) - m_Font.m_Ascent);
    // The width follows the ratio of the tag: height 20 with width 2 and height 1 gives 40. A tag
    // height of 0 gives no width instead of a division by zero.
    const float w = tag.format.height != 0.0f ? Round(h * tag.format.width / tag.format.height) : 0.0f;
    const float left = m_Cursor.x;
    const float right = left + w;
    const float bottom = m_Cursor.y + base;
    const float top = bottom - h;
    const TextFormat& uv = tag.format;
    const Vector3f corners[4] = {{left, top, m_Cursor.z}, {right, top, m_Cursor.z}, {right, bottom, m_Cursor.z},
                                 {left, bottom, m_Cursor.z}};
    const Vector2f uvs[4] = {{uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y},
                             {uv.x, uv.y}};
    for (int32_t k = 0; k < 4; ++k)
    {
        UIVertex& v = Vertex(4 * c + k);
        v = UIVertex();
        v.position = corners[k];
        v.uv0 = uvs[k];
        v.color = format.color;
    }
    m_VertexWritePosition = 4 * c + 4;
    AddQuadIndices(c, format.material);
    const float lineHeight = LineHeightOf(m_Font, int32_t(h));
    if (lineHeight > m_RunningLineHeight)
        m_RunningLineHeight = lineHeight;
    // Stored before the wrap test, because WrapLine reads the height of this slot.
    m_LineHeights.push_back(lineHeight);
    m_Positions[size_t(c)] = Vector2f(m_Cursor.x, m_Cursor.y);
    m_Advances[size_t(c)] = w;
    // The first visible item after a space or tab opens a new word, the next place where the line
    // can break.
    if (m_PendingBreaks >= 1)
    {
        m_PendingBreaks = 0;
        m_WordStart = c;
        m_WordStartX = m_Cursor.x;
    }
    // The width is added only after a wrap, since WrapLine moves the cursor back and takes the
    // line width from the word so far. An extent of 0 or less turns wrapping off.
    if (m_Settings.extents.x > 0.0f && m_Cursor.x + w > m_Settings.extents.x && !WrapLine(c))
        return false;
    m_WordWidth += w;
    m_Cursor.x += w;
    m_LineWidth += w;
    m_PreviousCharacter = 0;
    return true;
}

bool TextLayoutState::EmitGlyph(int32_t c, uint16_t unit, const TextFormat& format)
{
    Rectf vert, uv;
    bool flipped = false;
    m_Font.GetCharacterRenderInfo(unit, format.size, uint32_t(format.style), vert, uv, flipped);
    const float advance = Round(m_Font.GetCharacterAdvance(unit, format.size, uint32_t(format.style)));
    m_Advances[size_t(c)] = advance;
    // A glyph without width gets a flat box as wide as its advance, which gives alignment by
    // geometry a right edge to measure.
    if (vert.width == 0.0f)
    {
        vert.width = advance;
        vert.height = 0.0f;
    }
    const float left = Round(vert.x);
    const float right = Round(vert.x + vert.width);
    // The font's rectangle has y pointing up and the layout has it pointing down, hence the
    // negation.
    const float top = Round(-vert.y);
    const float bottom = Round(-(vert.y + vert.height));

    // A kerning pair applies across spaces and tabs: only glyphs and quads set the previous one.
    if (!m_Font.m_KerningValues.empty() && m_PreviousCharacter != -1)
    {
        auto pair = m_Font.m_KerningValues.find({uint16_t(m_PreviousCharacter), unit});
        if (pair != m_Font.m_KerningValues.end())
        {
            float kerning = pair->second;
            // Kerning is given for the font's own size and scaled to the format's: -2 at font size
            // 16 becomes -4 at size 32.
            if (m_FontSize != 0)
                kerning = m_Font.m_FontSize != 0 ? kerning * float(format.size) / float(m_Font.m_FontSize) : 0.0f;
            kerning = Round(kerning);
            m_Cursor.x += kerning;
            m_LineWidth += kerning;
            m_WordWidth += kerning;
        }
    }

    const float cx = m_Cursor.x, cy = m_Cursor.y, cz = m_Cursor.z;
    const Vector3f corners[4] = {{left + cx, top + cy, cz}, {right + cx, top + cy, cz}, {right + cx, bottom + cy, cz},
                                 {left + cx, bottom + cy, cz}};
    Vector2f uvs[4] = {{uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y},
                       {uv.x, uv.y}};
    // Swapping two opposite corners transposes the texture coordinates, for a glyph whose rows and
    // columns are exchanged in the texture.
    if (flipped)
        std::swap(uvs[0], uvs[2]);
    for (int32_t k = 0; k < 4; ++k)
    {
        UIVertex& v = Vertex(4 * c + k);
        v = UIVertex();
        v.position = corners[k];
        v.uv0 = uvs[k];
        v.color = format.color;
    }
    m_VertexWritePosition = 4 * c + 4;
    AddQuadIndices(c, format.material);
    // Glyphs and quads raise the line's height; a space in a larger size does not.
    if (size_t(c) < m_LineHeights.size() && m_LineHeights[size_t(c)] > m_RunningLineHeight)
        m_RunningLineHeight = m_LineHeights[size_t(c)];
    if (m_PendingBreaks >= 1)
    {
        m_PendingBreaks = 0;
        m_WordStart = c;
        m_WordStartX = m_Cursor.x;
    }
    if (m_Settings.extents.x > 0.0f && advance + m_Cursor.x > m_Settings.extents.x && !WrapLine(c))
        return false;
    m_WordWidth += advance;
    m_Cursor.x += advance;
    m_LineWidth += advance;
    m_PreviousCharacter = unit;
    return true;
}

void TextLayoutState::EmitSpace(int32_t c)
{
    const TextFormat& format = m_FormatStack.back();
    const float advance = Round(m_Font.GetCharacterAdvance(kSpace, format.size, uint32_t(format.style)));
    CollapsedQuad(c, m_Cursor.x);
    // The right corners move out by the advance so that alignment by geometry sees the width of
    // the space; without height or indices it still draws nothing.
    Vertex(4 * c + 1).position.x = m_Cursor.x + advance;
    Vertex(4 * c + 2).position.x = m_Cursor.x + advance;
    m_Advances[size_t(c)] = advance;
    // Only the first break of a run sets this, so a wrapped line is aligned by its last visible
    // character and not by the spaces after it.
    if (m_PendingBreaks == 0)
        m_LastVisible = c - 1;
    ++m_PendingBreaks;
    m_LineWidth += advance;
    m_WordWidth = 0.0f;
    m_Cursor.x += advance;
}

bool TextLayoutState::EmitTab(int32_t c)
{
    if (m_PendingBreaks == 0)
        m_LastVisible = c;
    ++m_PendingBreaks;
    const float oldX = m_Cursor.x;
    // A tab size of 0 (no tab spaces) has no stops: the tab stays where it is.
    const float stops = m_TabSize > 0 ? std::floor(m_Cursor.x / float(m_TabSize)) + 1.0f : 0.0f;
    // Goes to the next multiple of the tab size, never staying on the current one: with size 20
    // both 20 and 25 lead to 40.
    const float newX = m_TabSize > 0 ? Round(stops * float(m_TabSize)) : oldX;
    m_Cursor.x = newX;
    m_LineWidth = newX;
    m_Advances[size_t(c)] = newX - oldX;
    CollapsedQuad(c, newX);
    m_WordWidth = 0.0f;
    if (m_Settings.extents.x > 0.0f && stops * float(m_TabSize) > m_Settings.extents.x)
        return WrapLine(c);
    return true;
}

// Scales the ascent with the line height: height 36, spacing 18 and ascent 13 give 26.
float TextLayoutState::AscentShift(float lineHeight) const
{
    // A font without line spacing has no proportion to shift by.
    if (m_Font.m_LineSpacing == 0.0f)
        return 0.0f;
    return Round(lineHeight / m_Font.m_LineSpacing * m_Font.m_Ascent);
}

// Moves the slots first to last, both included, and touches only vertices already written. A last
// below first moves nothing.
void TextLayoutState::MoveCharacters(int32_t first, int32_t last, float dx, float dy, bool positionsToo)
{
    for (int32_t i = std::max(first, 0); i <= last; ++i)
    {
        for (int32_t k = 0; k < 4 && 4 * i + k < m_VertexWritePosition; ++k)
        {
            Vertex(4 * i + k).position.x += dx;
            Vertex(4 * i + k).position.y += dy;
        }
        if (positionsToo && size_t(i) < m_Positions.size())
        {
            m_Positions[size_t(i)].x += dx;
            m_Positions[size_t(i)].y += dy;
        }
    }
}

// Ends the line before the current word and carries that word, up to and including c, to the next
// line. False means the text was cut and the layout must stop.
bool TextLayoutState::WrapLine(int32_t c)
{
    if (m_WordStart == m_LineStart)
    {
        // No break point on this line: the word breaks before this character.
        m_WordStart = c;
        m_WordWidth = 0.0f;
        m_WordStartX = m_Cursor.x;
        m_LastVisible = c - 1;
        // Splitting a word counts as not fitting, which makes best fit look for a smaller size.
        m_Fits = false;
    }
    auto lineHeightAt = [&](int32_t i) {
        return size_t(i) < m_LineHeights.size() && i >= 0 ? m_LineHeights[size_t(i)] : 0.0f;
    };
    float h = lineHeightAt(m_LineStart);
    for (int32_t i = m_LineStart; i < m_WordStart; ++i)
        h = std::max(h, lineHeightAt(i));
    // The new line starts with only the carried word, so tall characters left on the old line no
    // longer count.
    m_RunningLineHeight = m_BaseLineHeight;
    for (int32_t i = m_WordStart; i <= c; ++i)
        m_RunningLineHeight = std::max(m_RunningLineHeight, lineHeightAt(i));
    const float d = AscentShift(h);
    // Only the finished line is lowered by its ascent here; the carried word gets its shift when
    // its own line ends.
    if (m_WordStart != m_LineStart)
        MoveCharacters(m_LineStart, m_WordStart - 1, 0.0f, d, false);
    m_Lines.push_back({m_LineStart, int32_t(h), m_Cursor.y});
    // The edge is measured at the last visible character, but the spaces after it move along.
    AlignLine(m_LineStart, m_LastVisible, m_WordStart - 1);
    m_MaximumLineWidth = std::max(m_MaximumLineWidth, m_WordStartX);
    const float step = Round(h) + Round(m_ExtraLineSpacing);
    m_Cursor.y += step;
    if (m_Cursor.y + Round(m_RunningLineHeight) > m_Settings.extents.y)
    {
        m_Fits = false;
        // Out-of-bounds text is laid out in full when asked for, though it still counts as not
        // fitting.
        if (!m_Settings.generateOutOfBounds)
        {
            Truncate(m_WordStart);
            return false;
        }
    }
    // The word's start becomes x = 0 on the new line: with a word start of 80, a cursor at 95 goes
    // to 15. Positions move too, as they describe the new line.
    MoveCharacters(m_WordStart, c, -m_WordStartX, step, true);
    m_Cursor.x -= m_WordStartX;
    m_LineWidth = m_WordWidth;
    m_LineStart = m_WordStart;
    m_WordStartX = 0.0f;
    m_LastVisible = m_WordStart;
    return true;
}

bool TextLayoutState::EndLine(int32_t c)
{
    CollapsedQuad(c, m_Cursor.x);
    m_Advances[size_t(c)] = 0.0f;
    // Spaces at the end count towards the width here, unlike in a wrapped line. An empty line has
    // nothing to measure and stays at x = 0.
    AlignLine(m_LineStart, c - 1, c);
    const float h = m_RunningLineHeight;
    // Glyphs hang from the line's top by the ascent; positions stay at the line's top.
    MoveCharacters(m_LineStart, c, 0.0f, AscentShift(h), false);
    m_Lines.push_back({m_LineStart, int32_t(h), m_Cursor.y});
    m_MaximumLineWidth = std::max(m_MaximumLineWidth, m_LineWidth);
    if (m_Cursor.y + Round(h) > m_Settings.extents.y && !m_Settings.generateOutOfBounds)
    {
        Truncate(m_LineStart);
        return false;
    }
    m_Cursor.y += Round(h) + Round(m_ExtraLineSpacing);
    m_RunningLineHeight = m_BaseLineHeight;
    m_Cursor.x = 0.0f;
    m_LineWidth = 0.0f;
    m_PendingBreaks = 0;
    // Equal word and line starts tell WrapLine that the new line has no break point yet.
    m_LastVisible = m_WordStart = m_LineStart = c + 1;
    return true;
}

void TextLayoutState::Truncate(int32_t t)
{
    // Slot t keeps its vertices as the last one, while the character lists stop before it: t = 5
    // leaves 24 vertices and 5 positions.
    m_VertexWritePosition = 4 * (t + 1);
    const size_t kept = size_t(std::max(t, 0));
    m_Positions.resize(std::min(kept, m_Positions.size()));
    m_Advances.resize(std::min(kept, m_Advances.size()));
    m_LineHeights.resize(std::min(kept, m_LineHeights.size()));
    // Indices of dropped quads would point past the kept vertices.
    for (dynamic_array<uint16_t>& list : m_Indices)
    {
        size_t keep = 0;
        // Quads are appended in slot order, so the first one beyond the kept vertices ends the
        // scan.
        while (keep + 6 <= list.size() && list[keep + 2] < uint32_t(m_VertexWritePosition))
            keep += 6;
        list.resize(keep);
    }
}

void TextLayoutState::AlignLine(int32_t first, int32_t last, int32_t end)
{
    if (last < first || first < 0)
        return;
    // Geometry uses the outer corners of the drawn quads; otherwise the cursor positions and
    // advances decide, side bearings included.
    const float right = m_Settings.alignByGeometry ? Vertex(4 * last + 1).position.x
                                                   : m_Positions[size_t(last)].x + m_Advances[size_t(last)];
    const float left = m_Settings.alignByGeometry ? Vertex(4 * first).position.x : m_Positions[size_t(first)].x;
    float dx = 0.0f;
    // Brings the left edge, the middle or the right edge to x = 0. A line from 0 to 90 moves by 0,
    // -45 or -90.
    switch (m_Settings.alignment)
    {
        case 0: dx = -Round(left); break;
        case 1: dx = -Round((left + right) * 0.5f); break;
        case 2: dx = -Round(right); break;
        default: return;
    }
    MoveCharacters(first, end, dx, 0.0f, true);
}

Rectf TextLayoutState::GetBounds() const
{
    // EndLine added the extra spacing after the last line as well, so it is taken off once: two
    // lines of 20 with 10 extra leave the cursor at 60 and give 50.
    const float height = m_Cursor.y - Round(m_ExtraLineSpacing);
    const float widest = Round(m_MaximumLineWidth);
    // The left edge follows AlignLine: a widest line of 90 starts at 0, -45 or -90.
    switch (m_Settings.alignment)
    {
        case 0: return Rectf(0.0f, 0.0f, widest, height);
        case 1: return Rectf(-Round(m_MaximumLineWidth * 0.5f), 0.0f, widest, height);
        case 2: return Rectf(-widest, 0.0f, std::fabs(widest), height);
        default: return Rectf(0.0f, 0.0f, 0.0f, height);
    }
}
