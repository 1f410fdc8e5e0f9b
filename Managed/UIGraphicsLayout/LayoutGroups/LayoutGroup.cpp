/*
 * Gathers the children that take part in layout, keeps the group's total sizes for both axes and
 * places single children, leaving the sizing rule to subclasses. A pass starts with
 * CalculateLayoutInputHorizontal, which refills m_RectChildren; subclass code then stores its
 * totals through SetLayoutInputForAxis and positions children with GetStartOffset and
 * SetChildAlongAxis. Outside a pass, changed settings and component events lead to SetDirty, which
 * queues a rebuild with LayoutRebuilder while the group is active.
 */
#include "Managed/UIGraphicsLayout/LayoutGroups/LayoutGroup.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutController.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutElement.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutIgnorer.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutDirtyPaths.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutPassCache.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutRebuilder.h"
#include "Managed/UIGraphicsLayout/Pools/ListPool.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::LayoutGroup, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "LayoutGroup",
                    OrvexEngine::EventSystems::UIBehaviour)
{
    using G = OrvexEngine::UI::LayoutGroup;
    using OrvexEngine::SerializeField;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
    c.Attribute<OrvexEngine::RequiredComponentAttribute>(xelcor::AttributeType<OrvexEngine::RectTransform>{});
    c.Attribute<OrvexEngine::SingleInstanceComponentAttribute>();
    c.Attribute<OrvexEngine::RunInEditModeAttribute>();
    c.Implements<OrvexEngine::UI::ILayoutElement>();
    c.Implements<OrvexEngine::UI::ILayoutGroup>();
    c.Field<&G::m_Padding>("m_Padding", kFieldFamily).Attribute<SerializeField>();
    // Data saved under the former name m_Alignment still loads into this field.
    c.Field<&G::m_ChildAlignment>("m_ChildAlignment", kFieldFamily)
        .Attribute<SerializeField>()
        .Attribute<OrvexEngine::Serialization::FormerlySerializedAsAttribute>("m_Alignment");
    c.Field<&G::m_Rect>("m_Rect", kFieldPrivate);
    c.Field<&G::m_TotalMinSize>("m_TotalMinSize", kFieldPrivate);
    c.Field<&G::m_TotalPreferredSize>("m_TotalPreferredSize", kFieldPrivate);
    c.Field<&G::m_TotalFlexibleSize>("m_TotalFlexibleSize", kFieldPrivate);
    c.Field<&G::m_RectChildren>("m_RectChildren", kFieldPrivate);
    c.Constructor<&G::_ctor>();
    c.Method<&G::get_rectTransform>("get_rectTransform", kMethodFamily);
    c.Method<&G::get_rectChildren>("get_rectChildren", kMethodFamily);
    c.Virtual<&G::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    // Registered as abstract, so a concrete group has to supply these three operations; the empty
    // C++ bodies further down do no layout.
    c.Abstract<&G::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    c.Abstract<&G::SetLayoutHorizontal>("SetLayoutHorizontal");
    c.Abstract<&G::SetLayoutVertical>("SetLayoutVertical");
    c.Virtual<&G::get_minWidth>("get_minWidth");
    c.Virtual<&G::get_preferredWidth>("get_preferredWidth");
    c.Virtual<&G::get_flexibleWidth>("get_flexibleWidth");
    c.Virtual<&G::get_minHeight>("get_minHeight");
    c.Virtual<&G::get_preferredHeight>("get_preferredHeight");
    c.Virtual<&G::get_flexibleHeight>("get_flexibleHeight");
    c.Virtual<&G::get_layoutPriority>("get_layoutPriority");
    c.Method<&G::GetTotalMinSize>("GetTotalMinSize", kMethodFamily);
    c.Method<&G::GetTotalPreferredSize>("GetTotalPreferredSize", kMethodFamily);
    c.Method<&G::GetTotalFlexibleSize>("GetTotalFlexibleSize", kMethodFamily);
    c.Method<&G::SetLayoutInputForAxis>("SetLayoutInputForAxis", kMethodFamily);
    c.Method<&G::GetStartOffset>("GetStartOffset", kMethodFamily);
    c.Method<&G::SetChildAlongAxis>("SetChildAlongAxis", kMethodFamily);
    c.Method<&G::get_isRootLayoutGroup>("get_isRootLayoutGroup", kMethodPrivate);
    c.Method<&G::SetDirty>("SetDirty", kMethodFamily);
    c.Virtual<&G::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&G::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&G::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kMethodFamily);
    c.Virtual<&G::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kMethodFamily);
    c.Virtual<&G::OnTransformChildrenChanged>("OnTransformChildrenChanged", kMethodFamily);
    c.Property<&G::get_padding, &G::set_padding>("padding");
    c.Property<&G::get_childAlignment, &G::set_childAlignment>("childAlignment");
}

