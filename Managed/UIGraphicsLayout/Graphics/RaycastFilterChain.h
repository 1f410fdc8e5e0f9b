#pragma once

#include <cstdint>

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Camera;
struct Component;
struct Transform;
}

namespace OrvexEngine::UI
{
// The components a graphic's raycast asks on the way up its parents: the canvases, which may end
// the walk at their level, and the raycast filters, in walk order, a null closing each level.
// Learnt once and kept while no component list, parent or behaviour script anywhere changes:
// reading every level's components for every hit was most of a pointer's raycast. The answers
// themselves (sorting overrides, group flags, the filters' tests) are asked afresh every time.
// Lives inside its graphic, whose memory the collector scans.
class RaycastFilterChain
{
public:
    // Whether every filter up the hierarchy lets the point through.
    bool Accepts(Transform* start, Vector2 screenPoint, Camera* eventCamera);

private:
    System::Collections::Generic::List<Component*>* Entries(Transform* start);
    void Learn(Transform* start);

    uint64_t m_ComponentListVersion;
    System::Collections::Generic::List<Component*>* m_Entries;
};
}
