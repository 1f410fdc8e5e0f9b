#pragma once

#include <cstdint>

// Keys and joystick axes set by the shell (game controllers) in the input manager.
void AppSetKeyState(int32_t keyCode, bool pressed);
// 0 for an empty or unknown name.
int32_t AppKeyCodeFromName(const char* name);
// Ignored for a joystick or axis out of range.
void AppSetJoystickAxis(int joystick, int axis, float value);
