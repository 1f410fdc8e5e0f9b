/*
 * Registers the image component with the class library and turns its sprite and settings into a
 * mesh of textured quads. Setters store a value and mark the graphic dirty; a later OnPopulateMesh
 * call picks one of four generators by type, and these share the border, padding and quad helpers.
 * The filled generator works in static scratch arrays that the radial cuts change in place, so
 * they must be filled again before each cut. Layout getters report the sprite's size in canvas
 * units. The raycast test runs the drawing in reverse, mapping a screen point back to a texel and
 * comparing its alpha with a threshold.
 */
#include "Managed/UIGraphicsLayout/Images/Image.h"

#include <cmath>
#include <string>

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/ICanvasRaycastFilter.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/ISerializationCallbackReceiver.h"
#include "Managed/EngineAPI/Math/Color32.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/OrvexException.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/PropertySetters/PropertySetter.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutElement.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/TypeInitialization.h"

// Serialized images store the type as one of these numbers, so an existing name must keep its
// number. OnPopulateMesh draws nothing for a value outside the four when a sprite is present.
XELCOR_DEFINE_ENUM(OrvexEngine::UI::Image::Type, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Image/Type")
{
    c.EnumValue("Simple", 0);
    c.EnumValue("Sliced", 1);
    c.EnumValue("Tiled", 2);
    c.EnumValue("Filled", 3);
}

// GenerateFilledSprite treats Radial360 as the highest value: a method numbered after it would
// draw nothing at partial fill until that test is changed too.
XELCOR_DEFINE_ENUM(OrvexEngine::UI::Image::FillMethod, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Image/FillMethod")
{
    c.EnumValue("Horizontal", 0);
    c.EnumValue("Vertical", 1);
    c.EnumValue("Radial90", 2);
    c.EnumValue("Radial180", 3);
    c.EnumValue("Radial360", 4);
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Image, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Image",
                    OrvexEngine::UI::MaskableGraphic)
{
    using I = OrvexEngine::UI::Image;
    using OrvexEngine::SerializeField;
    using OrvexEngine::UI::VertexHelper;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/Image", 11);
    c.Implements<OrvexEngine::ISerializationCallbackReceiver>();
    c.Implements<OrvexEngine::UI::ILayoutElement>();
    c.Implements<OrvexEngine::ICanvasRaycastFilter>();
    c.StaticConstructor(&I::StaticConstructor);
    // The former name lets data saved under m_Frame still load into this field.
    c.Field<&I::m_Sprite>("m_Sprite", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<OrvexEngine::Serialization::FormerlySerializedAsAttribute>("m_Frame");
    // Registered without SerializeField, like m_EventAlphaThreshold further down, so neither is
    // marked for saving with the image's other settings.
    c.Field<&I::m_OverrideSprite>("m_OverrideSprite", kFieldPrivate);
    c.Field<&I::m_Type>("m_Type", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&I::m_PreserveAspect>("m_PreserveAspect", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&I::m_FillCenter>("m_FillCenter", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&I::m_FillMethod>("m_FillMethod", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&I::m_FillAmount>("m_FillAmount", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&I::m_FillClockwise>("m_FillClockwise", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&I::m_FillOrigin>("m_FillOrigin", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&I::m_EventAlphaThreshold>("m_EventAlphaThreshold", kFieldPrivate);
    c.StaticField<&I::s_VertScratch>("s_VertScratch", kFieldPrivate | kFieldInitOnly);
    c.StaticField<&I::s_UVScratch>("s_UVScratch", kFieldPrivate | kFieldInitOnly);
    c.StaticField<&I::s_Xy>("s_Xy", kFieldPrivate | kFieldInitOnly);
    c.StaticField<&I::s_Uv>("s_Uv", kFieldPrivate | kFieldInitOnly);
    c.Constructor<&I::_ctor>();
    c.Virtual<&I::OnBeforeSerialize>("OnBeforeSerialize");
    c.Virtual<&I::OnAfterDeserialize>("OnAfterDeserialize");
    // The cast selects the VertexHelper overload by its signature, and it is registered with
    // family access, unlike the public virtuals around it.
    c.Virtual<static_cast<void (I::*)(VertexHelper*)>(&I::OnPopulateMesh)>("OnPopulateMesh", kMethodFamily);
    c.Virtual<&I::SetNativeSize>("SetNativeSize");
    c.Virtual<&I::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    c.Virtual<&I::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    c.Virtual<&I::get_minWidth>("get_minWidth");
    c.Virtual<&I::get_preferredWidth>("get_preferredWidth");
    c.Virtual<&I::get_flexibleWidth>("get_flexibleWidth");
    c.Virtual<&I::get_minHeight>("get_minHeight");
    c.Virtual<&I::get_preferredHeight>("get_preferredHeight");
    c.Virtual<&I::get_flexibleHeight>("get_flexibleHeight");
    c.Virtual<&I::get_layoutPriority>("get_layoutPriority");
    c.Virtual<&I::IsRaycastLocationValid>("IsRaycastLocationValid");
    c.Property<&I::get_sprite, &I::set_sprite>("sprite");
    c.Property<&I::get_overrideSprite, &I::set_overrideSprite>("overrideSprite");
    c.Property<&I::get_type, &I::set_type>("type");
    c.Property<&I::get_preserveAspect, &I::set_preserveAspect>("preserveAspect");
    c.Property<&I::get_fillCenter, &I::set_fillCenter>("fillCenter");
    c.Property<&I::get_fillMethod, &I::set_fillMethod>("fillMethod");
    c.Property<&I::get_fillAmount, &I::set_fillAmount>("fillAmount");
    c.Property<&I::get_fillClockwise, &I::set_fillClockwise>("fillClockwise");
    c.Property<&I::get_fillOrigin, &I::set_fillOrigin>("fillOrigin");
    c.Property<&I::get_eventAlphaThreshold, &I::set_eventAlphaThreshold>("eventAlphaThreshold");
    c.VirtualProperty<&I::get_mainTexture>("mainTexture");
    c.Property<&I::get_hasBorder>("hasBorder");
    c.Property<&I::get_pixelsPerUnit>("pixelsPerUnit");
}

namespace OrvexEngine::UI
{
System::SZArray<Vector2>* Image::s_VertScratch = nullptr;
System::SZArray<Vector2>* Image::s_UVScratch = nullptr;
System::SZArray<Vector3>* Image::s_Xy = nullptr;
System::SZArray<Vector3>* Image::s_Uv = nullptr;

namespace
{
constexpr float kDefaultPixelsPerUnit = 100.0f;
constexpr float kQuarterTurn = 1.5707964f;

// Goes through the engine object's own conversion to bool instead of a bare pointer test, so that
// every sprite check in this code answers alike.
bool SpriteExists(Sprite* sprite) { return OrvexEngine::Object::op_Implicit(sprite); }

// Index 0 or 1 is the near side of an axis (left, bottom) and index + 2 the far side (right, top).
// Border code relies on this pairing to treat both axes in one loop.
float Component4(const Vector4& v, int32_t i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }
void SetComponent4(Vector4& v, int32_t i, float value) { (i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w) = value; }
float Axis(const Vector2& v, int32_t i) { return i == 0 ? v.x : v.y; }
float& AxisRef(Vector2& v, int32_t i) { return i == 0 ? v.x : v.y; }
// The factor is a divisor: a border of 20 pixels with factor 2 comes out as 10 units.
Vector4 Scaled(Vector4 v, float factor) { return Vector4{v.x / factor, v.y / factor, v.z / factor, v.w / factor}; }

// The UI reset forgets the scratch arrays; the next image makes them again.
void ForgetImageScratch()
{
    Image::s_VertScratch = nullptr;
    Image::s_UVScratch = nullptr;
    Image::s_Xy = nullptr;
    Image::s_Uv = nullptr;
}

void EnsureImageScratch()
{
    // Only the first array is tested, so the four must be made together here and forgotten
    // together in ForgetImageScratch. Clearing one of the others alone would leave it null for the
    // generators.
    if (Image::s_VertScratch != nullptr)
        return;
    Image::s_VertScratch = System::SZArray<Vector2>::New(4);
    Image::s_UVScratch = System::SZArray<Vector2>::New(4);
    Image::s_Xy = System::SZArray<Vector3>::New(4);
    Image::s_Uv = System::SZArray<Vector3>::New(4);
    RegisterUIStaticReset(&ForgetImageScratch);
}
}

void Image::StaticConstructor() { EnsureImageScratch(); }

// Defaults are stored before the base constructor runs, the order C# gives field initialisers, so
// whatever the base does already sees them. The threshold of 1 makes IsRaycastLocationValid accept
// each point without reading the texture.
void Image::_ctor()
{
    m_Type = Type::Simple;
    m_FillCenter = true;
    m_FillMethod = FillMethod::Radial360;
    m_FillAmount = 1.0f;
    m_FillClockwise = true;
    m_EventAlphaThreshold = 1.0f;
    MaskableGraphic::_ctor();
    set_useLegacyMeshGeneration(false);
}

// The override wins while it exists, and clearing it brings the configured sprite back without
// m_Sprite having been touched.
Sprite* Image::ActiveSprite() { return SpriteExists(m_OverrideSprite) ? m_OverrideSprite : m_Sprite; }

// A new sprite can change the texture and the preferred size as well as the mesh, so everything is
// marked dirty; the setters for drawing settings mark only the vertices. Both happen only when the
// property setter reports a change.
void Image::set_sprite(Sprite* value)
{
    if (PropertySetter::SetReference(m_Sprite, value))
        SetAllDirtyVirtual();
}

void Image::set_overrideSprite(Sprite* value)
{
    if (PropertySetter::SetReference(m_OverrideSprite, value))
        SetAllDirtyVirtual();
}

void Image::set_type(Type value)
{
    if (PropertySetter::SetValue(m_Type, value))
        SetVerticesDirtyVirtual();
}

void Image::set_preserveAspect(bool value)
{
    if (PropertySetter::SetValue(m_PreserveAspect, value))
        SetVerticesDirtyVirtual();
}

void Image::set_fillCenter(bool value)
{
    if (PropertySetter::SetValue(m_FillCenter, value))
        SetVerticesDirtyVirtual();
}

void Image::set_fillMethod(FillMethod value)
{
    if (!PropertySetter::SetValue(m_FillMethod, value))
        return;
    SetVerticesDirtyVirtual();
    // An origin number means a different edge or corner under each method, so the old one is not
    // carried over. Callers who want another origin must set it after the method.
    m_FillOrigin = 0;
}

void Image::set_fillAmount(float value)
{
    // Clamping comes before the comparison, so setting 1.5 on an image that is already full
    // compares 1 with 1.
    if (PropertySetter::SetValue(m_FillAmount, Mathf::Clamp01(value)))
        SetVerticesDirtyVirtual();
}

void Image::set_fillClockwise(bool value)
{
    if (PropertySetter::SetValue(m_FillClockwise, value))
        SetVerticesDirtyVirtual();
}

void Image::set_fillOrigin(int32_t value)
{
    if (PropertySetter::SetValue(m_FillOrigin, value))
        SetVerticesDirtyVirtual();
}

// Falls back in steps: the shown sprite's texture, then the material's, then the shared white
// texture, so that an image with neither still draws as a plain tinted shape.
Texture* Image::get_mainTexture()
{
    if (Sprite* sprite = ActiveSprite(); SpriteExists(sprite))
        return sprite->get_texture();
    if (OrvexEngine::Object::op_Implicit(m_Material))
    {
        Texture* materialTexture = m_Material->get_mainTexture();
        if (OrvexEngine::Object::op_Implicit(materialTexture))
            return materialTexture;
    }
    return s_WhiteTexture;
}

bool Image::get_hasBorder()
{
    Sprite* sprite = ActiveSprite();
    if (!SpriteExists(sprite))
        return false;
    const Vector4 border = sprite->get_border();
    // Squares are summed so that one nonzero side is enough, whatever its sign.
    return border.x * border.x + border.y * border.y + border.z * border.z + border.w * border.w > 0.0f;
}

// The ratio of sprite pixels to canvas units, by which sizes and borders are divided. A sprite at
// 200 on a canvas at 100 gives 2, so 64 pixels span 32 units. The sprite side comes from m_Sprite
// even while an override is shown, so an override does not change the scale. With neither sprite
// nor canvas the ratio is 1.
float Image::get_pixelsPerUnit()
{
    const float spritePixelsPerUnit = SpriteExists(m_Sprite) ? m_Sprite->get_pixelsPerUnit() : kDefaultPixelsPerUnit;
    Canvas* canvas = get_canvas();
    const float referencePixelsPerUnit =
        OrvexEngine::Object::op_Implicit(canvas) ? canvas->get_referencePixelsPerUnit() : kDefaultPixelsPerUnit;
    return spritePixelsPerUnit / referencePixelsPerUnit;
}

// Stored settings from older or damaged data are brought back into range.
void Image::OnAfterDeserialize()
{
    // Horizontal and vertical fills have two origins, 0 and 1, and the radial ones four, 0 to 3.
    // An origin of 2 therefore goes back to 0 under Horizontal but stays under Radial90.
    if (m_FillOrigin < 0)
        m_FillOrigin = 0;
    else if ((m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical) && m_FillOrigin > 1)
        m_FillOrigin = 0;
    else if (m_FillOrigin > 3)
        m_FillOrigin = 0;
    m_FillAmount = Mathf::Clamp01(m_FillAmount);
}

Color32 Image::VertexColor() { return Color32::op_Implicit(m_Color); }

void Image::OnPopulateMesh(VertexHelper* toFill)
{
    // The static constructor made the arrays once, but a UI reset may have dropped them since, so
    // they are checked again before a generator uses them.
    EnsureImageScratch();
    // Without a sprite the base class draws its own mesh and the type is ignored. The generators
    // below can therefore count on a shown sprite when called from here.
    if (!SpriteExists(ActiveSprite()))
    {
        Graphic::OnPopulateMesh(toFill);
        return;
    }
    switch (m_Type)
    {
        case Type::Simple: GenerateSimpleSprite(toFill, m_PreserveAspect); break;
        case Type::Sliced: GenerateSlicedSprite(toFill); break;
        case Type::Tiled: GenerateTiledSprite(toFill); break;
        case Type::Filled: GenerateFilledSprite(toFill, m_PreserveAspect); break;
        default: break;
    }
}

void Image::SetNativeSize()
{
    Sprite* sprite = ActiveSprite();
    if (!SpriteExists(sprite))
        return;
    const Rect spriteRect = sprite->get_rect();
    const float pixelsPerUnit = get_pixelsPerUnit();
    RectTransform* rect = get_rectTransform();
    // With both anchors at one point, sizeDelta is the size itself and not a difference from the
    // stretch between the anchors.
    rect->set_anchorMax(rect->get_anchorMin());
    rect->set_sizeDelta(Vector2{spriteRect.m_Width / pixelsPerUnit, spriteRect.m_Height / pixelsPerUnit});
    SetAllDirtyVirtual();
}

float Image::get_preferredWidth()
{
    Sprite* sprite = ActiveSprite();
    if (!SpriteExists(sprite))
        return 0.0f;
    // Sliced and tiled images can stretch or repeat their centre, so they ask only for the
    // sprite's minimum size; the other types ask for the whole sprite.
    if (m_Type == Type::Sliced || m_Type == Type::Tiled)
        return Sprites::DataUtility::GetMinSize(sprite).x / get_pixelsPerUnit();
    return sprite->get_rect().m_Width / get_pixelsPerUnit();
}

float Image::get_preferredHeight()
{
    Sprite* sprite = ActiveSprite();
    if (!SpriteExists(sprite))
        return 0.0f;
    if (m_Type == Type::Sliced || m_Type == Type::Tiled)
        return Sprites::DataUtility::GetMinSize(sprite).y / get_pixelsPerUnit();
    return sprite->get_rect().m_Height / get_pixelsPerUnit();
}

// Returns left, bottom, right and top of the area to draw, after taking off the sprite's
// transparent padding as fractions of its size. A sprite 100 wide with padding 10 left and 20
// right gives 0.1 and 0.8, so in a rect 200 wide the drawing runs from 20 to 160 past its left
// edge.
Vector4 Image::GetDrawingDimensions(bool shouldPreserveAspect)
{
    Sprite* sprite = ActiveSprite();
    const Vector4 padding = SpriteExists(sprite) ? Sprites::DataUtility::GetPadding(sprite) : Vector4{};
    const Vector2 size = SpriteExists(sprite) ? Vector2{sprite->get_rect().m_Width, sprite->get_rect().m_Height} : Vector2{};
    Rect r = GetPixelAdjustedRect();
    const float w = float(Mathf::RoundToInt(size.x));
    const float h = float(Mathf::RoundToInt(size.y));
    const Vector4 v{padding.x / w, padding.y / h, (w - padding.z) / w, (h - padding.w) / h};
    // A sprite of no size has no ratio to keep, so the rect is left as it is.
    if (shouldPreserveAspect && size.x * size.x + size.y * size.y > 0.0f)
    {
        const float spriteRatio = size.x / size.y;
        const float rectRatio = r.m_Width / r.m_Height;
        const Vector2 pivot = get_rectTransform()->get_pivot();
        // The rect shrinks on the axis where it has room to spare, and the pivot decides how that
        // spare room is shared. A 200 by 100 sprite in a 100 by 100 rect becomes 50 high; with
        // pivot.y 0.5 its bottom moves up by 25.
        if (spriteRatio > rectRatio)
        {
            const float oldHeight = r.m_Height;
            r.m_Height = r.m_Width * (1.0f / spriteRatio);
            r.m_YMin += (oldHeight - r.m_Height) * pivot.y;
        }
        else
        {
            const float oldWidth = r.m_Width;
            r.m_Width = r.m_Height * spriteRatio;
            r.m_XMin += (oldWidth - r.m_Width) * pivot.x;
        }
    }
    return Vector4{r.m_XMin + r.m_Width * v.x, r.m_YMin + r.m_Height * v.y, r.m_XMin + r.m_Width * v.z,
                   r.m_YMin + r.m_Height * v.w};
}

// Corners go in as bottom left, top left, top right, bottom right. The quad helpers and the radial
// cuts use the same order, and the two triangles share the diagonal from corner 0 to corner 2.
void Image::GenerateSimpleSprite(VertexHelper* vh, bool lPreserveAspect)
{
    const Vector4 v = GetDrawingDimensions(lPreserveAspect);
    Sprite* sprite = ActiveSprite();
    const Vector4 uv = SpriteExists(sprite) ? Sprites::DataUtility::GetOuterUV(sprite) : Vector4{};
    const Color32 color = VertexColor();
    vh->Clear();
    vh->AddVert(Vector3{v.x, v.y, 0.0f}, color, Vector2{uv.x, uv.y});
    vh->AddVert(Vector3{v.x, v.w, 0.0f}, color, Vector2{uv.x, uv.w});
    vh->AddVert(Vector3{v.z, v.w, 0.0f}, color, Vector2{uv.z, uv.w});
    vh->AddVert(Vector3{v.z, v.y, 0.0f}, color, Vector2{uv.z, uv.y});
    vh->AddTriangle(0, 1, 2);
    vh->AddTriangle(2, 3, 0);
}

// Shrinks a pair of opposite borders that would overlap, keeping their proportion. Borders of 40
// and 40 in a rect 50 wide have a factor of 50 / 80 = 0.625 and become 25 and 25. Each axis is
// judged alone, so a narrow but tall rect keeps its top and bottom borders. The border is a copy,
// and the sprite's own stays as it was.
Vector4 Image::GetAdjustedBorders(Vector4 border, Rect rect)
{
    const Vector2 size{rect.m_Width, rect.m_Height};
    for (int32_t axis = 0; axis <= 1; ++axis)
    {
        const float combined = Component4(border, axis) + Component4(border, axis + 2);
        if (combined != 0.0f && Axis(size, axis) < combined)
        {
            const float factor = Axis(size, axis) / combined;
            SetComponent4(border, axis, Component4(border, axis) * factor);
            SetComponent4(border, axis + 2, Component4(border, axis + 2) * factor);
        }
    }
    return border;
}

void Image::GenerateSlicedSprite(VertexHelper* toFill)
{
    // With no border there is nothing to slice, so one quad is drawn, without regard to the
    // preserve-aspect setting.
    if (!get_hasBorder())
    {
        GenerateSimpleSprite(toFill, false);
        return;
    }
    Sprite* sprite = ActiveSprite();
    const Vector4 outer = Sprites::DataUtility::GetOuterUV(sprite);
    const Vector4 inner = Sprites::DataUtility::GetInnerUV(sprite);
    const float pixelsPerUnit = get_pixelsPerUnit();
    const Vector4 padding = Scaled(Sprites::DataUtility::GetPadding(sprite), pixelsPerUnit);
    const Rect rect = GetPixelAdjustedRect();
    const Vector4 border = GetAdjustedBorders(Scaled(sprite->get_border(), pixelsPerUnit), rect);

    // Each entry holds one column boundary in x and one row boundary in y, from outer edge to
    // inner edge and out again. The loops below combine the x of one entry with the y of another,
    // which gives nine cells from four entries.
    Vector2 vert[4] = {{padding.x, padding.y},
                       {border.x, border.y},
                       {rect.m_Width - border.z, rect.m_Height - border.w},
                       {rect.m_Width - padding.z, rect.m_Height - padding.w}};
    for (int32_t i = 0; i < 4; ++i)
    {
        vert[i].x += rect.m_XMin;
        vert[i].y += rect.m_YMin;
        s_VertScratch->Set(i, vert[i]);
    }
    s_UVScratch->Set(0, Vector2{outer.x, outer.y});
    s_UVScratch->Set(1, Vector2{inner.x, inner.y});
    s_UVScratch->Set(2, Vector2{inner.z, inner.w});
    s_UVScratch->Set(3, Vector2{outer.z, outer.w});

    const Color32 color = VertexColor();
    toFill->Clear();
    for (int32_t x = 0; x < 3; ++x)
    {
        const int32_t x2 = x + 1;
        for (int32_t y = 0; y < 3; ++y)
        {
            // Cell 1,1 is the centre; leaving it out draws only the frame.
            if (!m_FillCenter && x == 1 && y == 1)
                continue;
            const int32_t y2 = y + 1;
            AddQuad(toFill, Vector2{s_VertScratch->Get(x).x, s_VertScratch->Get(y).y},
                    Vector2{s_VertScratch->Get(x2).x, s_VertScratch->Get(y2).y}, color,
                    Vector2{s_UVScratch->Get(x).x, s_UVScratch->Get(y).y}, Vector2{s_UVScratch->Get(x2).x, s_UVScratch->Get(y2).y});
        }
    }
}

// The quads a tiling of the given spans makes: the centre tiles, and with borders the four strips
// and corners.
int32_t Image::TiledQuadCount(float width, float height, float tileWidth, float tileHeight, bool withBorders)
{
    // Counting is done in double because a tiny tile in a large rect gives a product far beyond
    // int32_t. A partly shown tile counts whole: a span of 250 by 100 with tiles of 100 has 3
    // columns and 1 row, so 3 quads, or 3 + 2 * 4 + 4 = 15 with borders.
    const double columns = width > 0.0f ? std::ceil(double(width) / double(tileWidth)) : 0.0;
    const double rows = height > 0.0f ? std::ceil(double(height) / double(tileHeight)) : 0.0;
    double quads = columns * rows;
    if (withBorders)
        quads += 2.0 * (columns + rows) + 4.0;
    // Anything past the limit is reported as limit + 1, which keeps the conversion to int32_t in
    // range and is still enough for the caller's comparison.
    return quads > double(kMaxTiledQuads) ? kMaxTiledQuads + 1 : int32_t(quads);
}

void Image::GenerateTiledSprite(VertexHelper* toFill)
{
    Sprite* sprite = ActiveSprite();
    Vector4 outer{}, inner{}, border{};
    Vector2 spriteSize{100.0f, 100.0f};
    if (SpriteExists(sprite))
    {
        outer = Sprites::DataUtility::GetOuterUV(sprite);
        inner = Sprites::DataUtility::GetInnerUV(sprite);
        border = sprite->get_border();
        spriteSize = Vector2{sprite->get_rect().m_Width, sprite->get_rect().m_Height};
    }
    const Rect rect = GetPixelAdjustedRect();
    const float pixelsPerUnit = get_pixelsPerUnit();
    // The tile is the sprite's centre without its borders. It must be worked out before border is
    // overwritten below with its scaled and squeezed form, since this line does its own division
    // from raw sprite pixels.
    float tileWidth = (spriteSize.x - border.x - border.z) / pixelsPerUnit;
    float tileHeight = (spriteSize.y - border.y - border.w) / pixelsPerUnit;
    border = GetAdjustedBorders(Scaled(border, pixelsPerUnit), rect);
    const Vector2 uvMin{inner.x, inner.y};
    const Vector2 uvMax{inner.z, inner.w};
    const float xMin = border.x;
    const float xMax = rect.m_Width - border.z;
    const float yMin = border.y;
    const float yMax = rect.m_Height - border.w;
    toFill->Clear();

    // A tile of no size (or of negative size, borders larger than the sprite) is one tile
    // stretched across; so is a tiling that would pass the mesh's vertex limit.
    if (tileWidth == 0.0f || !(tileWidth > 0.0f))
        tileWidth = xMax - xMin;
    // The negated comparison also catches NaN, for which every ordinary comparison is false.
    if (tileHeight == 0.0f || !(tileHeight > 0.0f))
        tileHeight = yMax - yMin;
    if (TiledQuadCount(xMax - xMin, yMax - yMin, tileWidth, tileHeight, get_hasBorder()) > kMaxTiledQuads)
    {
        tileWidth = xMax - xMin;
        tileHeight = yMax - yMin;
    }
    // When the borders leave no span, even a stretched tile has no size. The loops below step by
    // the tile size and would not move forward with zero, so the mesh stays empty.
    if (!(tileWidth > 0.0f) || !(tileHeight > 0.0f))
        return;

    const Color32 color = VertexColor();
    const Vector2 origin{rect.m_XMin, rect.m_YMin};
    auto at = [&](float x, float y) { return Vector2{x + origin.x, y + origin.y}; };
    // Finds the top of the row that starts at y1, and cuts the texture by the same share as the
    // quad. With tiles of 100, yMax 250 and uv from 0 to 1, the row at 200 would end at 300:
    // clippedY becomes 50 / 100 = 0.5 and y2 becomes 250. The uv is computed first because it
    // needs the uncut y2. Columns work the same way.
    auto clippedRow = [&](float y1, float& y2, float& clippedY) {
        y2 = y1 + tileHeight;
        clippedY = uvMax.y;
        if (y2 > yMax)
        {
            clippedY = uvMin.y + (uvMax.y - uvMin.y) * (yMax - y1) / (y2 - y1);
            y2 = yMax;
        }
    };
    auto clippedColumn = [&](float x1, float& x2, float& clippedX) {
        x2 = x1 + tileWidth;
        clippedX = uvMax.x;
        if (x2 > xMax)
        {
            clippedX = uvMin.x + (uvMax.x - uvMin.x) * (xMax - x1) / (x2 - x1);
            x2 = xMax;
        }
    };

    if (m_FillCenter)
    {
        for (float y1 = yMin; y1 < yMax; y1 += tileHeight)
        {
            float y2 = 0.0f, clippedY = 0.0f;
            clippedRow(y1, y2, clippedY);
            for (float x1 = xMin; x1 < xMax; x1 += tileWidth)
            {
                float x2 = 0.0f, clippedX = 0.0f;
                clippedColumn(x1, x2, clippedX);
                AddQuad(toFill, at(x1, y1), at(x2, y2), color, uvMin, Vector2{clippedX, clippedY});
            }
        }
    }
    // The early return above counted on this same test, so the border strips and corners are
    // included in the quad limit.
    if (!get_hasBorder())
        return;
    // The left and right strips repeat with the rows of the centre and are clipped with them, so
    // their pattern lines up. Across, each strip spans its whole border, from the outer uv to the
    // inner one.
    for (float y1 = yMin; y1 < yMax; y1 += tileHeight)
    {
        float y2 = 0.0f, clippedY = 0.0f;
        clippedRow(y1, y2, clippedY);
        AddQuad(toFill, at(0.0f, y1), at(xMin, y2), color, Vector2{outer.x, uvMin.y}, Vector2{uvMin.x, clippedY});
        AddQuad(toFill, at(xMax, y1), at(rect.m_Width, y2), color, Vector2{uvMax.x, uvMin.y}, Vector2{outer.z, clippedY});
    }
    for (float x1 = xMin; x1 < xMax; x1 += tileWidth)
    {
        float x2 = 0.0f, clippedX = 0.0f;
        clippedColumn(x1, x2, clippedX);
        AddQuad(toFill, at(x1, 0.0f), at(x2, yMin), color, Vector2{uvMin.x, outer.y}, Vector2{clippedX, uvMin.y});
        AddQuad(toFill, at(x1, yMax), at(x2, rect.m_Height), color, Vector2{uvMin.x, uvMax.y}, Vector2{clippedX, outer.w});
    }
    // The corners are drawn once and never repeat, so they need no clipping.
    AddQuad(toFill, at(0.0f, 0.0f), at(xMin, yMin), color, Vector2{outer.x, outer.y}, Vector2{uvMin.x, uvMin.y});
    AddQuad(toFill, at(xMax, 0.0f), at(rect.m_Width, yMin), color, Vector2{uvMax.x, outer.y}, Vector2{outer.z, uvMin.y});
    AddQuad(toFill, at(0.0f, yMax), at(xMin, rect.m_Height), color, Vector2{outer.x, uvMax.y}, Vector2{uvMin.x, outer.w});
    AddQuad(toFill, at(xMax, yMax), at(rect.m_Width, rect.m_Height), color, Vector2{uvMax.x, uvMax.y}, Vector2{outer.z, outer.w});
}

// Takes the corners as they stand in the arrays, which allows the uneven shapes left by a radial
// cut; the overload below can only make upright rectangles. The z of the uv entries is dropped.
void Image::AddQuad(VertexHelper* vertexHelper, System::SZArray<Vector3>* quadPositions, Color32 color,
                    System::SZArray<Vector3>* quadUVs)
{
    const int32_t start = vertexHelper->get_currentVertCount();
    for (int32_t i = 0; i < 4; ++i)
        vertexHelper->AddVert(quadPositions->Get(i), color, Vector2{quadUVs->Get(i).x, quadUVs->Get(i).y});
    vertexHelper->AddTriangle(start, start + 1, start + 2);
    vertexHelper->AddTriangle(start + 2, start + 3, start);
}

void Image::AddQuad(VertexHelper* vertexHelper, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin, Vector2 uvMax)
{
    // Read before the vertices are added, because the triangle indices count from the first vertex
    // of this quad.
    const int32_t start = vertexHelper->get_currentVertCount();
    vertexHelper->AddVert(Vector3{posMin.x, posMin.y, 0.0f}, color, Vector2{uvMin.x, uvMin.y});
    vertexHelper->AddVert(Vector3{posMin.x, posMax.y, 0.0f}, color, Vector2{uvMin.x, uvMax.y});
    vertexHelper->AddVert(Vector3{posMax.x, posMax.y, 0.0f}, color, Vector2{uvMax.x, uvMax.y});
    vertexHelper->AddVert(Vector3{posMax.x, posMin.y, 0.0f}, color, Vector2{uvMax.x, uvMin.y});
    vertexHelper->AddTriangle(start, start + 1, start + 2);
    vertexHelper->AddTriangle(start + 2, start + 3, start);
}

// One quadrant (or half) of the rect and of the uv bounds, in fractions of each.
void Image::FillRadialQuadrant(float fx0, float fx1, float fy0, float fy1, Vector4 v, Vector4 uvBounds)
{
    // The same fractions are applied to positions and uv, so each piece shows the part of the
    // texture that belongs at its place. Both scratch arrays are overwritten, which also undoes
    // the cut made for the previous piece.
    auto corners = [&](System::SZArray<Vector3>* target, float x0, float y0, float x1, float y1) {
        const float left = Mathf::Lerp(x0, x1, fx0), right = Mathf::Lerp(x0, x1, fx1);
        const float bottom = Mathf::Lerp(y0, y1, fy0), top = Mathf::Lerp(y0, y1, fy1);
        target->Set(0, Vector3{left, bottom, 0.0f});
        target->Set(1, Vector3{left, top, 0.0f});
        target->Set(2, Vector3{right, top, 0.0f});
        target->Set(3, Vector3{right, bottom, 0.0f});
    };
    corners(s_Xy, v.x, v.y, v.z, v.w);
    corners(s_Uv, uvBounds.x, uvBounds.y, uvBounds.z, uvBounds.w);
}

void Image::GenerateFilledSprite(VertexHelper* toFill, bool preserveAspect)
{
    toFill->Clear();
    // The mesh is already cleared, so an almost empty fill draws nothing.
    if (m_FillAmount < 0.001f)
        return;
    Vector4 v = GetDrawingDimensions(preserveAspect);
    Sprite* sprite = ActiveSprite();
    const Vector4 outer = SpriteExists(sprite) ? Sprites::DataUtility::GetOuterUV(sprite) : Vector4{};
    float tx0 = outer.x, ty0 = outer.y, tx1 = outer.z, ty1 = outer.w;

    // Linear fills shorten the quad and the uv range together, so the texture is cut off and not
    // squeezed. For a quad from 0 to 200 with uv 0 to 1, amount 0.25 and origin 1, the left edge
    // moves to 150 and tx0 to 0.75. Origin 0 keeps the opposite edge fixed.
    if (m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical)
    {
        if (m_FillMethod == FillMethod::Horizontal)
        {
            const float fill = (tx1 - tx0) * m_FillAmount;
            if (m_FillOrigin == 1)
            {
                v.x = v.z - (v.z - v.x) * m_FillAmount;
                tx0 = tx1 - fill;
            }
            else
            {
                v.z = v.x + (v.z - v.x) * m_FillAmount;
                tx1 = tx0 + fill;
            }
        }
        else
        {
            const float fill = (ty1 - ty0) * m_FillAmount;
            if (m_FillOrigin == 1)
            {
                v.y = v.w - (v.w - v.y) * m_FillAmount;
                ty0 = ty1 - fill;
            }
            else
            {
                v.w = v.y + (v.w - v.y) * m_FillAmount;
                ty1 = ty0 + fill;
            }
        }
    }
    // The whole quad goes into the scratch arrays first. Linear, full and Radial90 fills use it
    // directly, while the other two radial methods replace it piece by piece.
    s_Xy->Set(0, Vector3{v.x, v.y, 0.0f});
    s_Xy->Set(1, Vector3{v.x, v.w, 0.0f});
    s_Xy->Set(2, Vector3{v.z, v.w, 0.0f});
    s_Xy->Set(3, Vector3{v.z, v.y, 0.0f});
    s_Uv->Set(0, Vector3{tx0, ty0, 0.0f});
    s_Uv->Set(1, Vector3{tx0, ty1, 0.0f});
    s_Uv->Set(2, Vector3{tx1, ty1, 0.0f});
    s_Uv->Set(3, Vector3{tx1, ty0, 0.0f});
    const Color32 color = VertexColor();
    const Vector4 uvBounds{tx0, ty0, tx1, ty1};

    const bool radial = m_FillMethod == FillMethod::Radial90 || m_FillMethod == FillMethod::Radial180 ||
                        m_FillMethod == FillMethod::Radial360;
    // A method value past the end of the enum draws nothing while partly filled; at a full amount
    // it passes on and is drawn as one whole quad.
    if (m_FillAmount < 1.0f && int32_t(m_FillMethod) > int32_t(FillMethod::Radial360))
        return;
    if (m_FillAmount >= 1.0f || !radial)
    {
        AddQuad(toFill, s_Xy, color, s_Uv);
        return;
    }
    if (m_FillMethod == FillMethod::Radial90)
    {
        if (RadialCut(s_Xy, s_Uv, m_FillAmount, m_FillClockwise, m_FillOrigin))
            AddQuad(toFill, s_Xy, color, s_Uv);
        return;
    }
    if (m_FillMethod == FillMethod::Radial180)
    {
        // The rect is split into two halves, side by side for origins 0 and 2 and stacked for 1
        // and 3, and each is cut around the middle of the origin's edge. With origin 0, clockwise
        // and amount 0.75, the left half gets 1.5, clamped to 1, around its corner 3, and the
        // right half gets 0.5 around its corner 0. Both corners are the bottom centre of the rect.
        for (int32_t side = 0; side < 2; ++side)
        {
            const int32_t even = m_FillOrigin > 1 ? 1 : 0;
            float fx0 = 0.0f, fx1 = 1.0f, fy0 = 0.0f, fy1 = 1.0f;
            if (m_FillOrigin == 0 || m_FillOrigin == 2)
            {
                fx0 = side == even ? 0.0f : 0.5f;
                fx1 = side == even ? 0.5f : 1.0f;
            }
            else
            {
                fy0 = side == even ? 0.5f : 0.0f;
                fy1 = side == even ? 1.0f : 0.5f;
            }
            FillRadialQuadrant(fx0, fx1, fy0, fy1, v, uvBounds);
            const float val = m_FillAmount * 2.0f - float(m_FillClockwise ? side : 1 - side);
            if (RadialCut(s_Xy, s_Uv, Mathf::Clamp01(val), m_FillClockwise, (side + m_FillOrigin + 3) % 4))
                AddQuad(toFill, s_Xy, color, s_Uv);
        }
        return;
    }
    // Quadrants run clockwise from the bottom left, each cut around the corner that touches the
    // centre of the rect, which is the one opposite its own number. With amount 0.6, clockwise and
    // origin 0, the values are 2.4, 1.4, 0.4 and -0.6 before clamping: two full quadrants, one
    // partial and one that RadialCut rejects.
    for (int32_t corner = 0; corner < 4; ++corner)
    {
        const float fx0 = corner < 2 ? 0.0f : 0.5f;
        const float fx1 = corner < 2 ? 0.5f : 1.0f;
        const float fy0 = corner == 0 || corner == 3 ? 0.0f : 0.5f;
        const float fy1 = corner == 0 || corner == 3 ? 0.5f : 1.0f;
        FillRadialQuadrant(fx0, fx1, fy0, fy1, v, uvBounds);
        const int32_t turn = (corner + m_FillOrigin) % 4;
        const float val = m_FillAmount * 4.0f - float(m_FillClockwise ? turn : 3 - turn);
        if (RadialCut(s_Xy, s_Uv, Mathf::Clamp01(val), m_FillClockwise, (corner + 2) % 4))
            AddQuad(toFill, s_Xy, color, s_Uv);
    }
}

// Cuts the quad in the arrays to a wedge around the given corner and returns whether anything is
// left to draw. On false the arrays are unchanged and must not be drawn.
bool Image::RadialCut(System::SZArray<Vector3>* xy, System::SZArray<Vector3>* uv, float fill, bool invert, int32_t corner)
{
    if (fill < 0.001f)
        return false;
    // Going from a corner to the next one in order runs along y from an even corner and along x
    // from an odd one, so the same direction of turn needs the opposite branch at odd corners.
    if ((corner & 1) == 1)
        invert = !invert;
    if (!invert && fill > 0.999f)
        return true;
    float angle = Mathf::Clamp01(fill);
    if (invert)
        angle = 1.0f - angle;
    angle *= kQuarterTurn;
    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    // Positions and uv are cut with the same angle as fractions of their own extents, which keeps
    // the texture in place while the wedge grows.
    RadialCut(xy, cos, sin, invert, corner);
    RadialCut(uv, cos, sin, invert, corner);
    return true;
}

// Moves corners along the edges until they meet a ray from corner i0; i0 itself never moves.
// Dividing the smaller of cos and sin by the larger gives the fraction at which the ray meets an
// edge, and the larger becomes 1, the far edge itself. Within a call i2 may already have moved on
// one axis, but the last step reads only its other axis.
void Image::RadialCut(System::SZArray<Vector3>* xy, float cos, float sin, bool invert, int32_t corner)
{
    const int32_t i0 = corner;
    const int32_t i1 = (corner + 1) % 4;
    const int32_t i2 = (corner + 2) % 4;
    const int32_t i3 = (corner + 3) % 4;
    auto x = [&](int32_t i) { return xy->Get(i).x; };
    auto y = [&](int32_t i) { return xy->Get(i).y; };
    auto setX = [&](int32_t i, float value) { Vector3 p = xy->Get(i); p.x = value; xy->Set(i, p); };
    auto setY = [&](int32_t i, float value) { Vector3 p = xy->Get(i); p.y = value; xy->Set(i, p); };
    if ((corner & 1) == 1)
    {
        if (sin > cos)
        {
            cos /= sin;
            sin = 1.0f;
            if (invert)
            {
                setX(i1, Mathf::Lerp(x(i0), x(i2), cos));
                setX(i2, x(i1));
            }
        }
        else if (cos > sin)
        {
            // At corner 1 with a clockwise fill of 0.25, invert has been flipped to false and the
            // angle is 22.5 degrees, so sin becomes 0.414. On a unit quad i2 and i3 drop to y
            // 0.586, and the last step takes i3 to x 1, leaving a triangle under the top edge.
            sin /= cos;
            cos = 1.0f;
            if (!invert)
            {
                setY(i2, Mathf::Lerp(y(i0), y(i2), sin));
                setY(i3, y(i2));
            }
        }
        else
        {
            cos = 1.0f;
            sin = 1.0f;
        }
        if (!invert)
            setX(i3, Mathf::Lerp(x(i0), x(i2), cos));
        else
            setY(i1, Mathf::Lerp(y(i0), y(i2), sin));
        return;
    }
    if (cos > sin)
    {
        sin /= cos;
        cos = 1.0f;
        if (!invert)
        {
            setY(i1, Mathf::Lerp(y(i0), y(i2), sin));
            setY(i2, y(i1));
        }
    }
    else if (sin > cos)
    {
        // At corner 0 with a clockwise fill of 0.25, the angle is 0.75 of a quarter turn, 67.5
        // degrees, so cos becomes 0.414. On a unit quad i2 and i3 move to x 0.414, and the last
        // step lifts i3 to y 1, leaving a triangle against the left edge.
        cos /= sin;
        sin = 1.0f;
        if (invert)
        {
            setX(i2, Mathf::Lerp(x(i0), x(i2), cos));
            setX(i3, x(i2));
        }
    }
    else
    {
        // On the exact diagonal the ray meets corner i2, so only one neighbour has to move onto
        // it.
        cos = 1.0f;
        sin = 1.0f;
    }
    if (invert)
        setY(i3, Mathf::Lerp(y(i0), y(i2), sin));
    else
        setX(i1, Mathf::Lerp(x(i0), x(i2), cos));
}

bool Image::AlphaAt(Texture2D* texture, float u, float v)
{
    try
    {
        return texture->GetPixelBilinear(u, v).a >= m_EventAlphaThreshold;
    }
    catch (const xelcor::ManagedException& raised)
    {
        // Only engine exceptions are taken as a sign that the texture cannot be read; others are
        // thrown on unchanged. The error is logged and the point counts as a hit, so the image
        // stays clickable.
        auto* exception = xelcor::IsInstance<OrvexException>(raised.Exception());
        if (exception == nullptr)
            throw;
        const std::string message = "Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot be read. " +
                                    System::String::ToUtf8(exception->get_Message()) +
                                    " Also make sure to disable sprite packing for this sprite.";
        Debug::LogError(reinterpret_cast<System::Object*>(System::String::FromUtf8(message.c_str())), this);
        return true;
    }
}

// Tells whether the point lands on a texel whose alpha reaches the threshold. A threshold of 1 or
// more turns the test off, and so does a missing sprite; both let the point through.
bool Image::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera)
{
    if (m_EventAlphaThreshold >= 1.0f)
        return true;
    Sprite* sprite = ActiveSprite();
    if (!SpriteExists(sprite))
        return true;
    Vector2 local{};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(get_rectTransform(), screenPoint, eventCamera, &local);
    const Rect rect = GetPixelAdjustedRect();
    const Vector2 pivot = get_rectTransform()->get_pivot();
    // The local point is measured from the pivot; adding the pivot's share of the size makes it
    // count from the rect's bottom left corner, as MapCoordinate expects.
    local.x += pivot.x * rect.m_Width;
    local.y += pivot.y * rect.m_Height;
    local = MapCoordinate(local, rect);
    const Rect textureRect = sprite->get_textureRect();
    // The point is now in sprite pixels. It is turned into a fraction of the sprite's area in the
    // texture, then into texture pixels, then into uv. For an area starting at 64 and 32 wide in a
    // texture 256 wide, a local x of 16 gives 0.5, pixel 80 and u 0.3125.
    const Vector2 normalized{local.x / textureRect.m_Width, local.y / textureRect.m_Height};
    Texture2D* texture = sprite->get_texture();
    const float u = Mathf::Lerp(textureRect.m_XMin, textureRect.m_XMin + textureRect.m_Width, normalized.x) /
                    float(xelcor::NullCheck(texture)->get_width());
    const float v = Mathf::Lerp(textureRect.m_YMin, textureRect.m_YMin + textureRect.m_Height, normalized.y) /
                    float(texture->get_height());
    return AlphaAt(texture, u, v);
}

// Without a configured sprite (an override shown alone), the shown one is mapped.
Vector2 Image::MapCoordinate(Vector2 local, Rect rect)
{
    Sprite* mapped = SpriteExists(m_Sprite) ? m_Sprite : ActiveSprite();
    const Rect spriteRect = mapped->get_rect();
    // These types stretch the sprite evenly, so one scale per axis is enough: x 100 in a rect 200
    // wide falls on pixel 25 of a sprite 50 wide.
    if (m_Type == Type::Simple || m_Type == Type::Filled)
        return Vector2{local.x * spriteRect.m_Width / rect.m_Width, local.y * spriteRect.m_Height / rect.m_Height};
    const Vector4 border = mapped->get_border();
    const Vector4 adjusted = GetAdjustedBorders(Scaled(border, get_pixelsPerUnit()), rect);
    const Vector2 rectSize{rect.m_Width, rect.m_Height};
    const Vector2 spriteSize{spriteRect.m_Width, spriteRect.m_Height};
    // Each axis is mapped alone, in the order near border, far border, middle. A point in the near
    // border keeps its value, as both sides count from the same edge.
    for (int32_t i = 0; i < 2; ++i)
    {
        float& value = AxisRef(local, i);
        if (value <= Component4(adjusted, i))
            continue;
        if (Axis(rectSize, i) - value <= Component4(adjusted, i + 2))
        {
            // Keeps the distance to the far edge: at 290 in a rect of 300, a sprite of 100 is read
            // at 90.
            value -= Axis(rectSize, i) - Axis(spriteSize, i);
            continue;
        }
        if (m_Type == Type::Sliced)
        {
            // The stretched middle is mapped in proportion. With borders of 20, a rect of 300 and
            // a sprite of 100, the point 150 lies at 130 / 260 = 0.5 of the middle and maps to 50,
            // halfway between 20 and 80.
            const float t = Mathf::InverseLerp(Component4(adjusted, i), Axis(rectSize, i) - Component4(adjusted, i + 2), value);
            value = Mathf::Lerp(Component4(border, i), Axis(spriteSize, i) - Component4(border, i + 2), t);
        }
        else if (m_Type == Type::Tiled)
        {
            // The repeated middle is folded back onto one tile. With the same sizes the tile is 60
            // long, so 150 gives 130, which repeats to 10, and adding the border back gives 30.
            value = Mathf::Repeat(value - Component4(adjusted, i),
                                  Axis(spriteSize, i) - Component4(border, i) - Component4(border, i + 2)) +
                    Component4(border, i);
        }
    }
    return local;
}
}
