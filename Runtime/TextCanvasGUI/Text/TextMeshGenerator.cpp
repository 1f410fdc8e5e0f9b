/*
 * Turns a text request into a mesh, cursor positions and bounds, and keeps the result for later
 * requests with the same values. Get normalizes the request, searches the cache linearly and, on a
 * miss, constructs a generator and runs Generate, which lays the text out and copies the quads
 * into the mesh. The cursor queries then work from the stored positions and bounds, shifted by the
 * anchor offset for the caller's rectangle. Each Get stamps the generator with the current frame,
 * and GarbageCollect deletes those whose stamp is too old. The cache owns its generators, so a
 * returned pointer lasts only until GarbageCollect or ClearCache deletes it.
 */
#include "Runtime/TextCanvasGUI/Text/TextMeshGenerator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/TextLayoutState.h"

using TextRenderingPrivate::Font;

namespace
{
// As a request's anchor this means "do not care": Matches then skips both anchor and alignment,
// and a new generator stores 0 instead.
constexpr int32_t kAnyAnchor = 9;
constexpr uint32_t kTextMeshChannels = 13;  // position, colour, uv0
// A multiple of four, so clamping to it keeps whole quads: 65532 / 4 = 16383.
constexpr uint32_t kMaximumTextMeshVertices = 65532;
constexpr uint32_t kTextMeshHideFlags = 61;

using GeneratorCache = std::vector<TextMeshGenerator*>;
GeneratorCache* gCache = nullptr;

GeneratorCache& Cache()
{
    // Created on demand, so a call to Get also works before the registered startup callback has
    // run.
    if (gCache == nullptr)
        gCache = NewLabeled<GeneratorCache>(kMemUtility);
    return *gCache;
}

void CreateCache(void*)
{
    Cache();
}

void DestroyCache(void*)
{
    // The vector holds raw pointers; freeing it alone would leak the generators and their meshes.
    TextMeshGenerator::ClearCache();
    DeleteLabeled(gCache, kMemUtility);
    gCache = nullptr;
}

InitCleanupRegistrar gCacheRegistration(&CreateCache, &DestroyCache, 0, nullptr);

bool IsDynamic(const Font* font)
{
    return font != nullptr && font->IsDynamic();
}

// Style and size count only for dynamic fonts; the alignment may come from the anchor.
TextMeshRequest Normalize(const TextMeshRequest& request, Font* font)
{
    TextMeshRequest normalized = request;
    normalized.font = font;
    normalized.style = IsDynamic(font) ? request.style : 0;
    // Zero selects the font's own size. Clearing both fields lets requests that differ only in
    // ignored overrides share one generator.
    normalized.fontSize = IsDynamic(font) ? std::min(request.fontSize, Font::kMaximumFontSize) : 0;
    // Anchors 0 to 8 form a grid of three columns, and the column number equals the alignment
    // value: anchor 5 gives 5 % 3 = 2, right.
    if (request.anchor >= 0 && request.anchor <= 8 && request.alignment == kTextAlignmentFromAnchor)
        normalized.alignment = request.anchor % 3;
    return normalized;
}

// Halves go up whatever the sign: 2.5 becomes 3 and -2.5 becomes -2.
float PixelRound(float value, bool pixelCorrect)
{
    return pixelCorrect ? std::floor(value + 0.5f) : value;
}
}  // namespace

void RegisterTextMeshGeneratorCache()
{
    Cache();
}

TextMeshGenerator::TextMeshGenerator(const TextMeshRequest& request)
    : m_FontInstanceID(request.font != nullptr ? request.font->GetInstanceID() : 0),
      m_Anchor(request.anchor == kAnyAnchor ? 0 : request.anchor),
      m_PixelCorrect(request.pixelCorrect),
      m_WrapWidth(request.wrapWidth),
      m_Alignment(request.alignment),
      m_LineSpacing(request.lineSpacing),
      m_TabSize(request.tabSize),
      m_RichText(request.richText),
      m_FontSize(request.fontSize),
      m_PixelsPerPoint(request.pixelsPerPoint),
      m_Style(request.style),
      m_Color(request.color),
      m_Text(request.text, request.text + std::max(request.length, 0))
{
}

