/*
 * Registers and implements an effect that turns a graphic's geometry into a flat vertex list,
 * doubles it with an offset, tinted copy and writes it back. ModifyMesh gets a pooled list through
 * TakeVertexStream, ApplyShadow rewrites it in place, and PutVertexStream refills the helper and
 * returns the list. The setters store a value and ask the graphic for new vertices, which brings
 * ModifyMesh round again.
 */
#include "Managed/UIGraphicsLayout/Effects/Shadow.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Pools/ListPool.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Shadow, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Shadow",
                    OrvexEngine::UI::BaseMeshEffect)
{
    using S = OrvexEngine::UI::Shadow;
    using OrvexEngine::SerializeField;
    using OrvexEngine::UI::VertexHelper;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/Effects/Shadow", 14);
    c.Field<&S::m_EffectColor>("m_EffectColor", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_EffectDistance>("m_EffectDistance", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_UseGraphicAlpha>("m_UseGraphicAlpha", kFieldPrivate).Attribute<SerializeField>();
    c.Constructor<&S::_ctor>();
    // Family access leaves the pass open to derived managed effects, which can run it over several
    // ranges.
    c.Method<&S::ApplyShadow>("ApplyShadow", kMethodFamily);
    c.Virtual<static_cast<void (S::*)(VertexHelper*)>(&S::ModifyMesh)>("ModifyMesh");
    c.Property<&S::get_effectColor, &S::set_effectColor>("effectColor");
    c.Property<&S::get_effectDistance, &S::set_effectDistance>("effectDistance");
    c.Property<&S::get_useGraphicAlpha, &S::set_useGraphicAlpha>("useGraphicAlpha");
}

namespace OrvexEngine::UI
{
void Shadow::_ctor()
{
    m_EffectColor = Color{0.0f, 0.0f, 0.0f, 0.5f};
    m_EffectDistance = Vector2{1.0f, -1.0f};
    m_UseGraphicAlpha = true;
}

void Shadow::set_effectColor(Color value)
{
    m_EffectColor = value;
    DirtyGraphicVertices();
}

void Shadow::set_effectDistance(Vector2 value)
{
    // Clamping comes before the comparison: with (600, -1) stored, a request for (700, -1) clamps
    // to the same value and asks for no new vertices.
    const Vector2 clamped{Mathf::Clamp(value.x, -kMaxEffectDistance, kMaxEffectDistance),
                          Mathf::Clamp(value.y, -kMaxEffectDistance, kMaxEffectDistance)};
    if (Vector2::op_Equality(m_EffectDistance, clamped))
        return;
    m_EffectDistance = clamped;
    DirtyGraphicVertices();
}

void Shadow::set_useGraphicAlpha(bool value)
{
    m_UseGraphicAlpha = value;
    DirtyGraphicVertices();
}

// The growth is reserved first, so the appends below never move the list's storage and each
// source vertex is read once from it.
void Shadow::ApplyShadow(VertexList* verts, Color32 color, int32_t start, int32_t end, float x, float y)
{
    // A range of 6 in a list of 6 needs room for 12, since each source vertex is appended once.
    const int32_t needed = verts->get_Count() + end - start;
    if (verts->get_Capacity() < needed)
        verts->set_Capacity(needed);
    if (start < 0 || end > verts->get_Count())
        xelcor::RaiseCorlibException("System", "ArgumentOutOfRangeException", "index");
    // Taken only after the reservation, since a regrowth would leave this pointer on the old
    // storage.
    UIVertex* items = verts->_items->Data();
    for (int32_t i = start; i < end; ++i)
    {
        UIVertex vertex = items[i];
        verts->Add(vertex);
        vertex.position.x += x;
        vertex.position.y += y;
        // The source alpha has to be read before the colour is overwritten. A shadow alpha of 128
        // over a source alpha of 128 gives 16384 / 255 = 64.
        const uint8_t sourceAlpha = vertex.color.a;
        vertex.color = color;
        if (m_UseGraphicAlpha)
            vertex.color.a = uint8_t((int32_t(color.a) * int32_t(sourceAlpha)) / 255);
        items[i] = vertex;
    }
}

Shadow::VertexList* Shadow::TakeVertexStream(VertexHelper* vh)
{
    VertexList* verts = ListPool<UIVertex>::Get();
    vh->GetUIVertexStream(verts);
    return verts;
}

void Shadow::PutVertexStream(VertexHelper* vh, VertexList* verts)
{
    // The helper still holds the triangles the stream was made from, so it is emptied before the
    // new stream goes in.
    vh->Clear();
    vh->AddUIVertexTriangleStream(verts);
    ListPool<UIVertex>::Release(verts);
}

void Shadow::ModifyMesh(VertexHelper* vh)
{
    // An inactive effect leaves the helper as it was.
    if (!IsActiveVirtual(this))
        return;
    VertexList* verts = TakeVertexStream(vh);
    ApplyShadow(verts, EffectColor32(), 0, verts->get_Count(), m_EffectDistance.x, m_EffectDistance.y);
    PutVertexStream(vh, verts);
}
}
