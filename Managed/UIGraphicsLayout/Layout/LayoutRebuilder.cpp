/*
 * Queues and runs layout for trees of rect transforms. Marking a rect climbs to the topmost rect
 * in an unbroken chain of layout groups, records the changed path in LayoutDirtyPaths and
 * registers a pooled rebuilder for that root. When the registry reaches its layout phase, Rebuild
 * walks down from the root, alternating calculation and control for the horizontal and then the
 * vertical axis. A forced rebuild runs the same walks at once on the whole tree. Component lookups
 * during the walks come from LayoutPassCache, and LayoutComplete returns the rebuilder to the
 * pool.
 */
#include "Managed/UIGraphicsLayout/Layout/LayoutRebuilder.h"

#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutController.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutElement.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutDirtyPaths.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutPassCache.h"
#include "Managed/UIGraphicsLayout/Pools/ListPool.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Rebuild/ICanvasElement.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/TypeInitialization.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::LayoutRebuilder, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "LayoutRebuilder",
                    System::Object)
{
    using R = OrvexEngine::UI::LayoutRebuilder;
    c.Flags(kTypeAttributePublic);
    // MarkLayoutRootForRebuild casts a rebuilder to ICanvasElement without a check, which holds
    // only because the interface is declared here.
    c.Implements<OrvexEngine::UI::ICanvasElement>();
    c.StaticConstructor(&R::StaticConstructor);
    c.Field<&R::m_ToRebuild>("m_ToRebuild", kFieldPrivate);
    c.Field<&R::m_CachedHashCode>("m_CachedHashCode", kFieldPrivate);
    c.StaticField<&R::s_Rebuilders>("s_Rebuilders", kFieldPrivate | kFieldInitOnly);
    c.Constructor<&R::_ctor>();
    c.Method<&R::MarkLayoutForRebuild>("MarkLayoutForRebuild");
    c.Method<&R::ForceRebuildLayoutImmediate>("ForceRebuildLayoutImmediate");
    c.Method<&R::ReapplyDrivenProperties>("ReapplyDrivenProperties", kMethodPrivate);
    c.Method<&R::StripDisabledBehavioursFromList>("StripDisabledBehavioursFromList", kMethodPrivate);
    c.Method<&R::ClearRebuilder>("<s_Rebuilders>m__0", kMethodPrivate);
    c.Virtual<&R::Rebuild>("Rebuild");
    c.Virtual<&R::IsDestroyed>("IsDestroyed");
    c.Virtual<&R::LayoutComplete>("LayoutComplete");
    c.Virtual<&R::GraphicUpdateComplete>("GraphicUpdateComplete");
    c.Virtual<&R::GetHashCode>("GetHashCode");
    c.Virtual<&R::Equals>("Equals");
    c.Virtual<&R::ToString>("ToString");
    c.VirtualProperty<&R::get_transform>("transform");
}