TextMeshGenerator::~TextMeshGenerator()
{
    // The mesh can be destroyed elsewhere while this pointer remains. Looking up the instance ID
    // first avoids deleting it a second time.
    if (m_Mesh != nullptr && Object::IDToPointer(m_MeshInstanceID) == m_Mesh)
        DeleteObject(m_Mesh);
}

// The font is held by instance ID, not by pointer, so one that has been destroyed yields null here
// and callers must check.
Font* TextMeshGenerator::GetFont() const
{
    return CastToObjectClass<Font>(Object::IDToPointer(m_FontInstanceID));
}

// Expects a request that went through Normalize, because the stored fields were taken from a
// normalized one. Cheap fields are compared first and the text last.
bool TextMeshGenerator::Matches(const TextMeshRequest& r) const
{
    const int32_t fontID = r.font != nullptr ? r.font->GetInstanceID() : 0;
    if (fontID != m_FontInstanceID || m_WrapWidth != r.wrapWidth || m_TabSize != r.tabSize ||
        m_LineSpacing != r.lineSpacing || m_FontSize != r.fontSize || m_PixelsPerPoint != r.pixelsPerPoint ||
        m_Style != r.style || m_RichText != r.richText || m_PixelCorrect != r.pixelCorrect ||
        m_Color.Packed() != r.color.Packed())
        return false;
    if (r.anchor != kAnyAnchor && (m_Anchor != r.anchor || m_Alignment != r.alignment))
        return false;
    return int32_t(m_Text.size()) == r.length && std::equal(m_Text.begin(), m_Text.end(), r.text);
}

void TextMeshGenerator::Generate()
{
    Font* font = GetFont();
    if (font == nullptr)
        return;
    dynamic_array<UIVertex> vertices(kMemTempAlloc);
    // One quad per UTF-16 unit plus the end quad: two characters need 2 * 4 + 4 = 12 vertices.
    vertices.resize(m_Text.size() * 4 + 4);
    TextLayoutSettings settings;
    settings.color = m_Color;
    settings.size = m_FontSize;
    // The height is unlimited, so only the wrap width constrains the layout.
    settings.extents = Vector2f(m_WrapWidth, FLT_MAX);
    settings.richText = m_RichText;
    settings.style = m_Style;
    settings.lineSpacing = m_LineSpacing;
    settings.pixelScale = m_PixelsPerPoint;
    settings.alignment = m_Alignment;
    settings.tabSize = int32_t(m_TabSize);
    settings.pixelRounding = m_PixelCorrect;
    TextLayoutState layout(vertices, m_Text.data(), int32_t(m_Text.size()), *font, settings);
    // Prepare must come before Run, since it parses the markup and sizes the arrays that Run
    // fills.
    layout.Prepare();
    layout.Run();
    m_Bounds = layout.GetBounds();

    if (m_Mesh == nullptr)
    {
        m_Mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        if (m_Mesh == nullptr)
            return;
        // The ID is what lets the destructor tell whether the mesh still exists.
        m_MeshInstanceID = m_Mesh->GetInstanceID();
        m_Mesh->Reset();
        m_Mesh->AfterLoad(4);
        m_Mesh->SetHideFlags(kTextMeshHideFlags);
        m_Mesh->MarkDynamic();
    }
    else
    {
        m_Mesh->Clear(true);
    }
    const uint32_t count = std::min(uint32_t(layout.GetVertexCount()), kMaximumTextMeshVertices);
    m_Mesh->ResizeVertices(count, kTextMeshChannels);
    dynamic_array<Vector3f> positions(kMemTempAlloc);
    dynamic_array<ColorRGBA32> colors(kMemTempAlloc);
    dynamic_array<Vector2f> uvs(kMemTempAlloc);
    positions.resize(count);
    colors.resize(count);
    uvs.resize(count);
    // The layout's interleaved vertices are split into one array per channel, as the mesh setters
    // take them.
    for (uint32_t i = 0; i < count; ++i)
    {
        positions[i] = vertices[i].position;
        colors[i] = vertices[i].color;
        uvs[i] = vertices[i].uv0;
    }
    m_Mesh->SetVertices(positions.data(), count);
    m_Mesh->SetColors32(colors.data(), count);
    m_Mesh->SetUv(0, uvs.data(), count);
    m_Mesh->SetSubMeshCount(uint32_t(layout.GetMaterialCount()), false);
    // Each material becomes the submesh of the same number; one without indices stays in the count
    // but empty.
    for (int32_t material = 0; material < layout.GetMaterialCount(); ++material)
    {
        const dynamic_array<uint16_t>& indices = layout.GetIndices(material);
        if (!indices.empty())
            m_Mesh->SetIndices(indices.data(), uint32_t(indices.size()), uint32_t(material), 0,
                               Mesh::kIndices16Bit | Mesh::kIndicesKeepBounds);
    }
    // The box takes a centre and half sizes: x = 0 and width = 100 give centre 50 and extent 50.
    // The index calls above keep the bounds, so they are set here from the layout.
    m_Mesh->SetLocalAABB(AABB(Vector3f(m_Bounds.x + m_Bounds.width / 2, m_Bounds.y + m_Bounds.height / 2, 0.0f),
                              Vector3f(m_Bounds.width / 2, m_Bounds.height / 2, 0.0f)));
    m_Mesh->SetChannelsDirty(kTextMeshChannels, true);
    // Copied because the layout is local, while cursor queries come later.
    m_Positions.clear();
    m_Positions.append(layout.GetPositions().begin(), layout.GetPositions().end());
}