namespace OrvexEngine::UI
{
namespace
{
constexpr int32_t kDrivenPlacement = 16134;
// Axis 0 is measured from the left edge and axis 1 from the top edge, so positions on axis 1 grow
// downwards.
constexpr int32_t kLeftEdge = 0;
constexpr int32_t kTopEdge = 2;
}

void LayoutGroup::_ctor()
{
    // Padding that is already set is kept. Both objects must exist before the first pass, because
    // PaddingAlong and CalculateLayoutInputHorizontal use them without a null check.
    if (m_Padding == nullptr)
        m_Padding = xelcor::New<RectOffset>();
    m_RectChildren = xelcor::New<RectList>();
}

void LayoutGroup::set_padding(RectOffset* value)
{
    // Compares references, not values: assigning the same RectOffset after editing it in place
    // queues no rebuild, while a different object with equal sides does.
    if (m_Padding == value)
        return;
    m_Padding = value;
    SetDirty();
}

void LayoutGroup::set_childAlignment(TextAnchor value) { SetProperty(m_ChildAlignment, value); }

RectTransform* LayoutGroup::get_rectTransform()
{
    // The engine's own test is also false for a destroyed object, so a stale cached transform is
    // looked up again just like one that was never fetched.
    if (!OrvexEngine::Object::op_Implicit(m_Rect))
        m_Rect = Component::GetComponent<RectTransform>(this);
    return m_Rect;
}

namespace
{
bool TakesPartForIgnorer(Component* ignorer)
{
    return !xelcor::CallVirtual<&ILayoutIgnorer::get_ignoreLayout>(reinterpret_cast<ILayoutIgnorer*>(ignorer));
}

// During a rebuild the ignorers come from the pass cache, which also holds destroyed ones.
bool ChildTakesPartInRebuild(RectTransform* child)
{
    const CachedLayoutRange ignorers = LayoutPassCache::LayoutIgnorersOf(child);
    bool any = false;
    for (uint32_t i = 0; i < ignorers.count; ++i)
    {
        Component* ignorer = LayoutPassCache::At(ignorers.first + i).component;
        // Destroyed ignorers are skipped before any is set, so a child whose ignorers are all
        // destroyed counts as having none and takes part. With one destroyed and one live ignorer
        // that asks to be ignored, the live one decides and the child is left out.
        if (!OrvexEngine::Object::op_Implicit(ignorer))
            continue;
        if (TakesPartForIgnorer(ignorer))
            return true;
        any = true;
    }
    return !any;
}

bool ChildTakesPart(RectTransform* child, LayoutRebuilder::ComponentList* ignorers)
{
    // During a pass the cache answers and the scratch list stays untouched.
    if (LayoutPassCache::Active())
        return ChildTakesPartInRebuild(child);
    child->GetComponents(System::Type::Of<ILayoutIgnorer>(), reinterpret_cast<System::Object*>(ignorers));
    // No ignorers means the child takes part; otherwise the loop ends at the first one that does
    // not ask for the child to be ignored.
    bool takesPart = ignorers->get_Count() == 0;
    for (int32_t j = 0; j < ignorers->get_Count() && !takesPart; ++j)
        takesPart = TakesPartForIgnorer(ignorers->get_Item(j));
    return takesPart;
}
}

// A child with ignorers takes part when any of them (enabled or not) does not ignore it.
void LayoutGroup::CalculateLayoutInputHorizontal()
{
    // The list is refilled in sibling order on every horizontal calculation, and the vertical
    // calculation and both placement steps of the same pass rely on it.
    m_RectChildren->Clear();
    auto* ignorers = ListPool<Component*>::Get();
    RectTransform* rect = get_rectTransform();
    for (int32_t i = 0; i < rect->get_childCount(); ++i)
    {
        // A child with a plain Transform gives null here and is skipped, as is one that is
        // inactive in the hierarchy.
        auto* child = xelcor::IsInstance<RectTransform>(reinterpret_cast<XelcorObject*>(rect->GetChild(i)));
        if (child == nullptr || !child->get_gameObject()->get_activeInHierarchy())
            continue;
        if (ChildTakesPart(child, ignorers))
            m_RectChildren->Add(child);
    }
    // The pooled list serves as scratch space for every child in turn, so it goes back only after
    // the loop.
    ListPool<Component*>::Release(ignorers);
    // Drops the claims of the last pass. SetChildAlongAxis claims the current children again, so a
    // child that has left the layout does not stay driven by this group.
    m_Tracker.Clear();
}

void LayoutGroup::CalculateLayoutInputVertical() {}
void LayoutGroup::SetLayoutHorizontal() {}
void LayoutGroup::SetLayoutVertical() {}

// Stores results without calling SetDirty: the totals are written during a rebuild, and marking
// the group here would ask for another one.
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis)
{
    (axis == 0 ? m_TotalMinSize.x : m_TotalMinSize.y) = totalMin;
    (axis == 0 ? m_TotalPreferredSize.x : m_TotalPreferredSize.y) = totalPreferred;
    (axis == 0 ? m_TotalFlexibleSize.x : m_TotalFlexibleSize.y) = totalFlexible;
}

