/*
 * Makes touches look like a mouse to the input manager and the GUI. Each emulation call counts the
 * pointer touches, then updates the button keys, the mouse position and the GUI events. The
 * position must come before the events, because these read position and delta back from the input
 * manager. The state kept between calls (touch count, last position, buttons down) is what turns
 * touch snapshots into presses, releases and movement.
 */
#include "Runtime/ShellInterface/MouseEmulation.h"

#include <algorithm>
#include <limits>

#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShellInterface/TouchInput.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/Screen/GUIEventManager.h"

namespace
{
// Key codes run on from this one: button i uses kKeyMouse0 + i.
constexpr int32_t kKeyMouse0 = 323;
constexpr int kEmulatedButtonCount = 3;
constexpr int kTypeIndirect = 1;

struct MouseEmulationState
{
    uint64_t previousPointerCount = 0;
    Vector2f lastMousePosition;
    // GUI events cover two buttons, while the key states cover three.
    bool buttonDown[2] = {false, false};
};

MouseEmulationState& State()
{
    static MouseEmulationState state;
    return state;
}

TouchPublicData SnapshotEntry(int index)
{
    // Zeroed first, so any field GetTouchAt leaves alone reads as 0.
    TouchPublicData data{};
    GetTouchAt(index, &data);
    return data;
}

// Each touch holds one more button. Going from three touches to one keeps button 0 down and
// releases 1 and 2; touches beyond the third add no key. A button above both the old and the new
// count is not written at all, so a key state set elsewhere survives.
void UpdateButtonKeys(InputManager& input, uint64_t pointerCount)
{
    MouseEmulationState& state = State();
    if (input.GetMouseEmulation())
    {
        for (int i = 0; i < kEmulatedButtonCount; ++i)
        {
            if (uint64_t(i) < pointerCount)
                input.SetKeyState(kKeyMouse0 + i, true);
            else if (uint64_t(i) < state.previousPointerCount)
                input.SetKeyState(kKeyMouse0 + i, false);
        }
    }
    state.previousPointerCount = pointerCount;
}

// Indirect touches (a pointer device) carry no screen position; the mean divides by the
// touches it sums, so they cannot drag it towards the origin.
void UpdateMousePosition(InputManager& input)
{
    Vector2f sum;
    int summed = 0;
    for (int i = 0; i < GetTouchCount(); ++i)
    {
        const TouchPublicData touch = SnapshotEntry(i);
        if (touch.type == kTypeIndirect)
            continue;
        sum.x += touch.position[0];
        sum.y += touch.position[1];
        ++summed;
    }
    // The last mean is kept when there is nothing to sum, so the next touch's delta runs from
    // there.
    if (summed == 0)
        return;
    // Touches at (100, 200) and (300, 400) give (200, 300); with a last mean of (190, 300) the
    // delta is (10, 0).
    const Vector2f mean(sum.x / float(summed), sum.y / float(summed));
    MouseEmulationState& state = State();
    input.SetMousePosition(mean);
    input.SetMouseDelta(Vector2f(mean.x - state.lastMousePosition.x, mean.y - state.lastMousePosition.y));
    input.SetScrollDelta(Vector2f());
    state.lastMousePosition = mean;
}

void QueueMoveOrDrag(int32_t displayIndex, const InputManager& input, const bool down[2])
{
    const Vector2f& delta = input.GetMouseDelta();
    const Vector2f& scroll = input.GetScrollDelta();
    // Compares squared lengths, which saves a square root: a combined movement of about 0.001 or
    // less queues nothing.
    if (delta.x * delta.x + delta.y * delta.y + scroll.x * scroll.x + scroll.y * scroll.y <= 1e-6f)
        return;
    // Still the buttons of the previous call, since SendMouseButtonEvents updates them after this.
    // A button pressed in this very call therefore gives a move, not a drag.
    const bool* wasDown = State().buttonDown;
    InputEvent event(displayIndex);
    FillMouseEvent(displayIndex, event);
    event.type = InputEvent::kMouseMove;
    event.button = 0;
    if (down[0] && wasDown[0])
        event.type = InputEvent::kMouseDrag;
    // Checked second, so with both buttons held the drag is reported for button 1.
    if (down[1] && wasDown[1])
    {
        event.type = InputEvent::kMouseDrag;
        event.button = 1;
    }
    GetGUIEventManager().QueueEvent(event);
}

// One touch holds button 0, a second one adds button 1. The move is queued ahead of the button
// changes, so the GUI sees the pointer arrive before it is pressed. Only a changed button sends an
// event.
void SendMouseButtonEvents(int32_t displayIndex, const InputManager& input, uint64_t pointerCount)
{
    const bool down[2] = {pointerCount > 0, pointerCount > 1};
    QueueMoveOrDrag(displayIndex, input, down);
    for (int button = 0; button < 2; ++button)
    {
        if (down[button] == State().buttonDown[button])
            continue;
        QueueMouseButtonEvent(displayIndex, button, down[button]);
        State().buttonDown[button] = down[button];
    }
}
}  // namespace

void EmulateMouseFromTouches(int32_t displayIndex)
{
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return;
    const uint64_t pointerCount = uint64_t(CountPointerTouches());
    UpdateButtonKeys(*input, pointerCount);
    UpdateMousePosition(*input);
    SendMouseButtonEvents(displayIndex, *input, pointerCount);
}

// Replaces the whole event, so callers set type and button afterwards.
void FillMouseEvent(int32_t displayIndex, InputEvent& event)
{
    event = InputEvent(displayIndex);
    const InputManager& input = GetInputManager();
    const Vector2f& position = input.GetMousePosition();
    // The y axis is flipped: at screen height 1000, a mouse y of 300 becomes 700.
    event.mousePosition = Vector2f(position.x, float(GetScreenManagerIPhone().GetHeight()) - position.y);
    event.delta = input.GetMouseDelta();
    event.pressure = 1.0f;
    // The highest tap count found, and at least 1: tap counts of 2 and 1 give 2, and no touches
    // give 1.
    int32_t clickCount = 1;
    const int pointerCount = CountPointerTouches();
    for (int i = 0; i < pointerCount; ++i)
        clickCount = std::max(clickCount, SnapshotEntry(i).tapCount);
    event.clickCount = clickCount;
}

void QueueMouseButtonEvent(int32_t displayIndex, int32_t button, bool down)
{
    InputEvent event(displayIndex);
    FillMouseEvent(displayIndex, event);
    event.button = button;
    event.type = down ? InputEvent::kMouseDown : InputEvent::kMouseUp;
    GetGUIEventManager().QueueEvent(event);
    if (down)
        return;
    // Each release is followed by a second mouse-up at the largest float coordinates, a position
    // beyond anything on screen.
    InputEvent farAway(displayIndex);
    farAway.type = InputEvent::kMouseUp;
    farAway.mousePosition = Vector2f(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    GetGUIEventManager().QueueEvent(farAway);
}
