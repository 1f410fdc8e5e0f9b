/*
 * Answers how small, how large and how stretchable a rect wants to be by letting its enabled
 * layout elements vote. The single-size getters go through a cached selector delegate and
 * GetLayoutProperty; GetLayoutSizes reads the priority and the three sizes of one axis without
 * delegates. Both routes share one visitor, which takes the elements from LayoutPassCache while
 * that is active and from a pooled component search otherwise, and one vote rule, so they elect by
 * the same terms. The selectors are static state kept between calls; the UI reset drops them and
 * the next query builds them again.
 */
#include "Managed/UIGraphicsLayout/Layout/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutElement.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutPassCache.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutRebuilder.h"
#include "Managed/UIGraphicsLayout/Pools/ListPool.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::LayoutUtility, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "LayoutUtility",
                    System::Object)
{
    using U = OrvexEngine::UI::LayoutUtility;
    using OrvexEngine::RectTransform;
    using OrvexEngine::UI::ILayoutElement;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticField<&U::s_MinWidthSelector>("s_MinWidthSelector", kFieldPrivate);
    c.StaticField<&U::s_PreferredWidthSelector>("s_PreferredWidthSelector", kFieldPrivate);
    c.StaticField<&U::s_FlexibleWidthSelector>("s_FlexibleWidthSelector", kFieldPrivate);
    c.StaticField<&U::s_MinHeightSelector>("s_MinHeightSelector", kFieldPrivate);
    c.StaticField<&U::s_PreferredHeightSelector>("s_PreferredHeightSelector", kFieldPrivate);
    c.StaticField<&U::s_FlexibleHeightSelector>("s_FlexibleHeightSelector", kFieldPrivate);
    c.Method<&U::GetMinSize>("GetMinSize");
    c.Method<&U::GetPreferredSize>("GetPreferredSize");
    c.Method<&U::GetFlexibleSize>("GetFlexibleSize");
    c.Method<&U::GetMinWidth>("GetMinWidth");
    c.Method<&U::GetPreferredWidth>("GetPreferredWidth");
    c.Method<&U::GetFlexibleWidth>("GetFlexibleWidth");
    c.Method<&U::GetMinHeight>("GetMinHeight");
    c.Method<&U::GetPreferredHeight>("GetPreferredHeight");
    c.Method<&U::GetFlexibleHeight>("GetFlexibleHeight");
    // Each cast picks one overload; the bare name would be ambiguous as a template argument.
    c.Method<static_cast<float (*)(RectTransform*, U::PropertySelector*, float)>(&U::GetLayoutProperty)>("GetLayoutProperty");
    c.Method<static_cast<float (*)(RectTransform*, U::PropertySelector*, float, ILayoutElement**)>(&U::GetLayoutProperty)>(
        "GetLayoutProperty");
    // CachedSelector calls Class() before it creates a delegate, so that these method records
    // exist by then.
    c.Method<&U::MinWidthOf>("<GetMinWidth>m__0", kMethodPrivate);
    c.Method<&U::PreferredWidthOf>("<GetPreferredWidth>m__1", kMethodPrivate);
    c.Method<&U::FlexibleWidthOf>("<GetFlexibleWidth>m__2", kMethodPrivate);
    c.Method<&U::MinHeightOf>("<GetMinHeight>m__3", kMethodPrivate);
    c.Method<&U::PreferredHeightOf>("<GetPreferredHeight>m__4", kMethodPrivate);
    c.Method<&U::FlexibleHeightOf>("<GetFlexibleHeight>m__5", kMethodPrivate);
}