namespace OrvexEngine::UI
{
LayoutRebuilder::Pool* LayoutRebuilder::s_Rebuilders = nullptr;

namespace
{
// Only drops the pointer; the next call of Rebuilders makes a new pool and registers this reset
// again.
void ForgetLayoutRebuilderPool() { LayoutRebuilder::s_Rebuilders = nullptr; }

bool LayoutRectExists(RectTransform* rect) { return OrvexEngine::Object::op_Implicit(rect); }
}

// The engine asks through this notice for a relayout of a rect transform whose driven values
// must be restored (after loading, when it is deactivated).
void LayoutRebuilder::StaticConstructor()
{
    RectTransform::add_reapplyDrivenProperties(
        RectTransform::ReapplyDrivenProperties::Create<&LayoutRebuilder::ReapplyDrivenProperties>());
}

// Created on first use rather than in the static constructor, so that it can be made again after a
// static reset. EnsureInitialized comes first, so whoever takes a rebuilder has also run the
// static constructor and its subscription.
LayoutRebuilder::Pool* LayoutRebuilder::Rebuilders()
{
    xelcor::EnsureInitialized<LayoutRebuilder>();
    if (s_Rebuilders == nullptr)
    {
        s_Rebuilders = Pool::New(nullptr, Pool::Action::Create<&LayoutRebuilder::ClearRebuilder>());
        RegisterUIStaticReset(&ForgetLayoutRebuilderPool);
    }
    return s_Rebuilders;
}

// Drops the rect so that a rebuilder waiting in the pool does not keep it reachable.
void LayoutRebuilder::ClearRebuilder(LayoutRebuilder* rebuilder)
{
    rebuilder->m_ToRebuild = nullptr;
    rebuilder->m_CachedHashCode = 0;
}

// Must run before the rebuilder is registered, since Equals compares against the hash stored here.
// Storing it keeps the rebuilder's identity fixed for as long as it serves this rect.
void LayoutRebuilder::Initialize(RectTransform* controller)
{
    m_ToRebuild = controller;
    m_CachedHashCode = reinterpret_cast<System::Object*>(controller)->GetHashCodeVirtual();
}

Transform* LayoutRebuilder::get_transform() { return m_ToRebuild; }
bool LayoutRebuilder::IsDestroyed() { return !LayoutRectExists(m_ToRebuild); }
// The counterpart of the Get in MarkLayoutRootForRebuild: a registered rebuilder stays out of the
// pool until this call, and must not be used after it.
void LayoutRebuilder::LayoutComplete() { Rebuilders()->Release(this); }

// Compares the other object's own hash with the stored one, so two rebuilders initialized for the
// same rect are equal although they are different objects. Null equals nothing.
bool LayoutRebuilder::Equals(System::Object* obj)
{
    return obj != nullptr && obj->GetHashCodeVirtual() == m_CachedHashCode;
}

System::String* LayoutRebuilder::ToString()
{
    System::String* target = m_ToRebuild == nullptr ? System::String::FromUtf8("null")
                                                     : reinterpret_cast<System::Object*>(m_ToRebuild)->ToStringVirtual();
    return System::String::Concat(System::String::FromUtf8("(Layout Rebuilder for) "), target);
}

// A component that is no Behaviour has no enabled state, so the cast gives null and it counts as
// enabled.
bool LayoutRebuilder::IsDisabledBehaviour(Component* component)
{
    Behaviour* behaviour = xelcor::IsInstance<Behaviour>(reinterpret_cast<XelcorObject*>(component));
    return behaviour != nullptr && !behaviour->get_isActiveAndEnabled();
}

// Walked from the end so that a removal never skips the next entry.
void LayoutRebuilder::StripDisabledBehavioursFromList(ComponentList* components)
{
    // For entries on, off, off, index 2 is removed, then index 1, and index 0 stays; the entries
    // still to be visited never move.
    for (int32_t i = xelcor::NullCheck(components)->get_Count() - 1; i >= 0; --i)
    {
        if (IsDisabledBehaviour(components->get_Item(i)))
            components->RemoveAt(i);
    }
}

namespace
{
// Searches the rect directly instead of through the pass cache, so a mark made outside a rebuild
// works too and sees the components as they are now.
template <typename Interface>
void CollectEnabled(RectTransform* rect, LayoutRebuilder::ComponentList* components)
{
    rect->GetComponents(System::Type::Of<Interface>(), reinterpret_cast<System::Object*>(components));
    LayoutRebuilder::StripDisabledBehavioursFromList(components);
}
}

// False for a missing parent, which is what ends the climb in MarkLayoutForRebuild at the top of
// the hierarchy. The list is only working space for the caller; the answer is whether an enabled
// group remains in it.
bool LayoutRebuilder::ValidLayoutGroup(RectTransform* parent, ComponentList* components)
{
    if (!LayoutRectExists(parent))
        return false;
    CollectEnabled<ILayoutGroup>(parent, components);
    return components->get_Count() > 0;
}

bool LayoutRebuilder::ValidController(RectTransform* layoutRoot, ComponentList* components)
{
    if (!LayoutRectExists(layoutRoot))
        return false;
    CollectEnabled<ILayoutController>(layoutRoot, components);
    return components->get_Count() > 0;
}

// Finds the rect whose rebuild covers this one. If C lies in group B, B in group A, and A's parent
// has no enabled group, the climb goes from C to B to A and stops, so A is queued. A gap in the
// chain ends the climb even if a group exists higher up.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect)
{
    if (!LayoutRectExists(rect))
        return;
    ComponentList* components = ListPool<Component*>::Get();
    RectTransform* layoutRoot = rect;
    for (;;)
    {
        // A parent that is no RectTransform becomes null here and ends the climb like a missing
        // one.
        auto* parent = xelcor::IsInstance<RectTransform>(reinterpret_cast<XelcorObject*>(layoutRoot->get_parent()));
        if (!ValidLayoutGroup(parent, components))
            break;
        layoutRoot = parent;
    }
    // With no group above it, a rect is worth a rebuild only if it has an enabled controller of
    // its own; otherwise nothing is queued.
    if (layoutRoot != rect || ValidController(rect, components))
    {
        // Adds the changed rect, not the root. Its ancestors are added with it, so the queued
        // rebuild finds an unbroken path from the root down; with the root alone it would skip the
        // children leading here.
        LayoutDirtyPaths::Add(rect);
        MarkLayoutRootForRebuild(layoutRoot);
    }
    ListPool<Component*>::Release(components);
}

void LayoutRebuilder::MarkLayoutRootForRebuild(RectTransform* controller)
{
    if (controller == nullptr)
        return;
    LayoutRebuilder* rebuilder = Rebuilders()->Get();
    rebuilder->Initialize(controller);
    // On success the rebuilder stays out until LayoutComplete releases it. When registration is
    // refused no such call will follow for it, so it goes back to the pool at once.
    if (!CanvasUpdateRegistry::TryRegisterForLayoutRebuild(reinterpret_cast<ICanvasElement*>(rebuilder)))
        Rebuilders()->Release(rebuilder);
}

// Runs synchronously, without the registry, and starts at the given rect: unlike a mark, it does
// not climb to a parent group.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot)
{
    if (!LayoutRectExists(layoutRoot))
        return;
    LayoutRebuilder* rebuilder = Rebuilders()->Get();
    rebuilder->Initialize(layoutRoot);
    PerformPasses(layoutRoot, LayoutScope::WholeTree);
    Rebuilders()->Release(rebuilder);
}

void LayoutRebuilder::ReapplyDrivenProperties(RectTransform* driven) { MarkLayoutForRebuild(driven); }

// The registry calls this for other update phases too; layout work belongs to one of them only.
void LayoutRebuilder::Rebuild(CanvasUpdate executing)
{
    if (executing != CanvasUpdate::Layout)
        return;
    // The rect may have been destroyed since it was queued; each walk checks that it exists before
    // touching it.
    PerformPasses(m_ToRebuild, LayoutScope::ChangedPaths);
}

// The order matters: widths are applied before heights are calculated, so a height that depends on
// the width, as with wrapped text, is computed from the new one. Each action must go with its own
// walk, because the calculate actions cast to ILayoutElement and the control actions to
// ILayoutController.
void LayoutRebuilder::PerformPasses(RectTransform* root, LayoutScope scope)
{
    // Spans all four walks, so that a rect's components are searched once for the whole rebuild,
    // not once per walk.
    const LayoutPassScope pass;
    PerformLayoutCalculation(root, &CalculateHorizontal, scope);
    PerformLayoutControl(root, &ControlHorizontal, scope);
    PerformLayoutCalculation(root, &CalculateVertical, scope);
    PerformLayoutControl(root, &ControlVertical, scope);
}

// A child off every changed path was laid out by an earlier rebuild from the same inputs: its
// sizes and its children's places would come out as they are.
bool LayoutRebuilder::ChildNeedsLayout(RectTransform* child, LayoutScope scope)
{
    return scope == LayoutScope::WholeTree || LayoutDirtyPaths::Contains(child);
}

// Null for a child without a RectTransform; the walks return at once on null.
RectTransform* LayoutRebuilder::ChildRect(RectTransform* rect, int32_t index)
{
    return xelcor::IsInstance<RectTransform>(reinterpret_cast<XelcorObject*>(rect->GetChild(index)));
}

namespace
{
// The enabled components each level of a pass acts on, one stack for the whole descent: a
// level appends its own and drops them when it returns. Read by index, since deeper levels may
// grow it. The pass cache keeps the components reachable.
std::vector<CachedLayoutComponent>& PassActionStack()
{
    static std::vector<CachedLayoutComponent> stack;
    return stack;
}

// Pushes the enabled ones of a cached range, as read before any of them acts; returns the
// index of the first pushed.
size_t PushEnabled(CachedLayoutRange range)
{
    // If a parent level holds entries 0 and 1, a child with three enabled components pushes 2 to 4
    // and gets 2 as its first index; when the child returns, the stack shrinks back to two
    // entries.
    std::vector<CachedLayoutComponent>& stack = PassActionStack();
    const size_t first = stack.size();
    for (uint32_t i = 0; i < range.count; ++i)
    {
        const CachedLayoutComponent& cached = LayoutPassCache::At(range.first + i);
        if (cached.IsEnabled())
            stack.push_back(cached);
    }
    return first;
}

// Drops a level's entries however the level ends.
class PassActionLevel
{
public:
    explicit PassActionLevel(CachedLayoutRange range) : m_First(PushEnabled(range)), m_End(PassActionStack().size()) {}
    ~PassActionLevel() { PassActionStack().resize(m_First); }
    PassActionLevel(const PassActionLevel&) = delete;
    PassActionLevel& operator=(const PassActionLevel&) = delete;

