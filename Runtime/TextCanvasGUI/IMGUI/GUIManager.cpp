/*
 * Runs the behaviours' GUI code for input events and repaints. ProcessGUIEvents and Repaint both
 * go through DoGUIEvent, which copies the event into the display's GUIState, swaps the saved state
 * in, runs the plain behaviours, lets a layout pass fill m_Containers, runs those containers and
 * swaps the state out again. Scripts mark an event as used in the state's record, so the passes
 * look there and not at the caller's event. Loading and storing the saved state, like pushing and
 * popping the display, must stay paired on every way out.
 */
#include "Runtime/TextCanvasGUI/IMGUI/GUIManager.h"

#include <vector>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/TextCanvasGUI/IMGUI/IMGUIScriptingClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/Screen/GUIEventManager.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/SceneGraph/TimeManager.h"

MemoryPool* GUIManager::s_ContainerPool = nullptr;

namespace
{
// A block has to hold a whole list node: with 8-byte pointers, a 24-byte Container plus two links
// is typically 40 bytes. Check this when Container grows.
constexpr int kContainerBlockSize = 48;
constexpr int kContainerChunkBytes = 32 * 1024;
constexpr int32_t kLayoutTypeNone = 0;
constexpr int32_t kLayoutTypeLayout = 1;
constexpr int32_t kGameSkin = 0;
constexpr uint16_t kTabCharacter = 9;
constexpr uint16_t kBackTabCharacter = 25;
constexpr int32_t kShiftModifier = 1;
constexpr float kLockedMouseCoordinate = -10000.0f;

GUIManager* gManager = nullptr;

MonoBehaviour* ResolveBehaviour(int32_t instanceID)
{
    // The cast gives null both for an ID without an object and for an object of another type, and
    // the callers treat either as nothing to run.
    return dynamic_cast<MonoBehaviour*>(Object::IDToPointer(instanceID));
}

bool RunBehaviour(int32_t instanceID, int32_t layoutType, int32_t skinMode, int32_t displayIndex)
{
    MonoBehaviour* behaviour = ResolveBehaviour(instanceID);
    return behaviour != nullptr && behaviour->DoGUI(layoutType, skinMode, displayIndex);
}

ObjectGUIState* BehaviourKeyboardState(int32_t instanceID)
{
    MonoBehaviour* behaviour = ResolveBehaviour(instanceID);
    return behaviour != nullptr ? behaviour->GetObjectGUIState() : nullptr;
}

float RealtimeSinceStartup()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? float(time->GetRealtimeSinceStartup()) : 0.0f;
}

int32_t TabDirection(const InputEvent& event)
{
    if (event.type != InputEvent::kKeyDown)
        return 0;
    if (event.character != kTabCharacter && event.character != kBackTabCharacter)
        return 0;
    // The sign comes from the shift bit alone. Either tab character only tells that the key was
    // Tab.
    return (event.modifiers & kShiftModifier) != 0 ? -1 : 1;
}

void SendMouseMoved()
{
    ScriptingMethodHandle method = GetCoreScriptingClasses().sendMouseEventsSetMouseMoved;
    if (method.IsEmpty())
        return;
    ScriptingInvocation invocation(method);
    invocation.Invoke();
}
}  // namespace

GUIManager::GUIManager() : m_Run(&RunBehaviour), m_KeyboardState(&BehaviourKeyboardState)
{
    // The list is circular with this member as its head, so it must be set up before
    // HasGUIBehaviours or a walk reads it.
    m_Behaviours.MakeEmptyList();
    if (s_ContainerPool == nullptr)
        s_ContainerPool = NewLabeled<MemoryPool>(kMemPoolAlloc, true, "mempoolalloc", kContainerBlockSize,
                                                 kContainerChunkBytes, kMemPoolAlloc);
    // Each display gets a record up front, so Repaint and GetLastEvent can dereference it before
    // any input has arrived.
    for (int32_t display = 0; display < GUIState::kDisplayCount; ++display)
        m_LastEvents[display] = NewLabeled<InputEvent>(kMemManager, display);
}