float LayoutGroup::GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding)
{
    const float requiredSpace = requiredSpaceWithoutPadding + float(PaddingAlong(axis));
    const Rect rect = get_rectTransform()->get_rect();
    const float availableSpace = axis == 0 ? rect.m_Width : rect.m_Height;
    // Goes negative when the children need more than the group has, and the overflow is then
    // shared out by the alignment. With 200 available, 240 required including a left padding of
    // 10, and centre alignment, the start is 10 - 40 * 0.5 = -10.
    const float surplusSpace = availableSpace - requiredSpace;
    const int32_t alignment = int32_t(m_ChildAlignment);
    // The nine anchors are numbered row by row, so the remainder gives the column and the quotient
    // the row, each scaled to 0, 0.5 or 1. Anchor 5 gives 5 % 3 = 2, so 1 (right), and 5 / 3 = 1,
    // so 0.5 (middle). With width 200, paddings of 10 and children needing 100, the surplus is 80
    // and the start is 10 + 80 = 90, which leaves 10 free on the right.
    const float alignmentOnAxis = float(axis == 0 ? alignment % 3 : alignment / 3) * 0.5f;
    return float(axis == 0 ? m_Padding->get_left() : m_Padding->get_top()) + surplusSpace * alignmentOnAxis;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int32_t axis, float pos, float size)
{
    if (rect == nullptr)
        return;
    // Claims the child's placement for this group until the tracker is cleared, by the next
    // horizontal calculation or by OnDisable.
    m_Tracker.Add(this, rect, kDrivenPlacement);
    rect->PlaceAgainstParentEdge(axis == 0 ? kLeftEdge : kTopEdge, pos, size);
}

// A disabled group on the parent still makes this one a nested group.
bool LayoutGroup::get_isRootLayoutGroup()
{
    // Only the direct parent is examined, so a group further up with a plain transform in between
    // does not make this one nested.
    Transform* parent = get_transform()->get_parent();
    if (parent == nullptr)
        return true;
    return parent->GetComponent(System::Type::Of<ILayoutGroup>()) == nullptr;
}

void LayoutGroup::SetDirty()
{
    // An inactive group queues nothing; OnEnable marks it when it comes back.
    if (IsActiveVirtual(this))
        LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void LayoutGroup::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void LayoutGroup::OnDisable()
{
    m_Tracker.Clear();
    // Marks the rebuild directly, since the activity test in SetDirty would drop it for a group
    // that is being disabled, and the layout around it would keep the old sizes.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

// A nested group queues nothing, since its root is rebuilt when whatever resized it was, but
// the rebuild must lay its children out again in the new size.
void LayoutGroup::OnRectTransformDimensionsChange()
{
    UIBehaviour::OnRectTransformDimensionsChange();
    // An inactive nested group matches neither branch and waits for OnEnable.
    if (get_isRootLayoutGroup())
        SetDirty();
    else if (IsActiveVirtual(this))
        LayoutDirtyPaths::Add(get_rectTransform());
}
}