    // Compares the recorded bounds, not the stack's present size, which deeper levels change.
    bool Empty() const { return m_First == m_End; }
    size_t First() const { return m_First; }
    size_t End() const { return m_End; }

private:
    // Must stay declared before m_End: members are initialized in declaration order, and m_End has
    // to read the size after PushEnabled has run.
    size_t m_First;
    size_t m_End;
};
}

// Bottom-up: the children's sizes are known before their parent computes its own. A rect
// without an enabled layout element ends the descent.
void LayoutRebuilder::PerformLayoutCalculation(RectTransform* rect, ElementPass action, LayoutScope scope)
{
    if (!LayoutRectExists(rect))
        return;
    const PassActionLevel level(LayoutPassCache::LayoutElementsOf(rect));
    if (level.Empty())
        return;
    // The child count is read again on each turn, since callbacks run during the descent.
    for (int32_t i = 0; i < rect->get_childCount(); ++i)
    {
        RectTransform* child = ChildRect(rect, i);
        if (ChildNeedsLayout(child, scope))
            PerformLayoutCalculation(child, action, scope);
    }
    for (size_t i = level.First(); i < level.End(); ++i)
        action(PassActionStack()[i].component);
}

// Top-down: self controllers size their rect before a layout group on the same object places
// the children, whatever the component order. A rect without an enabled controller ends it.
void LayoutRebuilder::PerformLayoutControl(RectTransform* rect, ElementPass action, LayoutScope scope)
{
    if (!LayoutRectExists(rect))
        return;
    const PassActionLevel level(LayoutPassCache::LayoutControllersOf(rect));
    if (level.Empty())
        return;
    for (size_t i = level.First(); i < level.End(); ++i)
        if (PassActionStack()[i].selfController)
            action(PassActionStack()[i].component);
    for (size_t i = level.First(); i < level.End(); ++i)
        if (!PassActionStack()[i].selfController)
            action(PassActionStack()[i].component);
    // Read after the actions: a child whose size they changed has joined the changed paths.
    for (int32_t i = 0; i < rect->get_childCount(); ++i)
    {
        RectTransform* child = ChildRect(rect, i);
        if (ChildNeedsLayout(child, scope))
            PerformLayoutControl(child, action, scope);
    }
}

// The unchecked cast relies on the calculation walk, which takes its components from the layout
// element lists.
void LayoutRebuilder::CalculateHorizontal(Component* element)
{
    xelcor::CallVirtual<&ILayoutElement::CalculateLayoutInputHorizontal>(reinterpret_cast<ILayoutElement*>(element));
}

void LayoutRebuilder::CalculateVertical(Component* element)
{
    xelcor::CallVirtual<&ILayoutElement::CalculateLayoutInputVertical>(reinterpret_cast<ILayoutElement*>(element));
}

// Likewise valid only for entries of the controller lists, which the control walk uses.
void LayoutRebuilder::ControlHorizontal(Component* controller)
{
    xelcor::CallVirtual<&ILayoutController::SetLayoutHorizontal>(reinterpret_cast<ILayoutController*>(controller));
}

void LayoutRebuilder::ControlVertical(Component* controller)
{
    xelcor::CallVirtual<&ILayoutController::SetLayoutVertical>(reinterpret_cast<ILayoutController*>(controller));
}
}