GUIManager::~GUIManager()
{
    // The nodes are embedded in the behaviours, so they are unlinked and not deleted; otherwise
    // they would keep pointing at a dead list head.
    while (!m_Behaviours.IsEmptyList())
        m_Behaviours.next->RemoveFromList();
    // The list's nodes come from the pool, and the list member itself is destroyed only after this
    // body, so it must be emptied before the pool goes.
    m_Containers.clear();
    for (InputEvent*& event : m_LastEvents)
        DeleteLabeled(event, kMemManager);
    DeleteLabeled(s_ContainerPool, kMemPoolAlloc);
    s_ContainerPool = nullptr;
}

void GUIManager::SetBehaviourFunctions(RunFunction run, KeyboardStateFunction keyboardState)
{
    m_Run = run != nullptr ? run : &RunBehaviour;
    m_KeyboardState = keyboardState != nullptr ? keyboardState : &BehaviourKeyboardState;
}

void GUIManager::AddGUIBehaviour(BehaviourListLinks& node)
{
    if (node.next == &node)
        return;
    // Unlinking first keeps a node from being listed twice. Inserting before the head puts it at
    // the tail, so behaviours run in the order they were added.
    node.RemoveFromList();
    node.InsertBefore(m_Behaviours);
}

float GUIManager::GetLastInputTime(int32_t displayIndex) const
{
    return m_LastInputTime[ClampGUIDisplayIndex(displayIndex)];
}

const InputEvent& GUIManager::GetLastEvent(int32_t displayIndex) const
{
    return *m_LastEvents[ClampGUIDisplayIndex(displayIndex)];
}

GUIDisplaySavedState& GUIManager::GetSavedState(int32_t displayIndex)
{
    return m_SavedStates[ClampGUIDisplayIndex(displayIndex)];
}

void GUIManager::ProcessGUIEvents()
{
    GUIEventManager& queue = GetGUIEventManager();
    for (int32_t display = 0; display < GUIState::kDisplayCount; ++display)
    {
        // Taken before dispatch, because used events leave the queue below and a later repaint
        // still needs their data. A display without a queued event keeps its older record.
        if (InputEvent* last = queue.FindLastEventForDisplay(display))
            *m_LastEvents[display] = *last;
    }
    std::vector<int32_t> used;
    for (int32_t index = 0; index < queue.GetEventCount(); ++index)
    {
        InputEvent event = queue.GetEvent(index);
        // Mouse moves run no GUI pass and are left in the queue.
        if (event.type == InputEvent::kMouseMove)
            continue;
        // The type is tested before dispatch, since DoGUIEvent may change it to kUsed.
        if (event.type == InputEvent::kMouseDown || event.type == InputEvent::kMouseUp ||
            event.type == InputEvent::kKeyDown)
            m_LastInputTime[ClampGUIDisplayIndex(event.displayIndex)] = RealtimeSinceStartup();
        DoGUIEvent(event, true);
        if (event.type == InputEvent::kUsed)
            used.push_back(index);
    }
    // Removal goes from the highest index down so that the remaining indices stay valid. With 1
    // and 3 used, removing 1 first would shift the other event to 2.
    for (auto index = used.rbegin(); index != used.rend(); ++index)
        queue.RemoveEvent(*index);
}

void GUIManager::Repaint(int32_t displayIndex)
{
    // A copy is turned into the repaint, so the stored event keeps its real type while the other
    // fields, such as the mouse position, carry over.
    InputEvent event = *m_LastEvents[ClampGUIDisplayIndex(displayIndex)];
    event.type = InputEvent::kRepaint;
    event.displayIndex = ClampGUIDisplayIndex(displayIndex);
    DoGUIEvent(event, false);
}

