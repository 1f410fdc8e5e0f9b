#pragma once

// What one rebuild asks again and again about the same rect transforms: their layout elements,
// layout controllers and layout ignorers. A rebuild of a tree of n rects would otherwise search
// every rect's components a dozen times (each size query of each layout group, each pass),
// which is what a layout frame spent most of its time on.
//
// While a LayoutPassScope is open, the first query of a rect searches its components once, for
// all three kinds, and later ones reuse the lists. Whether a behaviour is alive, active and enabled is still read at
// every use, since layout callbacks do toggle components; a component added to a rect by a
// layout callback takes part from the next rebuild on. Outside a scope nothing is cached.
//
// Main thread only, like the layout itself. The cached components stay reachable through a
// managed list while the scope is open.

#include <cstdint>
#include <vector>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
struct Behaviour;
struct Component;
struct RectTransform;
}

namespace OrvexEngine::UI
{
struct ILayoutElement;

// The implementations a layout element's class gives the size getters, resolved once per class
// and rebuild: a call through them is the call the virtual dispatch would make, without its
// search of the class's interface table on every size query.
struct ResolvedLayoutGetters
{
    const XelcorClass* klass;
    int32_t (*layoutPriority)(void*);
    // minWidth, preferredWidth, flexibleWidth, minHeight, preferredHeight, flexibleHeight
    float (*sizes[6])(void*);
};

// One component of a rect (of a living rect: callers check it first), with what its class
// tells once and for all.
struct CachedLayoutComponent
{
    Component* component;
    Behaviour* behaviour;                  // null for a component that is no behaviour
    bool selfController;                   // a layout controller that sizes its own rect
    const ResolvedLayoutGetters* getters;  // set in the layout element lists only

    // Alive and, for a behaviour, active and enabled: what the uncached queries keep.
    bool IsEnabled() const;
};

// The indices [first, first + count) of a rect's components in the cache; read them with At,
// which stays valid while further rects are added.
struct CachedLayoutRange
{
    uint32_t first;
    uint32_t count;
};

class LayoutPassCache
{
public:
    static bool Active();
    static CachedLayoutRange LayoutElementsOf(RectTransform* rect);
    static CachedLayoutRange LayoutControllersOf(RectTransform* rect);
    static CachedLayoutRange LayoutIgnorersOf(RectTransform* rect);
    static const CachedLayoutComponent& At(uint32_t index);

private:
    friend class LayoutPassScope;
    static void Begin();
    static void End();
};

// Opens the cache for the time of one rebuild; a nested rebuild (a layout callback forcing one)
// shares the outer one's cache, which is forgotten when the outermost scope closes.
class LayoutPassScope
{
public:
    LayoutPassScope() { LayoutPassCache::Begin(); }
    ~LayoutPassScope() { LayoutPassCache::End(); }
    LayoutPassScope(const LayoutPassScope&) = delete;
    LayoutPassScope& operator=(const LayoutPassScope&) = delete;
};
}