namespace OrvexEngine::UI
{
LayoutUtility::PropertySelector* LayoutUtility::s_MinWidthSelector = nullptr;
LayoutUtility::PropertySelector* LayoutUtility::s_PreferredWidthSelector = nullptr;
LayoutUtility::PropertySelector* LayoutUtility::s_FlexibleWidthSelector = nullptr;
LayoutUtility::PropertySelector* LayoutUtility::s_MinHeightSelector = nullptr;
LayoutUtility::PropertySelector* LayoutUtility::s_PreferredHeightSelector = nullptr;
LayoutUtility::PropertySelector* LayoutUtility::s_FlexibleHeightSelector = nullptr;

namespace
{
// One callback clears all six pointers, whichever selector's creation registered it, so a delegate
// from before the reset is not handed out again.
void ForgetLayoutSelectors()
{
    LayoutUtility::s_MinWidthSelector = nullptr;
    LayoutUtility::s_PreferredWidthSelector = nullptr;
    LayoutUtility::s_FlexibleWidthSelector = nullptr;
    LayoutUtility::s_MinHeightSelector = nullptr;
    LayoutUtility::s_PreferredHeightSelector = nullptr;
    LayoutUtility::s_FlexibleHeightSelector = nullptr;
}
}

// The delegate is created for one fixed function, hence the template argument. The static passed
// as cached must be the one that belongs to Read: the null test looks at the pointer alone, so a
// mismatched pair would keep returning the wrong reader until the next reset.
template <float (*Read)(ILayoutElement*)>
LayoutUtility::PropertySelector* LayoutUtility::CachedSelector(PropertySelector*& cached)
{
    if (cached == nullptr)
    {
        Class();  // the selector's method record
        cached = PropertySelector::Create<Read>();
        RegisterUIStaticReset(&ForgetLayoutSelectors);
    }
    return cached;
}

float LayoutUtility::MinWidthOf(ILayoutElement* e) { return xelcor::CallVirtual<&ILayoutElement::get_minWidth>(e); }
float LayoutUtility::PreferredWidthOf(ILayoutElement* e) { return xelcor::CallVirtual<&ILayoutElement::get_preferredWidth>(e); }
float LayoutUtility::FlexibleWidthOf(ILayoutElement* e) { return xelcor::CallVirtual<&ILayoutElement::get_flexibleWidth>(e); }
float LayoutUtility::MinHeightOf(ILayoutElement* e) { return xelcor::CallVirtual<&ILayoutElement::get_minHeight>(e); }
float LayoutUtility::PreferredHeightOf(ILayoutElement* e) { return xelcor::CallVirtual<&ILayoutElement::get_preferredHeight>(e); }
float LayoutUtility::FlexibleHeightOf(ILayoutElement* e) { return xelcor::CallVirtual<&ILayoutElement::get_flexibleHeight>(e); }

float LayoutUtility::GetMinSize(RectTransform* rect, int32_t axis) { return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect); }
float LayoutUtility::GetPreferredSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}
float LayoutUtility::GetFlexibleSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

float LayoutUtility::GetMinWidth(RectTransform* rect)
{
    return GetLayoutProperty(rect, CachedSelector<&MinWidthOf>(s_MinWidthSelector), 0.0f);
}

float LayoutUtility::GetPreferredWidth(RectTransform* rect)
{
    // The vote on the preferred width knows nothing of the minimum, so the larger of the two is
    // taken: a minimum of 80 with a preferred width of 50 gives 80. This visits the elements
    // twice, once for each property.
    return std::max(GetLayoutProperty(rect, CachedSelector<&MinWidthOf>(s_MinWidthSelector), 0.0f),
                    GetLayoutProperty(rect, CachedSelector<&PreferredWidthOf>(s_PreferredWidthSelector), 0.0f));
}

float LayoutUtility::GetFlexibleWidth(RectTransform* rect)
{
    return GetLayoutProperty(rect, CachedSelector<&FlexibleWidthOf>(s_FlexibleWidthSelector), 0.0f);
}

float LayoutUtility::GetMinHeight(RectTransform* rect)
{
    return GetLayoutProperty(rect, CachedSelector<&MinHeightOf>(s_MinHeightSelector), 0.0f);
}

float LayoutUtility::GetPreferredHeight(RectTransform* rect)
{
    return std::max(GetLayoutProperty(rect, CachedSelector<&MinHeightOf>(s_MinHeightSelector), 0.0f),
                    GetLayoutProperty(rect, CachedSelector<&PreferredHeightOf>(s_PreferredHeightSelector), 0.0f));
}

float LayoutUtility::GetFlexibleHeight(RectTransform* rect)
{
    return GetLayoutProperty(rect, CachedSelector<&FlexibleHeightOf>(s_FlexibleHeightSelector), 0.0f);
}

float LayoutUtility::GetLayoutProperty(RectTransform* rect, PropertySelector* property, float defaultValue)
{
    // The full overload writes through source unconditionally, so it needs somewhere to write even
    // when the caller has no use for the winning element.
    ILayoutElement* source = nullptr;
    return GetLayoutProperty(rect, property, defaultValue, &source);
}

namespace
{
// An enabled layout element, read through its class's resolved getters during a rebuild, else
// through the virtual dispatch.
struct LayoutElementReader
{
    ILayoutElement* element;
    const ResolvedLayoutGetters* getters;

    int32_t Priority() const
    {
        return getters != nullptr ? getters->layoutPriority(element)
                                  : xelcor::CallVirtual<&ILayoutElement::get_layoutPriority>(element);
    }