void GUIManager::CollectBehaviours(int32_t displayIndex, std::vector<int32_t>& layoutBehaviours,
                                   std::vector<int32_t>& plainBehaviours)
{
    // Instance IDs are gathered before any script runs, because a script may add or remove
    // behaviours and would disturb a walk over the live list. The mask holds one bit per display:
    // display 2 tests the value 4.
    for (BehaviourListLinks* node = m_Behaviours.next; node != &m_Behaviours; node = node->next)
    {
        MonoBehaviour* behaviour = MonoBehaviour::FromGUINode(*node);
        if ((behaviour->GetGUITargetDisplays() & (1 << displayIndex)) == 0)
            continue;
        (behaviour->GetUseGUILayout() ? layoutBehaviours : plainBehaviours).push_back(behaviour->GetInstanceID());
    }
}

bool GUIManager::RunPlainBehaviours(const std::vector<int32_t>& behaviours, InputEvent& event)
{
    GUIState& state = GetGUIState(event.displayIndex);
    for (int32_t instanceID : behaviours)
    {
        m_Run(instanceID, kLayoutTypeNone, kGameSkin, event.displayIndex);
        // The run's return value is not consulted; the record's type decides. Once it is kUsed,
        // the remaining plain behaviours do not run for this event.
        if (state.GetEvent().type == InputEvent::kUsed)
            return true;
    }
    return false;
}

void GUIManager::RunLayoutPass(GUIState& state, const std::vector<int32_t>& behaviours, InputEvent& event)
{
    m_Containers.clear();
    // The real type is put aside while scripts see a layout event and is restored at the end, so
    // whatever they do to the type during layout does not reach the input or repaint pass.
    const int32_t typeBefore = state.GetEvent().type;
    state.GetEvent().type = InputEvent::kLayout;
    for (int32_t instanceID : behaviours)
    {
        m_Run(instanceID, kLayoutTypeLayout, kGameSkin, event.displayIndex);
        // The order must be read right after the run: it lives in the display's shared state, and
        // the next behaviour's BeginOnGUI resets it to 1.
        m_Containers.push_back({state.containerOrder, instanceID, m_Run, m_KeyboardState});
    }
    state.clipState.BeginOnGUI(state.GetEvent());
    state.clipState.EndOnGUI(state.GetEvent());
    // List sorting is stable, so equal orders keep the order in which the behaviours were added.
    // A, B and C with orders 5, 1 and 1 become B, C, A.
    m_Containers.sort([](const Container& a, const Container& b) { return a.order < b.order; });
    state.GetEvent().type = typeBefore;
}

bool GUIManager::RunContainers(GUIState& state, InputEvent& event, bool realInput)
{
    auto runOne = [&](const Container& container) {
        container.run(container.instanceID, kLayoutTypeLayout, kGameSkin, event.displayIndex);
        return state.GetEvent().type == InputEvent::kUsed;
    };
    // Input goes to the lowest order first and stops at the container that uses it. A repaint runs
    // backwards through all of them, so the lowest order draws last and ends up on top: B, C, A
    // for input means A, C, B for painting.
    if (realInput)
    {
        for (const Container& container : m_Containers)
            if (runOne(container))
                return true;
        return false;
    }
    for (auto container = m_Containers.rbegin(); container != m_Containers.rend(); ++container)
        runOne(*container);
    state.clipState.BeginOnGUI(state.GetEvent());
    state.clipState.EndOnGUI(state.GetEvent());
    return false;
}

void GUIManager::MoveKeyboardFocus(GUIState& state, int32_t direction)
{
    // Focus moves through the controls in container order, then in the order of each behaviour's
    // controlIDs.
    std::vector<int32_t> focusable;
    for (const Container& container : m_Containers)
    {
        if (ObjectGUIState* ids = container.keyboardState(container.instanceID))
            for (const ObjectGUIState::ControlID& control : ids->controlIDs)
                if (control.acceptsKeyboardFocus)
                    focusable.push_back(control.id);
    }
    if (focusable.empty())
    {
        state.keyboardControl = 0;
        return;
    }
    const int32_t count = int32_t(focusable.size());
    int32_t current = -1;
    for (int32_t index = 0; index < count; ++index)
        if (focusable[size_t(index)] == state.keyboardControl)
            current = index;
    int32_t next;
    if (current < 0)
        next = direction > 0 ? 0 : count - 1;
    else
        next = ((current + direction) % count + count) % count;
    state.keyboardControl = focusable[size_t(next)];
}

