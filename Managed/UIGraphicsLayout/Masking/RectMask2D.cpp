/*
 * Keeps a list of clippables and pushes a clip rectangle to them. OnEnable registers the mask with
 * ClipperRegistry and notifies the elements below, which answer by calling AddClippable on the
 * mask they find. PerformClipping then refreshes the list of enclosing masks if it was marked
 * stale, computes the rectangle, sends it when needed and asks the targets to cull themselves.
 * Hierarchy events only mark that list stale, and OnDisable undoes the registration and lets the
 * clippables look for another mask.
 */
#include "Managed/UIGraphicsLayout/Masking/RectMask2D.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/ICanvasRaycastFilter.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Masking/Clipping.h"
#include "Managed/UIGraphicsLayout/Masking/IClippable.h"
#include "Managed/UIGraphicsLayout/Masking/MaskUtilities.h"
#include "Managed/UIGraphicsLayout/Masking/RectangularVertexClipper.h"
#include "Managed/UIGraphicsLayout/Pools/ListPool.h"
#include "Managed/UIGraphicsLayout/Rebuild/ClipperRegistry.h"
#include "Managed/UIGraphicsLayout/Rebuild/IClipper.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::RectMask2D, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "RectMask2D",
                    OrvexEngine::EventSystems::UIBehaviour)
{
    using M = OrvexEngine::UI::RectMask2D;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/2D Rect Mask", 13);
    // get_rectTransform relies on this: the component it looks up and caches has to exist on the
    // object.
    c.Attribute<OrvexEngine::RequiredComponentAttribute>(xelcor::AttributeType<OrvexEngine::RectTransform>{});
    c.Attribute<OrvexEngine::RunInEditModeAttribute>();
    c.Attribute<OrvexEngine::SingleInstanceComponentAttribute>();
    c.Implements<OrvexEngine::UI::IClipper>();
    c.Implements<OrvexEngine::ICanvasRaycastFilter>();
    c.Field<&M::m_VertexClipper>("m_VertexClipper", kFieldPrivate | kFieldInitOnly);
    c.Field<&M::m_RectTransform>("m_RectTransform", kFieldPrivate);
    c.Field<&M::m_ClipTargets>("m_ClipTargets", kFieldPrivate);
    c.Field<&M::m_ShouldRecalculateClipRects>("m_ShouldRecalculateClipRects", kFieldPrivate);
    c.Field<&M::m_Clippers>("m_Clippers", kFieldPrivate);
    c.Field<&M::m_LastClipRectCanvasSpace>("m_LastClipRectCanvasSpace", kFieldPrivate);
    c.Field<&M::m_LastValidClipRect>("m_LastValidClipRect", kFieldPrivate);
    c.Field<&M::m_ForceClip>("m_ForceClip", kFieldPrivate);
    c.Constructor<&M::_ctor>();
    c.Method<&M::AddClippable>("AddClippable");
    c.Method<&M::RemoveClippable>("RemoveClippable");
    c.Virtual<&M::IsRaycastLocationValid>("IsRaycastLocationValid");
    c.Virtual<&M::PerformClipping>("PerformClipping");
    c.Virtual<&M::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&M::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&M::OnTransformParentChanged>("OnTransformParentChanged", kMethodFamily);
    c.Virtual<&M::OnCanvasHierarchyChanged>("OnCanvasHierarchyChanged", kMethodFamily);
    c.Property<&M::get_rectTransform>("rectTransform");
    c.Property<&M::get_canvasRect>("canvasRect");
}

