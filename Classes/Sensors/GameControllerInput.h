#pragma once

// Attached game controllers as joystick axes and buttons, polled once per frame after the
// engine's touch frame. Button b of any joystick is also "joystick button b", pressed while
// any controller holds it; the pause button is button 0 for one frame per press.
constexpr int kJoystickButtonCount = 17;

void ShellUpdateGameControllers();
// Sets "joystick n button b" and adds the state to the aggregated key of b; b of 17 or more is
// refused.
void ReportAggregatedJoystickButton(int joystick, int button, bool pressed);
// Forgets the one-time set-up and the toggles (tests, shutdown).
void ResetGameControllerInput();
