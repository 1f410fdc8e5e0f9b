#include "Managed/UIGraphicsLayout/Layout/LayoutPassCache.h"

#include <deque>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutController.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutElement.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutIgnorer.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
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

// A rect's components of each kind.
struct CachedRectComponents
{
    CachedLayoutRange elements;
    CachedLayoutRange controllers;
    CachedLayoutRange ignorers;
};

// An open-addressing map from a rect to its cached ranges; cleared slot by slot at the end of a
// pass, so that a frame reuses its memory instead of freeing a node per rect.
class RectComponentsTable
{
public:
    const CachedRectComponents* Find(RectTransform* rect) const
    {
        if (m_Slots.empty())
            return nullptr;
        for (size_t slot = SlotOf(rect);; slot = (slot + 1) & Mask())
        {
            if (m_Slots[slot].rect == rect)
                return &m_Slots[slot].components;
            if (m_Slots[slot].rect == nullptr)
                return nullptr;
        }
    }

    void Insert(RectTransform* rect, CachedRectComponents components)
    {
        if ((m_Used + 1) * 2 > m_Slots.size())
            Grow();
        Place(rect, components);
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
        CachedRectComponents components;
    };

    size_t Mask() const { return m_Slots.size() - 1; }
    size_t SlotOf(RectTransform* rect) const
    {
        const uint64_t bits = uint64_t(reinterpret_cast<uintptr_t>(rect)) >> 4;
        return size_t(bits * 0x9E3779B97F4A7C15ull >> 20) & Mask();
    }

    void Place(RectTransform* rect, CachedRectComponents components)
    {
        size_t slot = SlotOf(rect);
        while (m_Slots[slot].rect != nullptr)
            slot = (slot + 1) & Mask();
        m_Slots[slot] = Slot{rect, components};
    }

    void Grow()
    {
        std::vector<Slot> previous(m_Slots.empty() ? 64 : m_Slots.size() * 2, Slot{nullptr, {}});
        previous.swap(m_Slots);
        for (const Slot& slot : previous)
            if (slot.rect != nullptr)
                Place(slot.rect, slot.components);
    }

    std::vector<Slot> m_Slots;
    size_t m_Used = 0;
};

// What a component's class says for the layout, found once per class and rebuild: each answer
// depends on the class alone.
struct LayoutClassFacts
{
    const XelcorClass* klass;
    bool element;
    bool controller;
    bool ignorer;
    bool behaviour;
    bool selfController;
    const ResolvedLayoutGetters* getters;  // for an element class
};

struct LayoutPassState
{
    int32_t depth = 0;
    std::vector<CachedLayoutComponent> components;
    RectComponentsTable rects;
    // Deques, so that pointers into them stay valid as classes are added.
    std::deque<ResolvedLayoutGetters> getters;
    std::deque<LayoutClassFacts> classes;
    // Scratch: the facts of the components of the rect being fetched.
    std::vector<const LayoutClassFacts*> fetchedFacts;
};

LayoutPassState& PassState()
{
    static LayoutPassState state;
    return state;
}

template <auto Getter, typename Entry>
Entry ResolvedEntryOf(const XelcorClass* klass)
{
    return reinterpret_cast<Entry>(xelcor::ResolveVirtualMethod(klass, xelcor::MethodOf<Getter>::record)->function);
}

using SizeGetterEntry = float (*)(void*);

const ResolvedLayoutGetters* ResolveLayoutGetters(const XelcorClass* klass)
{
    ILayoutElement::Class();  // the getters' method records
    PassState().getters.push_back(
        ResolvedLayoutGetters{klass,
                              ResolvedEntryOf<&ILayoutElement::get_layoutPriority, int32_t (*)(void*)>(klass),
                              {ResolvedEntryOf<&ILayoutElement::get_minWidth, SizeGetterEntry>(klass),
                               ResolvedEntryOf<&ILayoutElement::get_preferredWidth, SizeGetterEntry>(klass),
                               ResolvedEntryOf<&ILayoutElement::get_flexibleWidth, SizeGetterEntry>(klass),
                               ResolvedEntryOf<&ILayoutElement::get_minHeight, SizeGetterEntry>(klass),
                               ResolvedEntryOf<&ILayoutElement::get_preferredHeight, SizeGetterEntry>(klass),
                               ResolvedEntryOf<&ILayoutElement::get_flexibleHeight, SizeGetterEntry>(klass)}});
    return &PassState().getters.back();
}

template <typename T>
bool ClassIs(const XelcorClass* klass)
{
    return xelcor::ClassIsSubclassOf(klass, xelcor::ClassOf<T*>(), true);
}

