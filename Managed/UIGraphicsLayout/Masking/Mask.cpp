/*
 * Replaces a graphic's material with a stencil material that marks the mask's shape, and gives the
 * canvas renderer a second one that takes the mark away after the graphics below have drawn.
 * GetModifiedMaterial builds the pair; enabling, disabling and set_showMaskGraphic mark the
 * graphic's material dirty so that it is asked for again. Enabling and disabling also send a
 * notice through MaskUtilities, because the stencil depth below the mask changes. Both materials
 * are held references into the StencilMaterial cache, so each Add is paired with a later Remove.
 */
#include "Managed/UIGraphicsLayout/Masking/Mask.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/ICanvasRaycastFilter.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Graphics/IMaterialModifier.h"
#include "Managed/UIGraphicsLayout/Masking/MaskUtilities.h"
#include "Managed/UIGraphicsLayout/Masking/StencilMaterial.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Mask, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Mask",
                    OrvexEngine::EventSystems::UIBehaviour)
{
    using M = OrvexEngine::UI::Mask;
    using OrvexEngine::SerializeField;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/Mask", 13);
    c.Attribute<OrvexEngine::RequiredComponentAttribute>(xelcor::AttributeType<OrvexEngine::RectTransform>{});
    c.Attribute<OrvexEngine::RunInEditModeAttribute>();
    c.Attribute<OrvexEngine::SingleInstanceComponentAttribute>();
    c.Implements<OrvexEngine::ICanvasRaycastFilter>();
    c.Implements<OrvexEngine::UI::IMaterialModifier>();
    c.Field<&M::m_RectTransform>("m_RectTransform", kFieldPrivate);
    c.Field<&M::m_ShowMaskGraphic>("m_ShowMaskGraphic", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<OrvexEngine::Serialization::FormerlySerializedAsAttribute>("m_ShowGraphic");
    c.Field<&M::m_Graphic>("m_Graphic", kFieldPrivate);
    c.Field<&M::m_MaskMaterial>("m_MaskMaterial", kFieldPrivate);
    c.Field<&M::m_UnmaskMaterial>("m_UnmaskMaterial", kFieldPrivate);
    c.Constructor<&M::_ctor>();
    c.Virtual<&M::MaskEnabled>("MaskEnabled").Attribute<System::ObsoleteAttribute>("use Mask.enabled instead");
    c.Virtual<&M::OnSiblingGraphicChanged>("OnSiblingGraphicChanged").Attribute<System::ObsoleteAttribute>("Not used anymore.");
    c.Virtual<&M::IsRaycastLocationValid>("IsRaycastLocationValid");
    c.Virtual<&M::GetModifiedMaterial>("GetModifiedMaterial");
    c.Virtual<&M::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&M::OnDisable>("OnDisable", kMethodFamily);
    c.Property<&M::get_rectTransform>("rectTransform");
    c.Property<&M::get_showMaskGraphic, &M::set_showMaskGraphic>("showMaskGraphic");
    c.Property<&M::get_graphic>("graphic");
}

namespace OrvexEngine::UI
{
namespace
{
// Read and write mask covering all eight stencil bits.
constexpr int32_t kAllBits = 255;
}

RectTransform* Mask::get_rectTransform()
{
    if (m_RectTransform == nullptr)
        m_RectTransform = Component::GetComponent<RectTransform>(this);
    return m_RectTransform;
}

Graphic* Mask::get_graphic()
{
    // There may be no graphic, in which case the lookup is repeated on the next call; callers test
    // the result before using it.
    if (m_Graphic == nullptr)
        m_Graphic = Component::GetComponent<Graphic>(this);
    return m_Graphic;
}

void Mask::set_showMaskGraphic(bool value)
{
    if (m_ShowMaskGraphic == value)
        return;
    m_ShowMaskGraphic = value;
    // The flag takes effect through the colour mask chosen in GetModifiedMaterial, so the material
    // has to be built again.
    if (OrvexEngine::Object::op_Implicit(get_graphic()))
        get_graphic()->SetMaterialDirtyVirtual();
}

bool Mask::MaskEnabled()
{
    xelcor::RaiseCorlibException("System", "NotSupportedException", "use Mask.enabled instead");
}

bool Mask::IsRaycastLocationValid(Vector2 sp, Camera* eventCamera)
{
    // A disabled mask filters nothing, so every point is accepted.
    if (!get_isActiveAndEnabled())
        return true;
    // The test uses the rectangle and not the drawn shape: a point in the empty corner of a round
    // graphic still passes.
    return RectTransformUtility::RectangleContainsScreenPoint(get_rectTransform(), sp, eventCamera);
}

void Mask::OnEnable()
{
    UIBehaviour::OnEnable();
    if (Graphic* graphic = get_graphic(); OrvexEngine::Object::op_Implicit(graphic))
    {
        // Makes the canvas draw this graphic a second time after its children, which is when the
        // unmask material restores the stencil.
        graphic->get_canvasRenderer()->set_hasPopInstruction(true);
        graphic->SetMaterialDirtyVirtual();
    }
    // Sent even without a graphic, after the base class has finished enabling.
    MaskUtilities::NotifyStencilStateChanged(this);
}

void Mask::OnDisable()
{
    UIBehaviour::OnDisable();
    if (Graphic* graphic = get_graphic(); OrvexEngine::Object::op_Implicit(graphic))
    {
        // With the mask disabled, the next GetModifiedMaterial call returns the base material,
        // which takes the stencil material off the graphic.
        graphic->SetMaterialDirtyVirtual();
        graphic->get_canvasRenderer()->set_hasPopInstruction(false);
        // The renderer lets go of the unmask material before its cache reference is released
        // below.
        graphic->get_canvasRenderer()->set_popMaterialCount(0);
    }
    StencilMaterial::Remove(m_MaskMaterial);
    // Cleared so that HoldMaterials does not release the same reference a second time after the
    // mask is enabled again.
    m_MaskMaterial = nullptr;
    StencilMaterial::Remove(m_UnmaskMaterial);
    m_UnmaskMaterial = nullptr;
    MaskUtilities::NotifyStencilStateChanged(this);
}

// The new materials are held before the old ones are released, so an unchanged material keeps
// its cache entry.
void Mask::HoldMaterials(Material* maskMaterial, Material* unmaskMaterial)
{
    StencilMaterial::Remove(m_MaskMaterial);
    m_MaskMaterial = maskMaterial;
    StencilMaterial::Remove(m_UnmaskMaterial);
    m_UnmaskMaterial = unmaskMaterial;
}

Material* Mask::GetModifiedMaterial(Material* baseMaterial)
{
    Graphic* graphic = get_graphic();
    if (!OrvexEngine::Object::op_Implicit(graphic) || !get_isActiveAndEnabled())
        return baseMaterial;
    // Depth is counted only up to this canvas, so masks above it do not use up stencil bits here.
    Transform* rootSortCanvas = MaskUtilities::FindRootSortOverrideCanvas(get_transform());
    const int32_t stencilDepth = MaskUtilities::GetStencilDepth(get_transform(), rootSortCanvas);
    // Depths 0 to 7 map to bits 1 to 128; depth 8 would need 256, which does not fit in eight
    // bits.
    if (stencilDepth >= kMaxStencilDepth)
    {
        Debug::LogError(reinterpret_cast<System::Object*>(System::String::FromUtf8(
                            "Attempting to use a stencil mask with depth > 8; the mask draws unmasked.")),
                        get_gameObject());
        return baseMaterial;
    }
    const int32_t desiredStencilBit = 1 << stencilDepth;
    // A hidden mask graphic writes no colour but still writes the stencil, so it goes on masking.
    const int32_t colorMask = m_ShowMaskGraphic ? kColorWriteMaskAll : 0;
    Material* maskMaterial = nullptr;
    Material* unmaskMaterial = nullptr;
    if (desiredStencilBit == 1)
    {
        // The outermost mask has no level above to test, so it writes 1 wherever it draws, and its
        // unmask material writes zero over the same shape.
        maskMaterial = StencilMaterial::Add(baseMaterial, 1, int32_t(StencilOp::Replace), int32_t(StencilCompare::Always),
                                            colorMask, kAllBits, kAllBits);
        unmaskMaterial = StencilMaterial::Add(baseMaterial, 1, int32_t(StencilOp::Zero), int32_t(StencilCompare::Always), 0,
                                              kAllBits, kAllBits);
    }
    else
    {
        // At depth 2 the own bit is 4, below is 3 and withOwn is 7. The mask draws where the low
        // two bits are both set, that is inside both outer masks, and writes 7 there.
        const int32_t below = desiredStencilBit - 1;
        const int32_t withOwn = desiredStencilBit | below;
        maskMaterial = StencilMaterial::Add(baseMaterial, withOwn, int32_t(StencilOp::Replace),
                                            int32_t(StencilCompare::Equal), colorMask, below, withOwn);
        graphic->get_canvasRenderer()->set_hasPopInstruction(true);
        // Undoes that step: it tests the same lower bits and writes below through the withOwn
        // mask, so at depth 2 a stencil value of 7 goes back to 3 and the outer masks stay in
        // force.
        unmaskMaterial = StencilMaterial::Add(baseMaterial, below, int32_t(StencilOp::Replace),
                                              int32_t(StencilCompare::Equal), 0, below, withOwn);
    }
    // Has to run before SetPopMaterial, which reads m_UnmaskMaterial.
    HoldMaterials(maskMaterial, unmaskMaterial);
    CanvasRenderer* renderer = graphic->get_canvasRenderer();
    // The slot count is set before slot 0 is filled.
    renderer->set_popMaterialCount(1);
    renderer->SetPopMaterial(m_UnmaskMaterial, 0);
    return m_MaskMaterial;
}
}
