#pragma once

#include <cstdint>
#include <vector>

// What one behaviour's GUI code keeps between passes: the control IDs it handed out this event,
// in order, with whether each control takes keyboard focus. Keyboard navigation walks them.
struct ObjectGUIState
{
    struct ControlID
    {
        int32_t id;
        bool acceptsKeyboardFocus;
    };

    // Handing out starts again at the first ID of every pass.
    void BeginPass() { nextIndex = 0; }

    std::vector<ControlID> controlIDs;
    size_t nextIndex = 0;
};