namespace OrvexEngine::UI
{
namespace
{
// RectMask2D implements IClipper only through the class definition, so the pointer is
// reinterpreted for the registry. Register and Unregister both get it from here and thus see the
// same identity.
IClipper* AsClipper(RectMask2D* mask) { return reinterpret_cast<IClipper*>(mask); }

// Compares exactly, without tolerance, so even a tiny movement counts as a new rectangle.
bool SameRect(Rect a, Rect b)
{
    return a.m_XMin == b.m_XMin && a.m_YMin == b.m_YMin && a.m_Width == b.m_Width && a.m_Height == b.m_Height;
}
}

void RectMask2D::_ctor()
{
    m_VertexClipper = xelcor::New<RectangularVertexClipper>();
    m_ClipTargets = xelcor::New<System::Collections::Generic::List<IClippable*>>();
    m_Clippers = xelcor::New<System::Collections::Generic::List<RectMask2D*>>();
}

RectTransform* RectMask2D::get_rectTransform()
{
    if (m_RectTransform == nullptr)
        m_RectTransform = Component::GetComponent<RectTransform>(this);
    return m_RectTransform;
}

Rect RectMask2D::get_canvasRect()
{
    auto* canvases = ListPool<Canvas*>::Get();
    get_gameObject()->GetComponentsInParent<Canvas>(false, canvases);
    // The list runs from the nearest canvas outwards, so its last entry is the outermost; it is
    // read before the list goes back to the pool.
    Canvas* outermost = canvases->get_Count() > 0 ? canvases->get_Item(canvases->get_Count() - 1) : nullptr;
    ListPool<Canvas*>::Release(canvases);
    if (outermost == nullptr)
        return get_rectTransform()->get_rect();
    return m_VertexClipper->GetCanvasRect(get_rectTransform(), outermost);
}

void RectMask2D::AddClippable(IClippable* clippable)
{
    if (clippable == nullptr)
        return;
    if (!m_ClipTargets->Contains(clippable))
        m_ClipTargets->Add(clippable);
    // Set even when the clippable was already listed, because it may need the current rectangle
    // again although that has not changed.
    m_ForceClip = true;
}

void RectMask2D::RemoveClippable(IClippable* clippable)
{
    if (clippable == nullptr)
        return;
    // Sent before the removal and without checking membership, so rect clipping is switched off
    // even for a clippable whose entry OnDisable has already cleared.
    xelcor::CallVirtual<&IClippable::SetClipRect>(clippable, Rect{0.0f, 0.0f, 0.0f, 0.0f}, false);
    m_ClipTargets->Remove(clippable);
    m_ForceClip = true;
}

bool RectMask2D::IsRaycastLocationValid(Vector2 sp, Camera* eventCamera)
{
    // An inactive mask must not block input, so it accepts every point; an active one accepts only
    // points inside its rectangle.
    if (!get_isActiveAndEnabled())
        return true;
    return RectTransformUtility::RectangleContainsScreenPoint(get_rectTransform(), sp, eventCamera);
}

// The force flag is cleared once the rectangle went out: left set, it would re-send the
// rectangle to every target at every later frame after the first change of the targets.
void RectMask2D::PerformClipping()
{
    // Gathering the enclosing masks walks the hierarchy, so it is done only after an event marked
    // the list stale. The rectangle itself is computed on every call, since masks can move without
    // such an event.
    if (m_ShouldRecalculateClipRects)
    {
        MaskUtilities::GetRectMasksForClip(this, m_Clippers);
        m_ShouldRecalculateClipRects = false;
    }
    bool validRect = true;
    const Rect clipRect = Clipping::FindCullAndClipRect(m_Clippers, &validRect);
    // The force flag covers a change of targets under an unchanged rectangle: a newly added
    // clippable has not received it yet.
    if (!SameRect(clipRect, m_LastClipRectCanvasSpace) || m_ForceClip)
    {
        for (int32_t i = 0; i < m_ClipTargets->get_Count(); ++i)
            xelcor::CallVirtual<&IClippable::SetClipRect>(m_ClipTargets->get_Item(i), clipRect, validRect);
        m_LastClipRectCanvasSpace = clipRect;
        m_LastValidClipRect = validRect;
        m_ForceClip = false;
    }
    // Runs even when no rectangle was sent, because a target may have moved in or out of an
    // unchanged one. It uses the stored values, which the block above has just updated if it ran.
    for (int32_t i = 0; i < m_ClipTargets->get_Count(); ++i)
        xelcor::CallVirtual<&IClippable::Cull>(m_ClipTargets->get_Item(i), m_LastClipRectCanvasSpace, m_LastValidClipRect);
}

void RectMask2D::OnEnable()
{
    UIBehaviour::OnEnable();
    m_ShouldRecalculateClipRects = true;
    ClipperRegistry::Register(AsClipper(this));
    // Comes last: the clippables below call AddClippable during this call, which fills
    // m_ClipTargets.
    MaskUtilities::Notify2DMaskStateChanged(this);
}

void RectMask2D::OnDisable()
{
    UIBehaviour::OnDisable();
    // Emptied before the notification below. The clippables that held this mask then find another
    // or none, and their RemoveClippable call still turns off their clipping.
    m_ClipTargets->Clear();
    m_Clippers->Clear();
    ClipperRegistry::Unregister(AsClipper(this));
    MaskUtilities::Notify2DMaskStateChanged(this);
}

void RectMask2D::OnTransformParentChanged()
{
    UIBehaviour::OnTransformParentChanged();
    // Only marked here; the next PerformClipping rebuilds m_Clippers, so several moves before it
    // cost one walk.
    m_ShouldRecalculateClipRects = true;
}

void RectMask2D::OnCanvasHierarchyChanged()
{
    UIBehaviour::OnCanvasHierarchyChanged();
    m_ShouldRecalculateClipRects = true;
}
}
