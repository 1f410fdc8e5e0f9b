/*
 * Turns the attached controllers into engine axes and key states on each update. An update clears
 * the merged buttons, polls the controllers in list order and then writes the merged keys, and
 * these three steps must keep that order. Pause presses arrive through a handler instead and wait
 * as toggles until the controller's next poll consumes them. Everything shares one state that the
 * first update sets up, and the controller at list index 0 is joystick 1.
 */
#include "Classes/Sensors/GameControllerInput.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "Platform/GameController/GameController.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/ShellInterface/AppInputKeys.h"

namespace
{
// One button merged over all controllers: its key code is looked up once at set-up, its pressed
// flag is rebuilt by every update.
struct AggregatedButton
{
    int32_t keyCode = 0;
    bool pressed = false;
};

struct ControllerInputState
{
    bool initialised = false;
    bool frameworkLoaded = false;
    AggregatedButton buttons[kJoystickButtonCount];
    uint8_t pauseToggles[4] = {};
};

ControllerInputState& Controllers()
{
    static ControllerInputState state;
    return state;
}

// A format with a single %d ignores second, since printf evaluates surplus arguments and drops
// them.
int32_t KeyCodeOf(const char* format, int first, int second = 0)
{
    char name[64];
    std::snprintf(name, sizeof(name), format, first, second);
    return AppKeyCodeFromName(name);
}

void InitGameControllers()
{
    ControllerInputState& state = Controllers();
    state.frameworkLoaded = HostGameControllerFrameworkAvailable();
    for (int i = 0; i < kJoystickButtonCount; ++i)
        state.buttons[i] = AggregatedButton{KeyCodeOf("joystick button %d", i), false};
    state.initialised = true;
}

int IndexOfController(const HostGameController* controller)
{
    const std::vector<HostGameController*>& list = HostGameControllers();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == controller)
            return int(i);
    return -1;
}

// The list position is looked up when the press arrives. A controller that is not listed gives -1
// and its press is dropped, as is that of a fifth or later one, because there are only four
// toggles.
void ShellOnControllerPaused(HostGameController* controller)
{
    const int index = IndexOfController(controller);
    if (index >= 0 && index < 4)
        Controllers().pauseToggles[index] ^= 1;
}

// The key follows pressed while the axis of the same number follows value and is only ever 0 or 1:
// a trigger at 0.3 sets its axis to 1.
void ShellReportControllerButton(int joystick, int button, const ControllerButton& element)
{
    ReportAggregatedJoystickButton(joystick, button, element.pressed);
    AppSetJoystickAxis(joystick, button, element.value != 0 ? 1.0f : 0.0f);
}

void ReportCommonButtons(int joystick, const StandardGamepad& pad)
{
    ShellReportControllerButton(joystick, 4, pad.up);
    ShellReportControllerButton(joystick, 5, pad.right);
    ShellReportControllerButton(joystick, 6, pad.down);
    ShellReportControllerButton(joystick, 7, pad.left);
    ShellReportControllerButton(joystick, 8, pad.leftShoulder);
    ShellReportControllerButton(joystick, 9, pad.rightShoulder);
}

void ReportFaceButtons(int joystick, const StandardGamepad& pad)
{
    ShellReportControllerButton(joystick, 12, pad.buttonY);
    ShellReportControllerButton(joystick, 13, pad.buttonB);
    ShellReportControllerButton(joystick, 14, pad.buttonA);
    ShellReportControllerButton(joystick, 15, pad.buttonX);
}

// Stick y changes sign on its way to the axis: 0.5 on the left stick becomes -0.5 on axis 1.
void ReportExtendedGamepad(int joystick, const ExtendedGamepad& pad)
{
    AppSetJoystickAxis(joystick, 0, pad.leftThumbstick.x);
    AppSetJoystickAxis(joystick, 1, -pad.leftThumbstick.y);
    AppSetJoystickAxis(joystick, 2, pad.rightThumbstick.x);
    AppSetJoystickAxis(joystick, 3, -pad.rightThumbstick.y);
    ReportCommonButtons(joystick, pad);
    ShellReportControllerButton(joystick, 10, pad.leftTrigger);
    ShellReportControllerButton(joystick, 11, pad.rightTrigger);
    ReportFaceButtons(joystick, pad);
}

