/*
 * Walks the transform hierarchy for masks and the graphics below them. Two calls go down from a
 * changed mask and tell the elements there to recompute; the other four go up from an element to
 * find a canvas, a stencil depth or the rect masks in force. Nothing is kept between calls:
 * answers are returned or put in the caller's list, and scratch lists are borrowed from ListPool
 * and handed back before the return.
 */
#include "Managed/UIGraphicsLayout/Masking/MaskUtilities.h"

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Masking/IClippable.h"
#include "Managed/UIGraphicsLayout/Masking/IMaskable.h"
#include "Managed/UIGraphicsLayout/Masking/Mask.h"
#include "Managed/UIGraphicsLayout/Masking/RectMask2D.h"
#include "Managed/UIGraphicsLayout/Pools/ListPool.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::MaskUtilities, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "MaskUtilities",
                    System::Object)
{
    using M = OrvexEngine::UI::MaskUtilities;
    c.Flags(kTypeAttributePublic);
    c.Method<&M::NotifyStencilStateChanged>("NotifyStencilStateChanged");
    c.Method<&M::Notify2DMaskStateChanged>("Notify2DMaskStateChanged");
    c.Method<&M::FindRootSortOverrideCanvas>("FindRootSortOverrideCanvas");
    c.Method<&M::GetStencilDepth>("GetStencilDepth");
    c.Method<&M::GetRectMaskForClippable>("GetRectMaskForClippable");
    c.Method<&M::GetRectMasksForClip>("GetRectMasksForClip");
}

namespace OrvexEngine::UI
{
namespace
{
// Calls notify on every component below mask's object that is a T, except those on mask's own.
template <typename T>
void NotifyComponentsBelow(Component* mask, void (*notify)(T*))
{
    auto* components = ListPool<Component*>::Get();
    // Asks for plain Component and filters by type below, because T is an interface here and not a
    // component class.
    xelcor::NullCheck(mask)->GetComponentsInChildren<Component>(components);
    GameObject* own = mask->get_gameObject();
    for (int32_t i = 0; i < components->get_Count(); ++i)
    {
        Component* component = components->get_Item(i);
        // Empty slots are skipped before the object comparison, which would otherwise read through
        // a null component.
        if (component == nullptr || OrvexEngine::Object::op_Equality(component->get_gameObject(), own))
            continue;
        if (T* target = xelcor::IsInstance<T>(reinterpret_cast<XelcorObject*>(component)))
            notify(target);
    }
    ListPool<Component*>::Release(components);
}

void RecalculateMaskingOf(IMaskable* maskable) { xelcor::CallVirtual<&IMaskable::RecalculateMasking>(maskable); }
void RecalculateClippingOf(IClippable* clippable) { xelcor::CallVirtual<&IClippable::RecalculateClipping>(clippable); }

using EventSystems::UIBehaviour;

// A mask needs a live, active graphic beside it to add a stencil level, so switching off either
// one lowers the depth of what lies below.
bool CountsAsMask(Mask* mask)
{
    if (!OrvexEngine::Object::op_Implicit(mask) || !UIBehaviour::IsActiveVirtual(mask))
        return false;
    Graphic* graphic = mask->get_graphic();
    return OrvexEngine::Object::op_Implicit(graphic) && UIBehaviour::IsActiveVirtual(graphic);
}
}

void MaskUtilities::NotifyStencilStateChanged(Component* mask) { NotifyComponentsBelow<IMaskable>(mask, &RecalculateMaskingOf); }

void MaskUtilities::Notify2DMaskStateChanged(Component* mask)
{
    NotifyComponentsBelow<IClippable>(mask, &RecalculateClippingOf);
}

Transform* MaskUtilities::FindRootSortOverrideCanvas(Transform* start)
{
    auto* canvases = ListPool<Canvas*>::Get();
    xelcor::NullCheck(start)->GetComponentsInParent<Canvas>(false, canvases);
    Canvas* canvas = nullptr;
    // The variable keeps the last canvas looked at, which gives the fallback for free: with
    // overrideSorting no, yes, no the loop stops at the second, with no, no it ends holding the
    // last.
    for (int32_t i = 0; i < canvases->get_Count(); ++i)
    {
        canvas = canvases->get_Item(i);
        if (canvas->get_overrideSorting())
            break;
    }
    ListPool<Canvas*>::Release(canvases);
    return canvas != nullptr ? canvas->get_transform() : nullptr;
}

int32_t MaskUtilities::GetStencilDepth(Transform* transform, Transform* stopAfter)
{
    int32_t depth = 0;
    if (transform == stopAfter)
        return depth;
    auto* masks = ListPool<Mask*>::Get();
    // Starts at the parent, so a mask on transform's own object is not counted. With a null
    // stopAfter the walk runs to the top of the hierarchy.
    for (Transform* t = xelcor::NullCheck(transform)->get_parent(); t != nullptr; t = t->get_parent())
    {
        t->GetComponents<Mask>(masks);
        for (int32_t i = 0; i < masks->get_Count(); ++i)
        {
            if (CountsAsMask(masks->get_Item(i)))
            {
                ++depth;
                // A level adds at most one, however many counting masks sit on it.
                break;
            }
        }
        // Tested after the level was counted, so a mask on stopAfter itself is included: with
        // masks on the parent and on stopAfter above it, the depth is 2.
        if (t == stopAfter)
            break;
    }
    ListPool<Mask*>::Release(masks);
    return depth;
}

// Disabled rect masks are passed over: one that is switched off must stop clipping, so the
// graphics below it have to leave it for the next mask up (or none).
RectMask2D* MaskUtilities::GetRectMaskForClippable(IClippable* clippable)
{
    auto* masks = ListPool<RectMask2D*>::Get();
    RectTransform* start = xelcor::CallVirtual<&IClippable::get_rectTransform>(xelcor::NullCheck(clippable));
    xelcor::NullCheck(start)->GetComponentsInParent<RectMask2D>(false, masks);
    RectMask2D* found = nullptr;
    for (int32_t i = 0; i < masks->get_Count() && found == nullptr; ++i)
        if (UIBehaviour::IsActiveVirtual(masks->get_Item(i)))
            found = masks->get_Item(i);
    ListPool<RectMask2D*>::Release(masks);
    return found;
}

void MaskUtilities::GetRectMasksForClip(RectMask2D* clipper, System::Collections::Generic::List<RectMask2D*>* masks)
{
    xelcor::NullCheck(masks)->Clear();
    xelcor::NullCheck(clipper)->get_transform()->GetComponentsInParent<RectMask2D>(false, masks);
    // Runs backwards because RemoveAt shifts the later entries down. With A, B, C and B inactive,
    // C moves to index 1 after it was already checked, and index 0 comes next; a forward loop
    // would step over C.
    for (int32_t i = masks->get_Count() - 1; i >= 0; --i)
        if (!UIBehaviour::IsActiveVirtual(masks->get_Item(i)))
            masks->RemoveAt(i);
}
}
