/*
 * Records transforms with all their ancestors as dirty, answers whether one is recorded, and
 * forgets them together. The hash set gives quick lookups, while the managed list holds the same
 * transforms where the collector can see them.
 */
#include "Managed/UIGraphicsLayout/Layout/LayoutDirtyPaths.h"

#include <unordered_set>

#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::UI
{
namespace
{
using RootedTransforms = System::Collections::Generic::List<Transform*>;

// In static storage, which the collector scans.
RootedTransforms* s_RootedDirtyTransforms = nullptr;

void ForgetRootedDirtyTransforms() { s_RootedDirtyTransforms = nullptr; }

RootedTransforms* RootedDirtyTransforms()
{
    if (s_RootedDirtyTransforms == nullptr)
    {
        s_RootedDirtyTransforms = xelcor::New<RootedTransforms>();
        RegisterUIStaticReset(&ForgetRootedDirtyTransforms);
    }
    return s_RootedDirtyTransforms;
}

// Keyed by address, so an entry is only meaningful while its transform stays alive, which the
// rooted list ensures.
std::unordered_set<const Transform*>& DirtyTransforms()
{
    static std::unordered_set<const Transform*> dirty;
    return dirty;
}
}

// The whole path every time: a transform re-parented since it was added has new ancestors.
void LayoutDirtyPaths::Add(Transform* transform)
{
    for (Transform* step = transform; OrvexEngine::Object::op_Implicit(step); step = step->get_parent())
    {
        // The list grows only when the set accepts a new entry, so paths that share ancestors
        // don't add them twice.
        if (DirtyTransforms().insert(step).second)
            RootedDirtyTransforms()->Add(step);
    }
}

bool LayoutDirtyPaths::Contains(Transform* transform) { return DirtyTransforms().count(transform) != 0; }

void LayoutDirtyPaths::Clear()
{
    // Returns before RootedDirtyTransforms() can create a list just to empty it.
    if (DirtyTransforms().empty())
        return;
    DirtyTransforms().clear();
    RootedDirtyTransforms()->Clear();
}
}
