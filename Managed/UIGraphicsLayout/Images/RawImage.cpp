/*
 * Registers the raw texture graphic with the managed runtime and builds its mesh, a single quad.
 * Setters ignore an unchanged value and otherwise mark as dirty what depends on it. Both the
 * native size and the mesh ask for the texture through the virtual call, so an override of
 * mainTexture affects them together.
 */
#include "Managed/UIGraphicsLayout/Images/RawImage.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/Math/Color32.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::RawImage, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "RawImage",
                    OrvexEngine::UI::MaskableGraphic)
{
    using R = OrvexEngine::UI::RawImage;
    using OrvexEngine::SerializeField;
    using OrvexEngine::UI::VertexHelper;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/Raw Image", 12);
    // Data saved while the field was called m_Tex still loads through the former name; without it
    // those objects would lose their texture.
    c.Field<&R::m_Texture>("m_Texture", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<OrvexEngine::Serialization::FormerlySerializedAsAttribute>("m_Tex");
    c.Field<&R::m_UVRect>("m_UVRect", kFieldPrivate).Attribute<SerializeField>();
    c.Constructor<&R::_ctor>();
    c.Virtual<&R::SetNativeSize>("SetNativeSize");
    c.Virtual<static_cast<void (R::*)(VertexHelper*)>(&R::OnPopulateMesh)>("OnPopulateMesh", kMethodFamily);
    c.VirtualProperty<&R::get_mainTexture>("mainTexture");
    c.Property<&R::get_texture, &R::set_texture>("texture");
    c.Property<&R::get_uvRect, &R::set_uvRect>("uvRect");
}

namespace OrvexEngine::UI
{
namespace
{
bool RawTextureExists(Texture* texture) { return OrvexEngine::Object::op_Implicit(texture); }

// Compares exactly, so the smallest change counts. A NaN in either rectangle makes them differ,
// because NaN is not equal even to itself.
bool RectsIdentical(const Rect& a, const Rect& b)
{
    return a.m_XMin == b.m_XMin && a.m_YMin == b.m_YMin && a.m_Width == b.m_Width && a.m_Height == b.m_Height;
}
}

void RawImage::_ctor()
{
    // The unit rectangle shows the whole texture once. It is set before the base constructor runs,
    // as a C# field initialiser would be.
    m_UVRect = Rect{0.0f, 0.0f, 1.0f, 1.0f};
    MaskableGraphic::_ctor();
    set_useLegacyMeshGeneration(false);
}

// Falls back in order: the component's own texture, then the texture of its material, then the
// shared white one, so a plain coloured quad can still be drawn.
Texture* RawImage::get_mainTexture()
{
    if (RawTextureExists(m_Texture))
        return m_Texture;
    Material* material = MaterialVirtual();
    if (OrvexEngine::Object::op_Implicit(material))
    {
        Texture* materialTexture = material->get_mainTexture();
        if (RawTextureExists(materialTexture))
            return materialTexture;
    }
    return s_WhiteTexture;
}

void RawImage::set_texture(Texture* value)
{
    if (OrvexEngine::Object::op_Equality(m_Texture, value))
        return;
    m_Texture = value;
    SetVerticesDirtyVirtual();
    SetMaterialDirtyVirtual();
}

void RawImage::set_uvRect(Rect value)
{
    if (RectsIdentical(m_UVRect, value))
        return;
    m_UVRect = value;
    // The UVs are stored in the vertices, so the material needs no update here, unlike after a
    // change of texture.
    SetVerticesDirtyVirtual();
}

void RawImage::SetNativeSize()
{
    Texture* texture = MainTextureVirtual();
    if (!RawTextureExists(texture))
        return;
    // The size covers just the visible part: a texture 256 wide with a UV width of 0.5 gives 128,
    // and with a UV width of 2 gives 512.
    const int32_t width = Mathf::RoundToInt(float(Texture::WidthOf(texture)) * m_UVRect.m_Width);
    const int32_t height = Mathf::RoundToInt(float(Texture::HeightOf(texture)) * m_UVRect.m_Height);
    RectTransform* rect = get_rectTransform();
    // sizeDelta is the size relative to the distance between the anchors, so the anchors are
    // brought together first; only then does it equal the size itself.
    rect->set_anchorMax(rect->get_anchorMin());
    rect->set_sizeDelta(Vector2{float(width), float(height)});
}

void RawImage::OnPopulateMesh(VertexHelper* vh)
{
    Texture* texture = MainTextureVirtual();
    // Cleared before the texture test, so that a missing texture leaves an empty mesh and not the
    // previous quad.
    vh->Clear();
    if (!RawTextureExists(texture))
        return;
    const Rect r = GetPixelAdjustedRect();
    const float x0 = r.m_XMin;
    const float y0 = r.m_YMin;
    const float x1 = r.m_XMin + r.m_Width;
    const float y1 = r.m_YMin + r.m_Height;
    const Color32 color = Color32::op_Implicit(get_color());
    const float uMin = m_UVRect.m_XMin;
    const float vMin = m_UVRect.m_YMin;
    // May pass 1: a start of 0 and a width of 2 give 2, and the texture's wrap mode then decides
    // what shows beyond the edge.
    const float uMax = m_UVRect.m_XMin + m_UVRect.m_Width;
    const float vMax = m_UVRect.m_YMin + m_UVRect.m_Height;
    vh->AddVert(Vector3{x0, y0, 0.0f}, color, Vector2{uMin, vMin});
    vh->AddVert(Vector3{x0, y1, 0.0f}, color, Vector2{uMin, vMax});
    vh->AddVert(Vector3{x1, y1, 0.0f}, color, Vector2{uMax, vMax});
    vh->AddVert(Vector3{x1, y0, 0.0f}, color, Vector2{uMax, vMin});
    // The vertices run bottom left, top left, top right, bottom right, and both triangles wind
    // clockwise along the shared diagonal 0 to 2. The fixed indices rely on the helper having been
    // cleared above.
    vh->AddTriangle(0, 1, 2);
    vh->AddTriangle(2, 3, 0);
}
}