void GUIManager::DoGUIEvent(InputEvent& event, bool realInput)
{
    // The clamped index is written back because the helpers below read it from the event.
    event.displayIndex = ClampGUIDisplayIndex(event.displayIndex);
    const int32_t display = event.displayIndex;
    GUIState& state = GetGUIState(display);
    ScriptingMethodHandle makeCurrent = GetIMGUIScriptingClasses().eventMakeMasterEventCurrent;
    // This call precedes SetEvent so that, should it change which record the state points at, the
    // copy lands in the new one.
    if (!makeCurrent.IsEmpty())
    {
        ScriptingInvocation invocation(makeCurrent);
        invocation.arguments.AddInt(display);
        invocation.Invoke();
    }
    state.SetEvent(event);
    PushGUIDisplay(display);
    GUIDisplaySavedState& saved = m_SavedStates[display];
    state.LoadSavedState(saved);
    state.pixelsPerPoint = 1.0f;
    if (!HasGUIBehaviours())
    {
        state.StoreSavedState(saved);
        m_MouseUsedLastTime = false;
        PopGUIDisplay();
        return;
    }
    InputEvent& current = state.GetEvent();
    const ScreenManager* screen = GetScreenManager();
    // A locked cursor is moved far outside the GUI so that it hovers over nothing. Only the
    // state's copy changes, not the caller's event.
    if (screen != nullptr && screen->GetCursorLockState() == 1)
        current.mousePosition = Vector2f(kLockedMouseCoordinate, kLockedMouseCoordinate);
    // Read before any script runs, since a used event no longer has the key-down type.
    const int32_t tabDirection = TabDirection(current);

    std::vector<int32_t> layoutBehaviours;
    std::vector<int32_t> plainBehaviours;
    CollectBehaviours(display, layoutBehaviours, plainBehaviours);
    bool used = RunPlainBehaviours(plainBehaviours, event);
    // Layout runs even when a plain behaviour has used the event; only the containers' input pass
    // is then skipped.
    if (!layoutBehaviours.empty())
        RunLayoutPass(state, layoutBehaviours, event);
    if (realInput)
    {
        state.mouseUsed = m_MouseUsedLastTime ? 1 : 0;
        if (!used)
            used = RunContainers(state, event, true);
        // A click that nothing used takes the keyboard focus away.
        if (current.type == InputEvent::kMouseDown && !used)
            state.keyboardControl = 0;
        // Here event still has its incoming type, as it is written back only at the end, while
        // current may already be kUsed. Testing both tells that a mouse press or release was
        // consumed.
        if ((current.type == InputEvent::kUsed || used) &&
            (event.type == InputEvent::kMouseDown || event.type == InputEvent::kMouseUp))
            state.mouseUsed = 1;
    }
    else
    {
        state.mouseUsed = 0;
        m_MouseUsedLastTime = false;
        RunContainers(state, event, false);
    }
    // A control that used the Tab itself keeps the focus.
    if (tabDirection != 0 && !used && !m_Containers.empty())
        MoveKeyboardFocus(state, tabDirection);
    state.StoreSavedState(saved);
    m_MouseUsedLastTime = state.mouseUsed != 0;
    if (m_MouseUsedLastTime)
        SendMouseMoved();
    // This is how ProcessGUIEvents learns that the event was used and must leave the queue.
    event.type = state.GetEvent().type;
    PopGUIDisplay();
}

GUIManager* GetGUIManagerPtr()
{
    return gManager;
}

void SetGUIManager(GUIManager* manager)
{
    // Only the pointer is stored; a manager set earlier is not deleted here.
    gManager = manager;
}
