/*
 * Keeps input events in a queue that is filled at the back and read from the front, through one
 * shared instance. Readers can also drop an event by position or change one in place.
 */
#include "Runtime/SceneGraph/Screen/GUIEventManager.h"

#include "Runtime/CoreServices/Startup/RuntimeStatic.h"

namespace
{
constexpr int32_t kDroppedEventTypeIgnore = 11;
constexpr int32_t kDroppedEventTypeUsed = 16;

RuntimeStatic<GUIEventManager> gGUIEventManager(kMemInput, 16, "GUIEventManager", nullptr,
                                                kRuntimeStaticCreateAtStartup, 0);
}  // namespace

void GUIEventManager::QueueEvent(const InputEvent& event)
{
    if (event.type == kDroppedEventTypeIgnore || event.type == kDroppedEventTypeUsed)
        return;
    m_Events.push_back(event);
}

bool GUIEventManager::GetNextEvent(InputEvent& event)
{
    if (m_Events.empty())
        return false;
    event = m_Events.front();
    m_Events.pop_front();
    return true;
}

void GUIEventManager::RemoveEvent(int32_t index)
{
    // With three events queued, index 2 removes the newest, while 3 and -1 do nothing. Events
    // behind the removed one move down by one index.
    if (index < 0 || size_t(index) >= m_Events.size())
        return;
    m_Events.erase(m_Events.begin() + index);
}

InputEvent* GUIEventManager::FindLastEventForDisplay(int32_t displayIndex)
{
    // The pointer leads into the queue itself, so changes through it reach later readers. It must
    // not be used after that event is removed.
    for (auto it = m_Events.rbegin(); it != m_Events.rend(); ++it)
        if (it->displayIndex == displayIndex)
            return &*it;
    return nullptr;
}

GUIEventManager& GetGUIEventManager()
{
    // Start-up creates it; a caller before start-up still gets a queue.
    gGUIEventManager.EnsureCreated();
    return *gGUIEventManager.Get();
}
