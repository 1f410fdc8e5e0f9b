#pragma once

// The rect transforms whose layout may differ from the last rebuild, with all their ancestors:
// what a queued rebuild has to lay out again. A rebuild of a layout root descends only into
// children found here, so a change deep in a large tree costs the path to it, not the tree.
//
// Filled by the layout's own change notices: a rect marked for rebuild, and a rect whose
// dimensions changed (a group, a fitter or a graphic sees it), before or during a rebuild. Cleared
// once the frame's layout phase has run every queued rebuild. A forced rebuild ignores it and lays
// out the whole tree.
//
// Main thread only, like the layout itself. The transforms stay reachable through a managed list
// until cleared, so that no address is reused while it is a key.

namespace OrvexEngine
{
struct Transform;
}

namespace OrvexEngine::UI
{
class LayoutDirtyPaths
{
public:
    // Adds the transform and every ancestor; a null or destroyed one adds nothing.
    static void Add(Transform* transform);
    static bool Contains(Transform* transform);
    static void Clear();
};
}