// Maps layout coordinates into the rectangle. The column picks x at the left edge, middle or right
// edge without subtracting the text width; the row picks y and does subtract the text height.
Vector2f TextMeshGenerator::GetTextOffset(const Rectf& r) const
{
    float x = 0.0f;
    float y = 0.0f;
    if (m_Anchor < 0 || m_Anchor > 8)
        return Vector2f(0.0f, 0.0f);
    switch (m_Anchor % 3)
    {
        case 0: x = r.x; break;
        case 1: x = r.x + r.width * 0.5f; break;
        default: x = r.x + r.width; break;
    }
    switch (m_Anchor / 3)
    {
        case 0: y = r.y; break;
        // With r.y = 10, height 100 and text height 40 this is (10 + 110 - 40) / 2 = 40, leaving
        // 30 above and below.
        case 1: y = (r.y + (r.y + r.height) - m_Bounds.height) * 0.5f; break;
        default: y = r.y + r.height - m_Bounds.height; break;
    }
    return Vector2f(PixelRound(x, m_PixelCorrect), PixelRound(y, m_PixelCorrect));
}

Vector2f TextMeshGenerator::GetCursorPosition(const Rectf& rectangle, int32_t index) const
{
    // Positions are empty when Generate found no font; the anchor point stands in for the cursor.
    if (m_Positions.empty())
        return GetTextOffset(rectangle);
    int32_t i = index < 0 ? 0 : std::min(index, int32_t(m_Text.size()));
    // First true at i = 16383, where 16383 * 4 + 4 = 65536 passes the 16-bit index range; the
    // cursor then stays at slot 16382.
    if (int64_t(i) * 4 + 4 >= 65536)
        i = TextLayoutState::kMaximumCharacters;
    i = std::min(i, int32_t(m_Positions.size()) - 1);
    const Vector2f offset = GetTextOffset(rectangle);
    return Vector2f(m_Positions[size_t(i)].x + offset.x, m_Positions[size_t(i)].y + offset.y);
}

