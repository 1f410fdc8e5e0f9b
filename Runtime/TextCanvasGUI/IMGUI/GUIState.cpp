/*
 * Holds the GUI state of each display, the record they share and a stack of the displays whose
 * events are running. GUIManager copies an event in with SetEvent, pushes the display, loads the
 * saved state, runs the behaviours, then stores the state and pops. GetCurrentGUIState follows the
 * top of that stack, so code reached from a script needs no display index.
 */
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/ObjectGUIState.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"

namespace
{
constexpr int32_t kContextClickEvent = 16;

GUIState* gStates[GUIState::kDisplayCount] = {};
GUISharedState* gShared = nullptr;
// Holds 32 nested displays; a top of -1 means that none is running.
int32_t gDisplayStack[GUIState::kDisplayCount * 4];
int32_t gDisplayStackTop = -1;
}  // namespace

int32_t ClampGUIDisplayIndex(int32_t displayIndex)
{
    return displayIndex >= 0 && displayIndex < GUIState::kDisplayCount ? displayIndex : 0;
}

GUIState::GUIState(int32_t displayIndex) : displayIndex(displayIndex)
{
    // GetEvent dereferences without a check, so a record must exist from construction on.
    m_Event = NewLabeled<InputEvent>(kMemManager, displayIndex);
    m_OwnsEvent = true;
}

GUIState::~GUIState()
{
    FreeOwnedEvent();
}

void GUIState::FreeOwnedEvent()
{
    // A borrowed record belongs to someone else and is only forgotten, not deleted.
    if (m_OwnsEvent)
        DeleteLabeled(m_Event, kMemManager);
    m_Event = nullptr;
    m_OwnsEvent = false;
}

void GUIState::SetEvent(const InputEvent& event)
{
    // A borrowed record (the scripts' master event) receives the copy, so that scripts see the
    // event being dispatched through it.
    if (m_Event != nullptr)
    {
        *m_Event = event;
        return;
    }
    m_Event = NewLabeled<InputEvent>(kMemManager, event);
    m_OwnsEvent = true;
}

void GUIState::SetBorrowedEvent(InputEvent* event)
{
    // Null leaves the present record in place, which keeps GetEvent valid.
    if (event == nullptr)
        return;
    FreeOwnedEvent();
    m_Event = event;
}

void GUIState::BeginOnGUI(ObjectGUIState& state)
{
    objectState = &state;
    // Each pass starts from these defaults, so one behaviour's colours, disabled state or
    // container order do not leak into the next.
    color = backgroundColor = contentColor = ColorRGBA(1, 1, 1, 1);
    enabled = 1;
    changed = 0;
    containerOrder = 1;
    state.BeginPass();
    ++depth;
}

void GUIState::EndOnGUI()
{
    // The container order is deliberately left alone, as GUIManager reads it after the run.
    objectState = nullptr;
    --depth;
}

void GUIState::LoadSavedState(GUIDisplaySavedState& saved)
{
    keyboardControl = saved.keyboardControl;
    keyboardFocusAllowed = saved.keyboardFocusAllowed;
    // Swapping avoids copying, but it means that saved holds the state's former lists until
    // StoreSavedState swaps them back. Loads and stores must alternate: a second load in a row
    // would bring the old lists back.
    windows.swap(saved.windows);
    namedControls.swap(saved.namedControls);
}

void GUIState::StoreSavedState(GUIDisplaySavedState& saved)
{
    saved.keyboardControl = keyboardControl;
    saved.keyboardFocusAllowed = keyboardFocusAllowed;
    saved.windows.swap(windows);
    saved.namedControls.swap(namedControls);
}

GUISharedState& GetGUISharedState()
{
    if (gShared == nullptr)
        gShared = NewLabeled<GUISharedState>(kMemManager);
    return *gShared;
}

GUIState& GetGUIState(int32_t displayIndex)
{
    const int32_t display = ClampGUIDisplayIndex(displayIndex);
    if (gStates[display] == nullptr)
    {
        gStates[display] = NewLabeled<GUIState>(kMemManager, display);
        // Each state points to the one shared record, so hotControl is common to all displays.
        gStates[display]->shared = &GetGUISharedState();
    }
    return *gStates[display];
}

void DestroyGUIStates()
{
    // References obtained earlier die here. A later GetGUIState call builds fresh states with
    // default values.
    for (GUIState*& state : gStates)
    {
        DeleteLabeled(state, kMemManager);
        state = nullptr;
    }
    DeleteLabeled(gShared, kMemManager);
    gShared = nullptr;
    gDisplayStackTop = -1;
}

void PushGUIDisplay(int32_t displayIndex)
{
    // Nesting deeper than the stack holds keeps the innermost display on top.
    if (gDisplayStackTop + 1 < int32_t(sizeof(gDisplayStack) / sizeof(gDisplayStack[0])))
        ++gDisplayStackTop;
    gDisplayStack[gDisplayStackTop] = ClampGUIDisplayIndex(displayIndex);
}

void PopGUIDisplay()
{
    if (gDisplayStackTop >= 0)
        --gDisplayStackTop;
}

GUIState& GetCurrentGUIState()
{
    return GetGUIState(gDisplayStackTop >= 0 ? gDisplayStack[gDisplayStackTop] : 0);
}

int32_t GetEventTypeSeenByGUI(GUIState& state, const InputEvent& event)
{
    const int32_t type = event.type;
    if (state.enabled != 0)
    {
        const bool pointer = type == InputEvent::kMouseDown || type == InputEvent::kMouseUp ||
                             type == InputEvent::kDragUpdated || type == InputEvent::kDragPerform ||
                             type == kContextClickEvent;
        // Only the returned type changes; the event stays as it is, so a control in another clip
        // can still receive it. Key events pass wherever the mouse is.
        return pointer && !state.clipState.IsMouseInside() ? int32_t(InputEvent::kIgnore) : type;
    }
    // A disabled GUI must still be measured and drawn, so these types get through while a key
    // press, for example, becomes kIgnore.
    if (type == InputEvent::kRepaint || type == InputEvent::kLayout || type == InputEvent::kUsed)
        return type;
    return InputEvent::kIgnore;
}