    // 0 to 5: minWidth, preferredWidth, flexibleWidth, minHeight, preferredHeight, flexibleHeight.
    float Size(int index) const
    {
        // The resolved table and the switch below must keep the same index order, since
        // GetLayoutSizes picks its getters by index alone.
        if (getters != nullptr)
            return getters->sizes[index](element);
        switch (index)
        {
        case 0: return LayoutUtility::MinWidthOf(element);
        case 1: return LayoutUtility::PreferredWidthOf(element);
        case 2: return LayoutUtility::FlexibleWidthOf(element);
        case 3: return LayoutUtility::MinHeightOf(element);
        case 4: return LayoutUtility::PreferredHeightOf(element);
        default: return LayoutUtility::FlexibleHeightOf(element);
        }
    }
};

// The enabled layout elements of an alive rect, in component order; from the pass cache during
// a rebuild, else from a search of the rect's components.
template <typename Visit>
void VisitEnabledLayoutElements(RectTransform* rect, Visit&& visit)
{
    if (LayoutPassCache::Active())
    {
        // The range is a run of indices into the cache, so entry i of this rect is at first + i.
        // Being in the run does not mean being enabled; that is tested for each entry.
        const CachedLayoutRange range = LayoutPassCache::LayoutElementsOf(rect);
        for (uint32_t i = 0; i < range.count; ++i)
        {
            const CachedLayoutComponent cached = LayoutPassCache::At(range.first + i);
            if (cached.IsEnabled())
                visit(LayoutElementReader{reinterpret_cast<ILayoutElement*>(cached.component), cached.getters});
        }
        return;
    }
    // The search is by type, so disabled behaviours have to be filtered out here before they can
    // vote. The list goes back to the pool after the last visit, because the loop still reads it
    // while the elements' getters run.
    auto* components = ListPool<Component*>::Get();
    rect->GetComponents(System::Type::Of<ILayoutElement>(), reinterpret_cast<System::Object*>(components));
    for (int32_t i = 0; i < components->get_Count(); ++i)
    {
        Component* component = components->get_Item(i);
        if (!LayoutRebuilder::IsDisabledBehaviour(component))
            visit(LayoutElementReader{reinterpret_cast<ILayoutElement*>(component), nullptr});
    }
    ListPool<Component*>::Release(components);
}

// One size's election: the highest priority with a non-negative opinion, the largest value
// among equal priorities. A lower priority's value is never read.
struct LayoutSizeVote
{
    // Starts as the result for the case that no element has an opinion.
    float value;
    int32_t maxPriority = std::numeric_limits<int32_t>::min();
    ILayoutElement* source = nullptr;

    // Offers in this order show the rule: priority 1 with 50 is taken, priority 1 with 70 replaces
    // it, priority 2 with 30 replaces that, and a later priority 1 with 90 is turned away before
    // its getter runs. Zero counts as an opinion, so priority 2 with 0 beats priority 1 with 100.
    template <typename Read>
    void Offer(ILayoutElement* element, int32_t priority, Read&& read)
    {
        if (priority < maxPriority)
            return;
        const float prop = read();
        // Returns before maxPriority is raised, so an element without an opinion does not shut out
        // those of lower priority.
        if (prop < 0.0f)
            return;
        if (priority > maxPriority)
        {
            value = prop;
            maxPriority = priority;
            source = element;
        }
        else if (prop > value)
        {
            value = prop;
            source = element;
        }
    }
};
}

float LayoutUtility::GetLayoutProperty(RectTransform* rect, PropertySelector* property, float defaultValue,
                                       ILayoutElement** source)
{
    *source = nullptr;
    if (!OrvexEngine::Object::op_Implicit(rect))
        return 0.0f;
    LayoutSizeVote vote{defaultValue};
    VisitEnabledLayoutElements(rect, [&](const LayoutElementReader& reader) {
        // The null check sits inside the read, so a null property goes unnoticed when the rect has
        // no enabled element to read.
        vote.Offer(reader.element, reader.Priority(), [&] { return xelcor::NullCheck(property)->Invoke(reader.element); });
    });
    *source = vote.source;
    return vote.value;
}

LayoutUtility::LayoutSizes LayoutUtility::GetLayoutSizes(RectTransform* rect, int32_t axis)
{
    if (!OrvexEngine::Object::op_Implicit(rect))
        return LayoutSizes{0.0f, 0.0f, 0.0f};
    // The height getters follow the three width getters, so the minimum, preferred and flexible
    // sizes are at first, first + 1 and first + 2.
    const int first = axis == 0 ? 0 : 3;
    // The votes are independent, so one element need not win all three. If priority 2 offers a
    // minimum of 40 and a preferred size of -1, and priority 1 offers 60 and 100, the result is a
    // minimum of 40 and a preferred size of 100.
    LayoutSizeVote min{0.0f};
    LayoutSizeVote preferred{0.0f};
    LayoutSizeVote flexible{0.0f};
    VisitEnabledLayoutElements(rect, [&](const LayoutElementReader& reader) {
        const int32_t priority = reader.Priority();
        min.Offer(reader.element, priority, [&] { return reader.Size(first); });
        preferred.Offer(reader.element, priority, [&] { return reader.Size(first + 1); });
        flexible.Offer(reader.element, priority, [&] { return reader.Size(first + 2); });
    });
    // Applies the same floor as GetPreferredWidth and GetPreferredHeight, so both routes agree.
    return LayoutSizes{min.value, std::max(min.value, preferred.value), flexible.value};
}
}
