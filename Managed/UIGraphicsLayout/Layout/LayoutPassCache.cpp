#include "Managed/UIGraphicsLayout/Layout/LayoutPassCache.h"

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutController.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutElement.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine::UI
{
namespace
{
using PassComponentList = System::Collections::Generic::List<Component*>;

// Managed lists in static storage, which the collector scans: one receives a search, the other
// keeps every cached component reachable until the pass ends.
PassComponentList* s_PassFetchedComponents = nullptr;
PassComponentList* s_PassRootedComponents = nullptr;

void ForgetPassComponentLists()
{
    s_PassFetchedComponents = nullptr;
    s_PassRootedComponents = nullptr;
}

PassComponentList* PassList(PassComponentList*& list)
{
    if (list == nullptr)
    {
        list = xelcor::New<PassComponentList>();
        RegisterUIStaticReset(&ForgetPassComponentLists);
    }
    return list;
}

// An open-addressing map from a rect to its cached range; cleared slot by slot at the end of a
// pass, so that a frame reuses its memory instead of freeing a node per rect.
class RectRangeTable
{
public:
    const CachedLayoutRange* Find(RectTransform* rect) const
    {
        if (m_Slots.empty())
            return nullptr;
        for (size_t slot = SlotOf(rect);; slot = (slot + 1) & Mask())
        {
            if (m_Slots[slot].rect == rect)
                return &m_Slots[slot].range;
            if (m_Slots[slot].rect == nullptr)
                return nullptr;
        }
    }

    void Insert(RectTransform* rect, CachedLayoutRange range)
    {
        if ((m_Used + 1) * 2 > m_Slots.size())
            Grow();
        Place(rect, range);
        ++m_Used;
    }

    void Clear()
    {
        if (m_Used == 0)
            return;
        for (Slot& slot : m_Slots)
            slot.rect = nullptr;
        m_Used = 0;
    }

private:
    struct Slot
    {
        RectTransform* rect;
        CachedLayoutRange range;
    };

    size_t Mask() const { return m_Slots.size() - 1; }
    size_t SlotOf(RectTransform* rect) const
    {
        const uint64_t bits = uint64_t(reinterpret_cast<uintptr_t>(rect)) >> 4;
        return size_t(bits * 0x9E3779B97F4A7C15ull >> 20) & Mask();
    }

    void Place(RectTransform* rect, CachedLayoutRange range)
    {
        size_t slot = SlotOf(rect);
        while (m_Slots[slot].rect != nullptr)
            slot = (slot + 1) & Mask();
        m_Slots[slot] = Slot{rect, range};
    }

    void Grow()
    {
        std::vector<Slot> previous(m_Slots.empty() ? 64 : m_Slots.size() * 2, Slot{nullptr, {0, 0}});
        previous.swap(m_Slots);
        for (const Slot& slot : previous)
            if (slot.rect != nullptr)
                Place(slot.rect, slot.range);
    }

    std::vector<Slot> m_Slots;
    size_t m_Used = 0;
};

struct LayoutPassState
{
    int32_t depth = 0;
    std::vector<CachedLayoutComponent> components;
    RectRangeTable elements;
    RectRangeTable controllers;
};

LayoutPassState& PassState()
{
    static LayoutPassState state;
    return state;
}

template <typename Interface>
CachedLayoutRange FetchPassComponents(RectTransform* rect)
{
    PassComponentList* fetched = PassList(s_PassFetchedComponents);
    PassComponentList* rooted = PassList(s_PassRootedComponents);
    rect->GetComponents(System::Type::Of<Interface>(), reinterpret_cast<System::Object*>(fetched));
    LayoutPassState& state = PassState();
    const CachedLayoutRange range{uint32_t(state.components.size()), uint32_t(fetched->get_Count())};
    for (int32_t i = 0; i < fetched->get_Count(); ++i)
    {
        Component* component = fetched->get_Item(i);
        auto* object = reinterpret_cast<XelcorObject*>(component);
        rooted->Add(component);
        state.components.push_back(CachedLayoutComponent{component, xelcor::IsInstance<Behaviour>(object),
                                                         xelcor::IsInstance<ILayoutSelfController>(object) != nullptr});
    }
    fetched->Clear();
    return range;
}

template <typename Interface>
CachedLayoutRange CachedRangeOf(RectRangeTable& table, RectTransform* rect)
{
    if (const CachedLayoutRange* known = table.Find(rect))
        return *known;
    const CachedLayoutRange range = FetchPassComponents<Interface>(rect);
    // The key stays reachable too, so that its address cannot be reused within the pass.
    PassList(s_PassRootedComponents)->Add(rect);
    table.Insert(rect, range);
    return range;
}
}

bool CachedLayoutComponent::IsEnabled() const
{
    if (!OrvexEngine::Object::op_Implicit(component))
        return false;
    return behaviour == nullptr || behaviour->get_isActiveAndEnabled();
}

bool LayoutPassCache::Active() { return PassState().depth > 0; }

CachedLayoutRange LayoutPassCache::LayoutElementsOf(RectTransform* rect)
{
    return CachedRangeOf<ILayoutElement>(PassState().elements, rect);
}

CachedLayoutRange LayoutPassCache::LayoutControllersOf(RectTransform* rect)
{
    return CachedRangeOf<ILayoutController>(PassState().controllers, rect);
}

const CachedLayoutComponent& LayoutPassCache::At(uint32_t index) { return PassState().components[index]; }

void LayoutPassCache::Begin() { ++PassState().depth; }

void LayoutPassCache::End()
{
    LayoutPassState& state = PassState();
    if (--state.depth > 0)
        return;
    state.components.clear();
    state.elements.Clear();
    state.controllers.Clear();
    if (s_PassRootedComponents != nullptr)
        s_PassRootedComponents->Clear();
}
}
