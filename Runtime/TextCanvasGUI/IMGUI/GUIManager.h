#pragma once

#include <cstdint>
#include <list>

#include "Runtime/CoreServices/Utilities/MemoryPoolNodeAllocator.h"
#include "Runtime/ObjectModel/BehaviourManager.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"

struct ObjectGUIState;

// Turns queued input events into GUI events and repaints each display: it keeps the behaviours
// whose OnGUI the engine runs, runs them once per event (a layout pass first for those that use
// automatic layout) and removes the events the GUI used from the queue. Main thread only.
class GUIManager
{
public:
    // One behaviour's run for an event: true when it used the event.
    using RunFunction = bool (*)(int32_t instanceID, int32_t layoutType, int32_t skinMode, int32_t displayIndex);
    // The behaviour's control IDs for keyboard navigation; null when it has none.
    using KeyboardStateFunction = ObjectGUIState* (*)(int32_t instanceID);

    struct Container
    {
        int32_t order;
        int32_t instanceID;
        RunFunction run;
        KeyboardStateFunction keyboardState;
    };

    GUIManager();
    ~GUIManager();
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    void AddGUIBehaviour(BehaviourListLinks& node);
    bool HasGUIBehaviours() const { return !m_Behaviours.IsEmptyList(); }

    // Every queued event, in queue order; the used ones leave the queue.
    void ProcessGUIEvents();
    // The display's last event as a repaint.
    void Repaint(int32_t displayIndex);
    void DoGUIEvent(InputEvent& event, bool realInput);

    float GetLastInputTime(int32_t displayIndex) const;
    const InputEvent& GetLastEvent(int32_t displayIndex) const;
    GUIDisplaySavedState& GetSavedState(int32_t displayIndex);
    size_t GetContainerCount() const { return m_Containers.size(); }

    // Tests and the bindings replace how a listed behaviour is run.
    void SetBehaviourFunctions(RunFunction run, KeyboardStateFunction keyboardState);

private:
    static MemoryPool* s_ContainerPool;
    using ContainerAllocator = MemoryPoolNodeAllocator<Container, &s_ContainerPool, kMemPoolAlloc>;

    void CollectBehaviours(int32_t displayIndex, std::vector<int32_t>& layoutBehaviours,
                           std::vector<int32_t>& plainBehaviours);
    bool RunPlainBehaviours(const std::vector<int32_t>& behaviours, InputEvent& event);
    void RunLayoutPass(GUIState& state, const std::vector<int32_t>& behaviours, InputEvent& event);
    bool RunContainers(GUIState& state, InputEvent& event, bool realInput);
    void MoveKeyboardFocus(GUIState& state, int32_t direction);

    BehaviourListLinks m_Behaviours;
    bool m_MouseUsedLastTime = false;
    std::list<Container, ContainerAllocator> m_Containers;
    float m_LastInputTime[GUIState::kDisplayCount] = {};
    InputEvent* m_LastEvents[GUIState::kDisplayCount] = {};
    GUIDisplaySavedState m_SavedStates[GUIState::kDisplayCount];
    RunFunction m_Run;
    KeyboardStateFunction m_KeyboardState;
};

// Made by the GUI module's start-up; null before and after.
GUIManager* GetGUIManagerPtr();
void SetGUIManager(GUIManager* manager);
