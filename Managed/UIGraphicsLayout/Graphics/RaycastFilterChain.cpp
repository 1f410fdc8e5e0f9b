/*
 * Decides whether a screen point passes the raycast filters on a transform and its ancestors.
 * Accepts asks Entries for a flat list of the canvases and filters on that path, which Learn
 * rebuilds only when the engine's component list version has moved. A per-class table answers what
 * each component is, so type checks run once per class. Property values and the filters' verdicts
 * are not cached; they are read on each raycast.
 */
#include "Managed/UIGraphicsLayout/Graphics/RaycastFilterChain.h"

#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/CanvasGroup.h"
#include "Managed/EngineAPI/Components/ICanvasRaycastFilter.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIGraphicsLayout/Pools/ListPool.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

namespace OrvexEngine::UI
{
namespace
{
// What the walk asks of a component's class; each answer depends on the class alone.
struct RaycastWalkFacts
{
    const XelcorClass* klass;
    bool canvas;
    bool filter;
    bool canvasGroup;
};

template <typename T>
bool RaycastWalkClassIs(const XelcorClass* klass)
{
    return xelcor::ClassIsSubclassOf(klass, xelcor::ClassOf<T*>(), true);
}

// Main thread only, like the raycasts, and learnt again in each world. The type is looked up
// once: each look-up takes the runtime's type lock. The classes of a world are few.
System::Type* s_RaycastWalkComponentType = nullptr;
std::vector<RaycastWalkFacts> s_RaycastWalkClasses;

void ForgetRaycastWalkLessons()
{
    s_RaycastWalkComponentType = nullptr;
    // The table is keyed by class address, so its entries go together with the cached type.
    s_RaycastWalkClasses.clear();
}

System::Type* RaycastWalkComponentType()
{
    if (s_RaycastWalkComponentType == nullptr)
    {
        s_RaycastWalkComponentType = System::Type::Of<Component>();
        // Learn calls this before it looks up a component's class, so the reset is registered
        // before Learn adds to the table.
        RegisterUIStaticReset(&ForgetRaycastWalkLessons);
    }
    return s_RaycastWalkComponentType;
}

const RaycastWalkFacts& RaycastWalkFactsOf(const XelcorClass* klass)
{
    for (const RaycastWalkFacts& facts : s_RaycastWalkClasses)
        if (facts.klass == klass)
            return facts;
    s_RaycastWalkClasses.push_back(RaycastWalkFacts{klass, RaycastWalkClassIs<Canvas>(klass),
                                                    RaycastWalkClassIs<ICanvasRaycastFilter>(klass),
                                                    RaycastWalkClassIs<CanvasGroup>(klass)});
    // The reference points into the vector and a later push_back may move it, so callers finish
    // with it before they look up another component.
    return s_RaycastWalkClasses.back();
}

const RaycastWalkFacts& FactsOf(Component* component)
{
    return RaycastWalkFactsOf(reinterpret_cast<XelcorObject*>(component)->klass);
}
}

System::Collections::Generic::List<Component*>* RaycastFilterChain::Entries(Transform* start)
{
    if (m_Entries == nullptr)
        m_Entries = xelcor::New<System::Collections::Generic::List<Component*>>();
    const uint64_t version = Component::GetComponentListVersion();
    // Only the version is compared, not the start, so one chain must be used with the same start
    // transform each time.
    if (m_ComponentListVersion != version)
    {
        Learn(start);
        // Stored after Learn, so a walk that raises is learnt again on the next call.
        m_ComponentListVersion = version;
    }
    return m_Entries;
}

void RaycastFilterChain::Learn(Transform* start)
{
    m_Entries->Clear();
    auto* components = ListPool<Component*>::Get();
    for (Transform* t = start; t != nullptr; t = t->get_parent())
    {
        t->GetComponents(RaycastWalkComponentType(), reinterpret_cast<System::Object*>(components));
        for (int32_t i = 0; i < components->get_Count(); ++i)
        {
            Component* component = components->get_Item(i);
            // A null component must not reach the list, where null marks the end of a level.
            if (component == nullptr)
                continue;
            const RaycastWalkFacts& facts = FactsOf(component);
            if (facts.canvas || facts.filter)
                m_Entries->Add(component);
        }
        // Each level gets its marker even when it added nothing. A filter F on the start, a bare
        // parent and a canvas C above give F, null, null, C, null.
        m_Entries->Add(nullptr);
    }
    ListPool<Component*>::Release(components);
}

// A canvas that overrides sorting ends the walk after its own level; a group that ignores its
// parents' groups makes the walk skip the groups above it.
bool RaycastFilterChain::Accepts(Transform* start, Vector2 screenPoint, Camera* eventCamera)
{
    System::Collections::Generic::List<Component*>* entries = Entries(start);
    bool ignoreParentGroups = false;
    bool continueTraversal = true;
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        Component* component = entries->get_Item(i);
        if (component == nullptr)
        {
            // The stop is acted on only at a level's end, so filters listed after the overriding
            // canvas on the same object are still asked.
            if (!continueTraversal)
                break;
            continue;
        }
        const RaycastWalkFacts& facts = FactsOf(component);
        if (facts.canvas && reinterpret_cast<Canvas*>(component)->get_overrideSorting())
            continueTraversal = false;
        if (!facts.filter)
            continue;
        if (facts.canvasGroup)
        {
            if (ignoreParentGroups)
                continue;
            // The group that sets this is still asked below; only later groups are skipped, while
            // other filters above keep their say. The flag never returns to false within a walk,
            // since this line is reached only while it is false.
            ignoreParentGroups = reinterpret_cast<CanvasGroup*>(component)->get_ignoreParentGroups();
        }
        if (!xelcor::CallVirtual<&ICanvasRaycastFilter::IsRaycastLocationValid>(
                reinterpret_cast<ICanvasRaycastFilter*>(component), screenPoint, eventCamera))
            return false;
    }
    // No filter refused, which includes a path that has no filters at all.
    return true;
}
}
