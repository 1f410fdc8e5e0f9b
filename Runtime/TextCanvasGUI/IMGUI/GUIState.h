#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIClipState.h"

struct InputEvent;
struct ObjectGUIState;

// A GUI window as the state carries it. Nothing creates one in this system, so the lists stay
// empty; the window calls still look them up.
struct GUIWindowRecord
{
    int32_t id;
    Rectf rect;
    bool moved;
};
using GUIWindowList = std::vector<GUIWindowRecord>;
using GUINamedControlMap = std::map<std::string, int32_t>;

// One record for all displays.
struct GUISharedState
{
    int32_t reserved = 1;
    int32_t hotControl = 0;
    // Only window passes would change it, and there are none.
    bool mouseHoverAllowed = true;
};

// What a display keeps between events: the state's per-event data lives here.
struct GUIDisplaySavedState
{
    int32_t keyboardControl = 0;
    int32_t keyboardFocusAllowed = 1;
    GUIWindowList windows;
    GUINamedControlMap namedControls;
};

// The immediate-mode GUI of one display while its events run: colours and flags every pass
// starts from, the keyboard control, the clip stack and the current event.
class GUIState
{
public:
    static constexpr int kDisplayCount = 8;

    explicit GUIState(int32_t displayIndex);
    ~GUIState();
    GUIState(const GUIState&) = delete;
    GUIState& operator=(const GUIState&) = delete;

    // One behaviour's pass.
    void BeginOnGUI(ObjectGUIState& objectState);
    void EndOnGUI();

    // Copies the event into the state's record: the borrowed one when there is one, else its own.
    void SetEvent(const InputEvent& event);
    // The state reads the caller's event until the next change; an owned one is freed first.
    void SetBorrowedEvent(InputEvent* event);
    InputEvent& GetEvent() { return *m_Event; }

    void LoadSavedState(GUIDisplaySavedState& saved);
    void StoreSavedState(GUIDisplaySavedState& saved);

    int32_t keyboardControl = 0;
    GUIWindowList windows;
    GUINamedControlMap namedControls;
    ColorRGBA color = ColorRGBA(1, 1, 1, 1);
    ColorRGBA backgroundColor = ColorRGBA(1, 1, 1, 1);
    ColorRGBA contentColor = ColorRGBA(1, 1, 1, 1);
    int32_t enabled = 1;
    int32_t changed = 0;
    int32_t containerOrder = 1;
    int32_t keyboardFocusAllowed = 1;
    std::u16string mouseTooltip;
    std::u16string keyboardTooltip;
    ObjectGUIState* objectState = nullptr;
    GUIClipState clipState;
    int32_t mouseUsed = 0;
    GUISharedState* shared = nullptr;
    int32_t displayIndex;
    int32_t depth = 0;
    float pixelsPerPoint = 1.0f;

private:
    void FreeOwnedEvent();

    InputEvent* m_Event = nullptr;
    bool m_OwnsEvent = false;
};

// Display indices outside 0..7 count as display 0.
int32_t ClampGUIDisplayIndex(int32_t displayIndex);

// The states of the eight displays and the shared record, made on first use and freed by
// DestroyGUIStates (the GUI module's shutdown).
GUIState& GetGUIState(int32_t displayIndex);
GUISharedState& GetGUISharedState();
void DestroyGUIStates();

// The display whose event runs; display 0 when none does.
void PushGUIDisplay(int32_t displayIndex);
void PopGUIDisplay();
GUIState& GetCurrentGUIState();

// "Ignore" where the GUI must not see the event: pointer events outside the current clip, and
// everything but repaint, layout and used events while the GUI is disabled.
int32_t GetEventTypeSeenByGUI(GUIState& state, const InputEvent& event);