// With no sticks to read, the d-pad drives axes 0 and 1 as well as buttons 4 to 7.
void ReportStandardGamepad(int joystick, const StandardGamepad& pad)
{
    AppSetJoystickAxis(joystick, 0, pad.dpad.x);
    AppSetJoystickAxis(joystick, 1, -pad.dpad.y);
    ReportCommonButtons(joystick, pad);
    ReportFaceButtons(joystick, pad);
}

// Each vector takes three axes in a row: for i = 1 gravity goes to 16, acceleration to 19 and
// rotation to 22. The four attitude values end at axis 27.
void ReportMotion(int joystick, const ControllerMotion& motion)
{
    for (int i = 0; i < 3; ++i)
    {
        AppSetJoystickAxis(joystick, 15 + i, motion.gravity[i]);
        AppSetJoystickAxis(joystick, 18 + i, motion.userAcceleration[i]);
        AppSetJoystickAxis(joystick, 21 + i, motion.rotationRate[i]);
    }
    for (int i = 0; i < 4; ++i)
        AppSetJoystickAxis(joystick, 24 + i, motion.attitude[i]);
}

void PollController(HostGameController& controller, int index)
{
    const int joystick = index + 1;
    // A handler that is already set is kept, so polling every frame installs the shell's only
    // once.
    if (!controller.controllerPausedHandler)
        controller.controllerPausedHandler = &ShellOnControllerPaused;
    // Only one profile is reported per controller, the extended one first, because both write axes
    // 0 and 1 and the same buttons.
    if (controller.extendedGamepad)
        ReportExtendedGamepad(joystick, *controller.extendedGamepad);
    else if (controller.gamepad)
        ReportStandardGamepad(joystick, *controller.gamepad);
    if (controller.motion)
        ReportMotion(joystick, *controller.motion);
    uint8_t* toggle = index < 4 ? &Controllers().pauseToggles[index] : nullptr;
    // The toggle is read before it is cleared, so the press shows in this poll and the next one
    // reports button 0 released.
    ReportAggregatedJoystickButton(joystick, 0, toggle != nullptr && *toggle != 0);
    if (toggle != nullptr)
        *toggle = 0;
}
}  // namespace

void ReportAggregatedJoystickButton(int joystick, int button, bool pressed)
{
    if (button < 0 || button >= kJoystickButtonCount)
    {
        ErrorString("Assertion failed: buttonNum < BTN_COUNT");
        return;
    }
    AppSetKeyState(KeyCodeOf("joystick %d button %d", joystick, button), pressed);
    // Or-ed in, so a controller that does not hold the button cannot undo one that does: true from
    // joystick 1, then false from joystick 2, stays true.
    Controllers().buttons[button].pressed |= pressed;
}

void ShellUpdateGameControllers()
{
    ControllerInputState& state = Controllers();
    if (!state.initialised)
        InitGameControllers();
    // Without this the or-ing during the polls would keep a button pressed for good.
    for (AggregatedButton& button : state.buttons)
        button.pressed = false;
    if (state.frameworkLoaded)
    {
        const std::vector<HostGameController*>& list = HostGameControllers();
        for (size_t i = 0; i < list.size(); ++i)
            PollController(*list[i], int(i));
    }
    // Runs without the framework too, which then reports every merged key as released.
    for (const AggregatedButton& button : state.buttons)
        AppSetKeyState(button.keyCode, button.pressed);
}

void ResetGameControllerInput()
{
    Controllers() = ControllerInputState{};
}
