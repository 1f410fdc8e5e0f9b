/*
 * Gives a graphic its stencil and rect-mask behaviour. Stencil changes only set
 * m_ShouldRecalculateStencil and dirty the material; GetModifiedMaterial later does the hierarchy
 * walk and swaps in the stencil material. Clipping changes act at once: UpdateClipParent moves the
 * graphic from its old RectMask2D to the new one, which then calls back through SetClipRect and
 * Cull. Enabling, disabling and hierarchy changes run both paths, after the base class has handled
 * the event.
 */
#include "Managed/UIGraphicsLayout/Masking/MaskableGraphic.h"

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Graphics/IMaterialModifier.h"
#include "Managed/UIGraphicsLayout/Masking/IClippable.h"
#include "Managed/UIGraphicsLayout/Masking/IMaskable.h"
#include "Managed/UIGraphicsLayout/Masking/Mask.h"
#include "Managed/UIGraphicsLayout/Masking/MaskUtilities.h"
#include "Managed/UIGraphicsLayout/Masking/RectMask2D.h"
#include "Managed/UIGraphicsLayout/Masking/StencilMaterial.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::MaskableGraphic::CullStateChangedEvent, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                    "MaskableGraphic/CullStateChangedEvent", OrvexEngine::Events::SerializedEvent<bool>)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&OrvexEngine::UI::MaskableGraphic::CullStateChangedEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::MaskableGraphic, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "MaskableGraphic",
                    OrvexEngine::UI::Graphic)
{
    using G = OrvexEngine::UI::MaskableGraphic;
    using OrvexEngine::SerializeField;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
    c.Implements<OrvexEngine::UI::IClippable>();
    c.Implements<OrvexEngine::UI::IMaskable>();
    c.Implements<OrvexEngine::UI::IMaterialModifier>();
    c.Field<&G::m_ShouldRecalculateStencil>("m_ShouldRecalculateStencil", kFieldFamily);
    c.Field<&G::m_MaskMaterial>("m_MaskMaterial", kFieldFamily);
    c.Field<&G::m_ParentMask>("m_ParentMask", kFieldPrivate);
    c.Field<&G::m_Maskable>("m_Maskable", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&G::m_OnCullStateChanged>("m_OnCullStateChanged", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&G::m_StencilValue>("m_StencilValue", kFieldFamily);
    c.Field<&G::m_Corners>("m_Corners", kFieldPrivate | kFieldInitOnly);
    c.Constructor<&G::_ctor>();
    c.Virtual<&G::GetModifiedMaterial>("GetModifiedMaterial");
    c.Virtual<&G::Cull>("Cull");
    c.Virtual<&G::SetClipRect>("SetClipRect");
    c.Virtual<&G::ParentMaskStateChanged>("ParentMaskStateChanged", kMethodFamily)
        .Attribute<System::ObsoleteAttribute>("Not used anymore.");
    c.Virtual<&G::RecalculateClipping>("RecalculateClipping");
    c.Virtual<&G::RecalculateMasking>("RecalculateMasking");
    c.Virtual<&G::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&G::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&G::OnTransformParentChanged>("OnTransformParentChanged", kMethodFamily);
    c.Virtual<&G::OnCanvasHierarchyChanged>("OnCanvasHierarchyChanged", kMethodFamily);
    // Bound under the interface's name: this is what answers IClippable's get_rectTransform, while
    // the C++ name stays apart from the inherited getter.
    c.Virtual<&G::ClippableRectTransform>("get_rectTransform");
    c.Method<&G::get_rootCanvasRect>("get_rootCanvasRect", kMethodPrivate);
    c.Method<&G::UpdateCull>("UpdateCull", kMethodPrivate);
    c.Method<&G::UpdateClipParent>("UpdateClipParent", kMethodPrivate);
    c.Property<&G::get_maskable, &G::set_maskable>("maskable");
    c.Property<&G::get_onCullStateChanged, &G::set_onCullStateChanged>("onCullStateChanged");
}

namespace OrvexEngine::UI
{
namespace
{
// The C++ struct does not derive from IClippable; the relation exists only through Implements in
// the class definition. The result is therefore meant for virtual dispatch and identity
// comparison, not for direct member calls.
IClippable* AsClippable(MaskableGraphic* graphic) { return reinterpret_cast<IClippable*>(graphic); }
}

MaskableGraphic::CullStateChangedEvent* MaskableGraphic::CullStateChangedEvent::New()
{
    auto* event = reinterpret_cast<CullStateChangedEvent*>(xelcor::NewObject(Class()));
    event->_ctor();
    return event;
}

void MaskableGraphic::_ctor()
{
    // Starts set, so the first GetModifiedMaterial works out the depth instead of trusting the
    // zero in m_StencilValue.
    m_ShouldRecalculateStencil = true;
    m_Maskable = true;
    m_OnCullStateChanged = CullStateChangedEvent::New();
    m_Corners = System::SZArray<Vector3>::New(4);
    Graphic::_ctor();
}

void MaskableGraphic::set_maskable(bool value)
{
    if (value == m_Maskable)
        return;
    m_Maskable = value;
    m_ShouldRecalculateStencil = true;
    SetMaterialDirtyVirtual();
}

// Tests only that a Mask is present on the object, not that it is active.
bool MaskableGraphic::HasMaskOnObject() { return OrvexEngine::Object::op_Implicit(Component::GetComponent<Mask>(this)); }

Material* MaskableGraphic::GetModifiedMaterial(Material* baseMaterial)
{
    if (m_ShouldRecalculateStencil)
    {
        Transform* rootCanvas = MaskUtilities::FindRootSortOverrideCanvas(get_transform());
        // A graphic that is not maskable gets depth 0 and so keeps its base material, whatever
        // masks are above it.
        m_StencilValue = m_Maskable ? MaskUtilities::GetStencilDepth(get_transform(), rootCanvas) : 0;
        m_ShouldRecalculateStencil = false;
    }
    // A graphic that shares its object with a Mask is left alone here, so the stencil test below
    // is not laid over its material.
    if (m_StencilValue <= 0 || HasMaskOnObject())
        return baseMaterial;
    // One low bit per mask level: depth 1 gives 1, depth 2 gives 3, depth 3 gives 7. The Equal
    // test with the same read mask passes only where all enclosing levels have marked the pixel;
    // the write mask of 0 leaves the stencil as it was.
    const int32_t bits = (1 << m_StencilValue) - 1;
    Material* maskMaterial = StencilMaterial::Add(baseMaterial, bits, int32_t(StencilOp::Keep), int32_t(StencilCompare::Equal),
                                                  kColorWriteMaskAll, bits, 0);
    // The new material is taken before the old one is given back, so when both are the same shared
    // entry it stays in use throughout.
    StencilMaterial::Remove(m_MaskMaterial);
    m_MaskMaterial = maskMaterial;
    return m_MaskMaterial;
}

// Only marks the work, so several notifications before the next material update cost a single
// hierarchy walk.
void MaskableGraphic::RecalculateMasking()
{
    m_ShouldRecalculateStencil = true;
    SetMaterialDirtyVirtual();
}

void MaskableGraphic::Cull(Rect clipRect, bool validRect)
{
    // A renderer that has not moved keeps its present cull state, which spares the corner
    // computation below.
    if (!get_canvasRenderer()->get_hasMoved())
        return;
    // An invalid clip rectangle means nothing can show, so it culls outright. The true argument
    // lets Overlaps accept negative sizes, which a mirrored graphic produces.
    const bool cull = !validRect || !clipRect.Overlaps(get_rootCanvasRect(), true);
    UpdateCull(cull);
}

void MaskableGraphic::UpdateCull(bool cull)
{
    CanvasRenderer* renderer = get_canvasRenderer();
    // Must be read before set_cull overwrites it; listeners and the vertex rebuild are triggered
    // only by a real change.
    const bool changed = renderer->get_cull() != cull;
    renderer->set_cull(cull);
    if (!changed)
        return;
    m_OnCullStateChanged->InvokeWith(cull);
    SetVerticesDirtyVirtual();
}

void MaskableGraphic::SetClipRect(Rect clipRect, bool validRect)
{
    if (validRect)
        get_canvasRenderer()->EnableRectClipping(clipRect);
    else
        get_canvasRenderer()->DisableRectClipping();
}

// Without a live canvas the corners stay in world space. Only opposite corners 0 and 2 are used,
// so a mirrored graphic yields a negative size: (110, 20) and (10, 70) give x 110, y 20, width
// -100, height 50.
Rect MaskableGraphic::get_rootCanvasRect()
{
    get_rectTransform()->GetWorldCorners(m_Corners);
    if (Canvas* canvas = get_canvas(); OrvexEngine::Object::op_Implicit(canvas))
    {
        Transform* canvasTransform = canvas->get_transform();
        for (int32_t i = 0; i < 4; ++i)
            m_Corners->Set(i, canvasTransform->InverseTransformPoint(m_Corners->Get(i)));
    }
    const Vector3 first = m_Corners->Get(0);
    const Vector3 third = m_Corners->Get(2);
    return Rect{first.x, first.y, third.x - first.x, third.y - first.y};
}

void MaskableGraphic::UpdateClipParent()
{
    // A graphic that is inactive or not maskable has no clip parent, so the same call also serves
    // to unregister it.
    RectMask2D* newParent = m_Maskable && IsActiveVirtual(this) ? MaskUtilities::GetRectMaskForClippable(AsClippable(this)) : nullptr;
    if (!OrvexEngine::Object::op_Equality(newParent, m_ParentMask) && OrvexEngine::Object::op_Implicit(m_ParentMask))
    {
        m_ParentMask->RemoveClippable(AsClippable(this));
        // The old mask will no longer call Cull on this graphic, so a culled state left behind
        // would keep it hidden.
        UpdateCull(false);
    }
    // Also runs when the parent is unchanged: AddClippable adds no duplicate but sets the mask's
    // force flag, so the clip rectangle is sent again.
    if (OrvexEngine::Object::op_Implicit(newParent))
        newParent->AddClippable(AsClippable(this));
    m_ParentMask = newParent;
}

void MaskableGraphic::OnEnable()
{
    Graphic::OnEnable();
    m_ShouldRecalculateStencil = true;
    UpdateClipParent();
    SetMaterialDirtyVirtual();
    // Whether a Mask counts depends on its graphic being active, so enabling this graphic changes
    // the stencil depth of the elements below.
    if (HasMaskOnObject())
        MaskUtilities::NotifyStencilStateChanged(this);
}

void MaskableGraphic::OnDisable()
{
    Graphic::OnDisable();
    m_ShouldRecalculateStencil = true;
    SetMaterialDirtyVirtual();
    UpdateClipParent();
    StencilMaterial::Remove(m_MaskMaterial);
    // Cleared so that a later GetModifiedMaterial or OnDisable does not give the same entry back
    // twice.
    m_MaskMaterial = nullptr;
    if (HasMaskOnObject())
        MaskUtilities::NotifyStencilStateChanged(this);
}

void MaskableGraphic::RefreshAfterHierarchyChange()
{
    // A disabled graphic can skip this, since OnEnable redoes all three steps.
    if (!get_isActiveAndEnabled())
        return;
    m_ShouldRecalculateStencil = true;
    UpdateClipParent();
    SetMaterialDirtyVirtual();
}

void MaskableGraphic::OnTransformParentChanged()
{
    Graphic::OnTransformParentChanged();
    RefreshAfterHierarchyChange();
}

void MaskableGraphic::OnCanvasHierarchyChanged()
{
    Graphic::OnCanvasHierarchyChanged();
    RefreshAfterHierarchyChange();
}
}
