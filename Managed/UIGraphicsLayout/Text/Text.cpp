/*
 * Draws and measures a string with a font, using the settings in FontData. Setters store a value
 * and mark vertices, and mostly layout too, as dirty; the later rebuild reaches OnPopulateMesh,
 * which runs the text generator and copies its quads into the vertex helper. The preferred sizes
 * use a second generator, so measuring does not disturb the drawn result. While enabled, the text
 * is listed with FontUpdateTracker under its current font, and a rebuilt font texture comes back
 * through FontTextureChanged.
 */
#include "Managed/UIGraphicsLayout/Text/Text.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/TextGenerator.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/PropertySetters/PropertySetter.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutElement.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Text/FontData.h"
#include "Managed/UIGraphicsLayout/Text/FontUpdateTracker.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Text, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Text",
                    OrvexEngine::UI::MaskableGraphic)
{
    using T = OrvexEngine::UI::Text;
    using OrvexEngine::SerializeField;
    using OrvexEngine::UI::VertexHelper;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/Text", 10);
    c.Implements<OrvexEngine::UI::ILayoutElement>();
    c.Field<&T::m_FontData>("m_FontData", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&T::m_Text>("m_Text", kFieldFamily).Attribute<SerializeField>().Attribute<OrvexEngine::TextAreaAttribute>(3, 10);
    c.Field<&T::m_TextCache>("m_TextCache", kFieldPrivate);
    c.Field<&T::m_TextCacheForLayout>("m_TextCacheForLayout", kFieldPrivate);
    c.Field<&T::m_DisableFontTextureRebuiltCallback>("m_DisableFontTextureRebuiltCallback", kFieldFamily);
    // Init-only fixes the reference, not the contents: OnPopulateMesh overwrites the four elements
    // for each quad.
    c.Field<&T::m_TempVerts>("m_TempVerts", kFieldPrivate | kFieldInitOnly);
    c.Constructor<&T::_ctor>();
    c.Method<&T::FontTextureChanged>("FontTextureChanged");
    c.Property<&T::get_font, &T::set_font>("font");
    c.VirtualProperty<&T::get_text, &T::set_text>("text");
    c.Property<&T::get_supportRichText, &T::set_supportRichText>("supportRichText");
    c.Property<&T::get_resizeTextForBestFit, &T::set_resizeTextForBestFit>("resizeTextForBestFit");
    c.Property<&T::get_resizeTextMinSize, &T::set_resizeTextMinSize>("resizeTextMinSize");
    c.Property<&T::get_resizeTextMaxSize, &T::set_resizeTextMaxSize>("resizeTextMaxSize");
    c.Property<&T::get_alignment, &T::set_alignment>("alignment");
    c.Property<&T::get_alignByGeometry, &T::set_alignByGeometry>("alignByGeometry");
    c.Property<&T::get_fontSize, &T::set_fontSize>("fontSize");
    c.Property<&T::get_horizontalOverflow, &T::set_horizontalOverflow>("horizontalOverflow");
    c.Property<&T::get_verticalOverflow, &T::set_verticalOverflow>("verticalOverflow");
    c.Property<&T::get_lineSpacing, &T::set_lineSpacing>("lineSpacing");
    c.Property<&T::get_fontStyle, &T::set_fontStyle>("fontStyle");
    c.Virtual<&T::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&T::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&T::UpdateGeometry>("UpdateGeometry", kMethodFamily);
    c.Method<&T::GetGenerationSettings>("GetGenerationSettings");
    c.Method<&T::GetTextAnchorPivot>("GetTextAnchorPivot");
    // The cast selects the overload that takes a VertexHelper, as the bare name would be
    // ambiguous.
    c.Virtual<static_cast<void (T::*)(VertexHelper*)>(&T::OnPopulateMesh)>("OnPopulateMesh", kMethodFamily);
    c.Virtual<&T::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    c.Virtual<&T::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    c.Virtual<&T::get_minWidth>("get_minWidth");
    c.Virtual<&T::get_preferredWidth>("get_preferredWidth");
    c.Virtual<&T::get_flexibleWidth>("get_flexibleWidth");
    c.Virtual<&T::get_minHeight>("get_minHeight");
    c.Virtual<&T::get_preferredHeight>("get_preferredHeight");
    c.Virtual<&T::get_flexibleHeight>("get_flexibleHeight");
    c.Virtual<&T::get_layoutPriority>("get_layoutPriority");
    c.Property<&T::get_cachedTextGenerator>("cachedTextGenerator");
    c.Property<&T::get_cachedTextGeneratorForLayout>("cachedTextGeneratorForLayout");
    c.VirtualProperty<&T::get_mainTexture>("mainTexture");
    c.Property<&T::get_pixelsPerUnit>("pixelsPerUnit");
}

namespace OrvexEngine::UI
{
namespace
{
// Uses the engine's own object test instead of a pointer comparison, so a font that has been
// destroyed counts as missing too.
bool FontExists(Font* font) { return OrvexEngine::Object::op_Implicit(font); }
}

void Text::_ctor()
{
    // The settings, string and vertex buffer are set before the base constructor runs, so base
    // code that reaches an override here finds them in place.
    m_FontData = FontData::get_defaultFontData();
    m_Text = System::String::FromUtf8("");
    m_TempVerts = System::SZArray<UIVertex>::New(4);
    MaskableGraphic::_ctor();
    set_useLegacyMeshGeneration(false);
}

// Created on first use and sized from the text held at that moment; a longer text later keeps the
// same generator. Needs m_Text to be non-null, which the constructor and set_text provide for.
TextGenerator* Text::get_cachedTextGenerator()
{
    if (m_TextCache == nullptr)
        m_TextCache = m_Text->get_Length() != 0 ? xelcor::New<TextGenerator>(m_Text->get_Length()) : xelcor::New<TextGenerator>();
    return m_TextCache;
}

// Kept apart from the drawing generator because a measurement uses other extents, and would
// replace the vertices and cached settings of the drawn text.
TextGenerator* Text::get_cachedTextGeneratorForLayout()
{
    if (m_TextCacheForLayout == nullptr)
        m_TextCacheForLayout = xelcor::New<TextGenerator>();
    return m_TextCacheForLayout;
}

// The glyphs lie in the font's own texture, so that one comes first. Without a font, a font
// material or a texture in it, the text's material is asked, and last the base graphic.
Texture* Text::get_mainTexture()
{
    Font* font = get_font();
    if (FontExists(font))
    {
        Material* fontMaterial = font->get_material();
        if (OrvexEngine::Object::op_Implicit(fontMaterial))
        {
            Texture* texture = fontMaterial->get_mainTexture();
            if (OrvexEngine::Object::op_Implicit(texture))
                return texture;
        }
    }
    if (OrvexEngine::Object::op_Implicit(m_Material))
        return m_Material->get_mainTexture();
    return Graphic::get_mainTexture();
}

// Inside a rebuild the text is redrawn at once: the registry refuses new graphic work then.
void Text::FontTextureChanged()
{
    // A text already destroyed on the engine side can still be listed; it is taken off the tracker
    // here and nothing more is done with it.
    if (!OrvexEngine::Object::op_Implicit(this))
    {
        FontUpdateTracker::UntrackText(this);
        return;
    }
    // Set while OnPopulateMesh runs: generating glyphs can itself make the font rebuild its
    // texture, and handling that notice would invalidate the result just being read.
    if (m_DisableFontTextureRebuiltCallback)
        return;
    // Done before the activity check, so that an inactive text also drops its outdated glyph
    // coordinates.
    get_cachedTextGenerator()->Invalidate();
    if (!IsActiveVirtual(this))
        return;
    if (CanvasUpdateRegistry::IsRebuildingGraphics() || CanvasUpdateRegistry::IsRebuildingLayout())
        xelcor::CallVirtual<&Graphic::UpdateGeometry>(this);
    else
        SetAllDirtyVirtual();
}

Font* Text::get_font() { return m_FontData->m_Font; }

void Text::set_font(Font* value)
{
    if (OrvexEngine::Object::op_Equality(m_FontData->m_Font, value))
        return;
    // The tracker looks the text up under its current font, so the order is fixed. Going from font
    // A to B with the assignment first, the removal would search B's list and the text would stay
    // listed under A.
    FontUpdateTracker::UntrackText(this);
    m_FontData->m_Font = value;
    FontUpdateTracker::TrackText(this);
    SetAllDirtyVirtual();
}

// Emptying the text only redraws: an empty text's size is asked again only when it is filled.
void Text::set_text(System::String* value)
{
    // Null and empty are treated alike, and null is never stored, so other methods can call on
    // m_Text without a check.
    if (System::String::IsNullOrEmpty(value))
    {
        if (System::String::IsNullOrEmpty(m_Text))
            return;
        m_Text = System::String::FromUtf8("");
        SetVerticesDirtyVirtual();
        return;
    }
    // Compares the characters, so an equal string in another object causes no redraw.
    if (System::String::Equals(m_Text, value))
        return;
    m_Text = value;
    SetVerticesDirtyVirtual();
    SetLayoutDirtyVirtual();
}

// The field is a reference into m_FontData, so the assignment changes the stored settings
// directly. An equal value returns early and costs no rebuild. The relayout flag tells whether the
// change can alter the preferred size and so needs a layout pass too.
template <typename T>
void Text::SetFontSetting(T& field, T value, bool relayout)
{
    if (field == value)
        return;
    field = value;
    SetVerticesDirtyVirtual();
    if (relayout)
        SetLayoutDirtyVirtual();
}

bool Text::get_supportRichText() { return m_FontData->m_RichText; }
void Text::set_supportRichText(bool value) { SetFontSetting(m_FontData->m_RichText, value, true); }
bool Text::get_resizeTextForBestFit() { return m_FontData->m_BestFit; }
void Text::set_resizeTextForBestFit(bool value) { SetFontSetting(m_FontData->m_BestFit, value, true); }
int32_t Text::get_resizeTextMinSize() { return m_FontData->m_MinSize; }
// Stored without clamping against the font size; the range is enforced in FontData after a load.
void Text::set_resizeTextMinSize(int32_t value) { SetFontSetting(m_FontData->m_MinSize, value, true); }
int32_t Text::get_resizeTextMaxSize() { return m_FontData->m_MaxSize; }
void Text::set_resizeTextMaxSize(int32_t value) { SetFontSetting(m_FontData->m_MaxSize, value, true); }
TextAnchor Text::get_alignment() { return m_FontData->m_Alignment; }
void Text::set_alignment(TextAnchor value) { SetFontSetting(m_FontData->m_Alignment, value, true); }
bool Text::get_alignByGeometry() { return m_FontData->m_AlignByGeometry; }
// The one setting passed without relayout: changing it redraws the text but does not ask for its
// size again.
void Text::set_alignByGeometry(bool value) { SetFontSetting(m_FontData->m_AlignByGeometry, value, false); }
int32_t Text::get_fontSize() { return m_FontData->m_FontSize; }
void Text::set_fontSize(int32_t value) { SetFontSetting(m_FontData->m_FontSize, value, true); }
int32_t Text::get_horizontalOverflow() { return m_FontData->m_HorizontalOverflow; }
void Text::set_horizontalOverflow(int32_t value) { SetFontSetting(m_FontData->m_HorizontalOverflow, value, true); }
int32_t Text::get_verticalOverflow() { return m_FontData->m_VerticalOverflow; }
void Text::set_verticalOverflow(int32_t value) { SetFontSetting(m_FontData->m_VerticalOverflow, value, true); }
float Text::get_lineSpacing() { return m_FontData->m_LineSpacing; }
void Text::set_lineSpacing(float value) { SetFontSetting(m_FontData->m_LineSpacing, value, true); }
FontStyle Text::get_fontStyle() { return m_FontData->m_FontStyle; }
void Text::set_fontStyle(FontStyle value) { SetFontSetting(m_FontData->m_FontStyle, value, true); }

// A fixed-size font scales by its own size over the wanted one; a size below 1 on either side
// scales by 1 rather than dividing by zero.
float Text::get_pixelsPerUnit()
{
    Canvas* canvas = get_canvas();
    if (!OrvexEngine::Object::op_Implicit(canvas))
        return 1.0f;
    Font* font = get_font();
    // A dynamic font produces glyphs at the wanted size, so the canvas scale alone decides; a
    // missing font is treated the same way.
    if (!FontExists(font) || font->get_dynamic())
        return canvas->get_scaleFactor();
    if (m_FontData->m_FontSize < 1 || font->get_fontSize() < 1)
        return 1.0f;
    // A font made at size 32 and wanted at 16 gives 2, and OnPopulateMesh then halves the vertex
    // positions. The conversion to float matters: 16 over 32 in integers would give 0.
    return float(font->get_fontSize()) / float(m_FontData->m_FontSize);
}

void Text::OnEnable()
{
    MaskableGraphic::OnEnable();
    // While disabled the text was not tracked and may have missed a texture rebuild, so the old
    // glyphs cannot be reused.
    get_cachedTextGenerator()->Invalidate();
    FontUpdateTracker::TrackText(this);
}

void Text::OnDisable()
{
    // Untracked first, so the tracker no longer lists the text when the base class takes it out of
    // use.
    FontUpdateTracker::UntrackText(this);
    MaskableGraphic::OnDisable();
}

void Text::UpdateGeometry()
{
    if (FontExists(get_font()))
        Graphic::UpdateGeometry();
}

// Collects the input for both drawing and measuring; callers differ in the extents they pass.
TextGenerationSettings Text::GetGenerationSettings(Vector2 extents)
{
    TextGenerationSettings settings{};
    settings.generationExtents = extents;
    Font* font = get_font();
    // With a missing or fixed-size font the three sizes stay 0 from the initialisation above, and
    // the scaling goes through scaleFactor instead.
    if (FontExists(font) && font->get_dynamic())
    {
        settings.fontSize = m_FontData->m_FontSize;
        settings.resizeTextMinSize = m_FontData->m_MinSize;
        settings.resizeTextMaxSize = m_FontData->m_MaxSize;
    }
    settings.textAnchor = m_FontData->m_Alignment;
    settings.alignByGeometry = m_FontData->m_AlignByGeometry;
    settings.scaleFactor = get_pixelsPerUnit();
    settings.color = get_color();
    settings.font = font;
    settings.pivot = get_rectTransform()->get_pivot();
    settings.richText = m_FontData->m_RichText;
    settings.lineSpacing = m_FontData->m_LineSpacing;
    settings.fontStyle = m_FontData->m_FontStyle;
    settings.resizeTextForBestFit = m_FontData->m_BestFit;
    settings.updateBounds = false;
    settings.horizontalOverflow = m_FontData->m_HorizontalOverflow;
    settings.verticalOverflow = m_FontData->m_VerticalOverflow;
    settings.generateOutOfBounds = false;
    return settings;
}

Vector2 Text::GetTextAnchorPivot(TextAnchor anchor)
{
    // Indexed by the anchor's number: rows run upper, middle, lower and columns left, centre,
    // right, with y = 1 at the top. Index 4 is the centre, 0.5 and 0.5. Reordering the TextAnchor
    // values would break the table; a number outside 0..8 gives the lower left corner.
    static constexpr Vector2 kPivots[] = {{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {0.5f, 0.5f},
                                          {1.0f, 0.5f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}};
    const int32_t index = int32_t(anchor);
    return index >= 0 && index < 9 ? kPivots[index] : Vector2{0.0f, 0.0f};
}

// Finds the point of the rectangle to which the text is anchored. With minimum (-100, -25), width
// 200 and height 50, UpperLeft gives (-100, 25) and the centre anchor gives (0, 0).
Vector2 Text::ReferencePoint(Rect rect)
{
    const Vector2 pivot = GetTextAnchorPivot(m_FontData->m_Alignment);
    return Vector2{Mathf::Lerp(rect.m_XMin, rect.m_XMin + rect.m_Width, pivot.x),
                   Mathf::Lerp(rect.m_YMin, rect.m_YMin + rect.m_Height, pivot.y)};
}

// The generator's last four vertices are its end-of-text quad, never drawn.
void Text::OnPopulateMesh(VertexHelper* toFill)
{
    // Leaves before Clear, so without a font the helper keeps whatever it held.
    if (!FontExists(get_font()))
        return;
    // Must be reset on the way out; a return added between here and the end would leave the text
    // deaf to later font rebuilds.
    m_DisableFontTextureRebuiltCallback = true;
    const Rect rect = get_rectTransform()->get_rect();
    const TextGenerationSettings settings = GetGenerationSettings(Vector2{rect.m_Width, rect.m_Height});
    // The virtual getter lets a derived class draw a string other than the stored one, whereas the
    // preferred sizes below measure m_Text itself.
    get_cachedTextGenerator()->Populate(xelcor::CallVirtual<&Text::get_text>(this), settings);

    const Vector2 reference = ReferencePoint(rect);
    const Vector2 snapped = PixelAdjustPoint(reference);
    // One shift for the whole text, so glyph spacing is unchanged. A reference x of 10.25 snapped
    // to 10 moves each vertex by -0.25.
    const Vector2 roundingOffset{snapped.x - reference.x, snapped.y - reference.y};
    const bool offsetApplies = Vector2::op_Inequality(roundingOffset, Vector2{0.0f, 0.0f});

    auto* verts = get_cachedTextGenerator()->get_verts();
    const float unitsPerPixel = 1.0f / get_pixelsPerUnit();
    // With 20 generated vertices 16 are drawn, as 4 quads. An empty result gives -4 and the loop
    // does not run.
    const int32_t vertCount = verts->get_Count() - 4;
    toFill->Clear();
    for (int32_t i = 0; i < vertCount; ++i)
    {
        // The corner within the quad, i modulo 4: vertex 6 is corner 2.
        const int32_t k = i & 3;
        UIVertex vertex = verts->get_Item(i);
        // Scaled before the shift, because the rounding offset is already in the text's local
        // units. At 2 pixels per unit a generated x of 30 becomes 15.
        vertex.position.x *= unitsPerPixel;
        vertex.position.y *= unitsPerPixel;
        vertex.position.z *= unitsPerPixel;
        if (offsetApplies)
        {
            vertex.position.x += roundingOffset.x;
            vertex.position.y += roundingOffset.y;
        }
        m_TempVerts->Set(k, vertex);
        // The quad is passed on once its fourth corner is in; the same buffer then serves the next
        // quad.
        if (k == 3)
            toFill->AddUIVertexQuad(m_TempVerts);
    }
    m_DisableFontTextureRebuiltCallback = false;
}

float Text::get_preferredWidth()
{
    // Zero extents keep the current rectangle out of the width measurement. The result is in
    // generator pixels, so 120 at 2 pixels per unit is reported as 60.
    const TextGenerationSettings settings = GetGenerationSettings(Vector2{0.0f, 0.0f});
    return get_cachedTextGeneratorForLayout()->GetPreferredWidth(m_Text, settings) / get_pixelsPerUnit();
}

float Text::get_preferredHeight()
{
    // The height depends on where lines wrap, so the present width goes in as a limit. The width
    // must therefore be settled before the height is asked for.
    const TextGenerationSettings settings =
        GetGenerationSettings(Vector2{GetPixelAdjustedRect().m_Width, 0.0f});
    return get_cachedTextGeneratorForLayout()->GetPreferredHeight(m_Text, settings) / get_pixelsPerUnit();
}
}