// Binary search for the slot nearest to the point, relying on positions being ordered by line and
// then by x.
int32_t TextMeshGenerator::GetCursorIndex(const Rectf& rectangle, const Vector2f& point) const
{
    const Vector2f offset = GetTextOffset(rectangle);
    const float bx = point.x - offset.x;
    const float cy = point.y - offset.y;
    // A font that is gone leaves no line height to find lines by: the first slot answers.
    const Font* font = GetFont();
    if (font == nullptr)
        return 0;
    float h = TextLayoutState::LineHeightOf(*font, m_FontSize);
    if (m_PixelCorrect)
        h = std::floor(h + 0.5f);
    // A line contains the point when its top lies in (oy, cy]. With h = 20 and cy = 25 that is (5,
    // 25], so the line at 20 matches while those at 0 and 40 do not.
    const float oy = cy - h;
    const int32_t count = int32_t(m_Positions.size());
    int32_t lo = 0;
    int32_t hi = count - 1;
    while (lo <= hi)
    {
        const int32_t i = (lo + hi) >> 1;
        const float y = m_Positions[size_t(i)].y;
        if (y <= oy)
        {
            lo = i + 1;
            continue;
        }
        if (y > cy)
        {
            hi = i - 1;
            continue;
        }
        const int32_t nextIndex = std::min(i + 1, count - 1);
        // A neighbour on another line counts as far away, so a point beyond the line's end settles
        // on its last slot rather than moving to the next line.
        const float nextX = m_Positions[size_t(nextIndex)].y == y ? m_Positions[size_t(nextIndex)].x : 10000.0f;
        // Slots meet halfway: with x at 0, 10 and 20, the middle slot answers for bx from 5 to 15.
        if ((m_Positions[size_t(i)].x + nextX) * 0.5f < bx)
        {
            lo = i + 1;
            continue;
        }
        const int32_t previousIndex = std::max(i - 1, 0);
        const float previousX =
            m_Positions[size_t(previousIndex)].y == y ? m_Positions[size_t(previousIndex)].x : -10000.0f;
        if ((m_Positions[size_t(i)].x + previousX) * 0.5f > bx)
        {
            hi = i - 1;
            continue;
        }
        return i;
    }
    // Reached when no slot matched; hi is then the last slot before the point, or -1 when the
    // point precedes them all, which becomes 0.
    return std::max(hi, 0);
}

TextMeshGenerator* TextMeshGenerator::Get(const TextMeshRequest& request)
{
    Font* font = request.font != nullptr ? request.font : GetBuiltinFont();
    const TextMeshRequest normalized = Normalize(request, font);
    GeneratorCache& cache = Cache();
    const int32_t frame = GetTextFrameCount();
    for (TextMeshGenerator* generator : cache)
        if (generator->Matches(normalized))
        {
            generator->m_LastUsedFrame = frame;
            return generator;
        }
    // Tests the original request, since normalizing has already zeroed these fields. Being after
    // the lookup, it warns only when a generator is built, not on every cached use.
    if (font != nullptr && !font->IsDynamic() && (request.style != 0 || request.fontSize != 0))
        WarningString("Font size and style overrides are only supported for dynamic fonts.");
    TextMeshGenerator* generator = NewLabeled<TextMeshGenerator>(kMemFont, normalized);
    generator->Generate();
    generator->m_LastUsedFrame = frame;
    cache.push_back(generator);
    return generator;
}

void TextMeshGenerator::GarbageCollect()
{
    if (gCache == nullptr)
        return;
    const int32_t frame = GetTextFrameCount();
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = gCache->size(); i-- > 0;)
    {
        TextMeshGenerator* generator = (*gCache)[i];
        // A generator last used exactly kFramesKept frames ago is still kept.
        if (generator->m_LastUsedFrame < frame - kFramesKept)
        {
            DeleteLabeled(generator, kMemFont);
            gCache->erase(gCache->begin() + std::ptrdiff_t(i));
        }
    }
}

void TextMeshGenerator::ClearCache()
{
    if (gCache == nullptr)
        return;
    while (!gCache->empty())
    {
        DeleteLabeled(gCache->back(), kMemFont);
        gCache->pop_back();
    }
}

size_t TextMeshGenerator::CacheSize()
{
    return gCache != nullptr ? gCache->size() : 0;
}

// Discards every cached result, so the next Get lays its text out afresh; generator pointers
// obtained earlier become invalid.
void RefreshAllText()
{
    TextMeshGenerator::ClearCache();
}
