#pragma once

// Quillomar.TargetingModifier: the common base of the modifiers that narrow a tracker's or a
// fire controller's targets on the same object. It has no behaviour of its own; RemoveFailing
// is the list filter they share.

#include "Game/Kit/Targeting/TargetList.h"
#include "Managed/EngineAPI/Component.h"

namespace Quillomar
{
struct TargetingModifier : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    // Removes from `list` every target `keeps` refuses. It walks a copy by index, each target
    // passing through `current` (the modifier's scratch field), so removals never skip one.
    template <typename Keeps>
    static void RemoveFailing(TargetList* list, Target& current, Keeps&& keeps)
    {
        TargetList* copy = TargetList::CopyOf(list);
        for (int32_t i = 0; i < copy->get_Count(); ++i)
        {
            current = copy->get_Item(i);
            if (!keeps(current))
                list->Remove(current);
        }
    }
};
}
