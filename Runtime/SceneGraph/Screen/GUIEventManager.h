#pragma once

#include <cstdint>
#include <deque>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"

// First in, first out: the mouse events the platform layer derives from touches, held for the
// immediate-mode GUI and the managed event API until the player loop clears the queue at the
// end of the frame. Main thread only.
class GUIEventManager
{
public:
    // Ignored and "used" events (types 11 and 16) never enter the queue.
    void QueueEvent(const InputEvent& event);
    // False when empty; otherwise the oldest event is copied out and removed.
    bool GetNextEvent(InputEvent& event);

    int32_t GetEventCount() const { return int32_t(m_Events.size()); }
    // 0 is the oldest.
    InputEvent& GetEvent(int32_t index) { return m_Events[size_t(index)]; }
    void RemoveEvent(int32_t index);
    // The newest queued event of the display, or null.
    InputEvent* FindLastEventForDisplay(int32_t displayIndex);
    void Clear() { m_Events.clear(); }

private:
    std::deque<InputEvent, FixedLabelStlAllocator<InputEvent, kMemInput>> m_Events;
};

GUIEventManager& GetGUIEventManager();