const LayoutClassFacts& FactsOf(const XelcorClass* klass)
{
    std::deque<LayoutClassFacts>& known = PassState().classes;
    for (const LayoutClassFacts& facts : known)
        if (facts.klass == klass)
            return facts;
    const bool element = ClassIs<ILayoutElement>(klass);
    known.push_back(LayoutClassFacts{klass, element, ClassIs<ILayoutController>(klass), ClassIs<ILayoutIgnorer>(klass),
                                     ClassIs<Behaviour>(klass), ClassIs<ILayoutSelfController>(klass),
                                     element ? ResolveLayoutGetters(klass) : nullptr});
    return known.back();
}

// A null entry of a search result (none is expected) is of no kind.
const LayoutClassFacts& NoFacts()
{
    static const LayoutClassFacts none{nullptr, false, false, false, false, false, nullptr};
    return none;
}

// Appends the fetched components of one kind, in component order.
CachedLayoutRange AppendFetchedOfKind(PassComponentList* fetched, bool LayoutClassFacts::*kind)
{
    LayoutPassState& state = PassState();
    CachedLayoutRange range{uint32_t(state.components.size()), 0};
    for (int32_t i = 0; i < fetched->get_Count(); ++i)
    {
        const LayoutClassFacts& facts = *state.fetchedFacts[size_t(i)];
        if (!(facts.*kind))
            continue;
        Component* component = fetched->get_Item(i);
        state.components.push_back(CachedLayoutComponent{component, facts.behaviour ? reinterpret_cast<Behaviour*>(component) : nullptr,
                                                         facts.selfController, kind == &LayoutClassFacts::element ? facts.getters : nullptr});
        ++range.count;
    }
    return range;
}

// One search of all the rect's components, sorted by kind: the same lists, in the same order, as
// a search for each interface would give.
CachedRectComponents FetchPassComponents(RectTransform* rect)
{
    PassComponentList* fetched = PassList(s_PassFetchedComponents);
    PassComponentList* rooted = PassList(s_PassRootedComponents);
    rect->GetComponents(System::Type::Of<Component>(), reinterpret_cast<System::Object*>(fetched));
    LayoutPassState& state = PassState();
    state.fetchedFacts.clear();
    for (int32_t i = 0; i < fetched->get_Count(); ++i)
    {
        Component* component = fetched->get_Item(i);
        rooted->Add(component);
        state.fetchedFacts.push_back(component != nullptr ? &FactsOf(reinterpret_cast<XelcorObject*>(component)->klass) : &NoFacts());
    }
    const CachedRectComponents components{AppendFetchedOfKind(fetched, &LayoutClassFacts::element),
                                          AppendFetchedOfKind(fetched, &LayoutClassFacts::controller),
                                          AppendFetchedOfKind(fetched, &LayoutClassFacts::ignorer)};
    // The key stays reachable too, so that its address cannot be reused within the pass.
    rooted->Add(rect);
    fetched->Clear();
    return components;
}

const CachedRectComponents& CachedComponentsOf(RectTransform* rect)
{
    RectComponentsTable& table = PassState().rects;
    if (const CachedRectComponents* known = table.Find(rect))
        return *known;
    table.Insert(rect, FetchPassComponents(rect));
    return *table.Find(rect);
}
}

bool CachedLayoutComponent::IsEnabled() const
{
    if (!OrvexEngine::Object::op_Implicit(component))
        return false;
    return behaviour == nullptr || behaviour->get_isActiveAndEnabled();
}

bool LayoutPassCache::Active() { return PassState().depth > 0; }

CachedLayoutRange LayoutPassCache::LayoutElementsOf(RectTransform* rect) { return CachedComponentsOf(rect).elements; }
CachedLayoutRange LayoutPassCache::LayoutControllersOf(RectTransform* rect) { return CachedComponentsOf(rect).controllers; }
CachedLayoutRange LayoutPassCache::LayoutIgnorersOf(RectTransform* rect) { return CachedComponentsOf(rect).ignorers; }

const CachedLayoutComponent& LayoutPassCache::At(uint32_t index) { return PassState().components[index]; }

void LayoutPassCache::Begin() { ++PassState().depth; }

void LayoutPassCache::End()
{
    LayoutPassState& state = PassState();
    if (--state.depth > 0)
        return;
    state.components.clear();
    state.rects.Clear();
    state.getters.clear();
    state.classes.clear();
    if (s_PassRootedComponents != nullptr)
        s_PassRootedComponents->Clear();
}
}
