/*
 * Passes the shell's key and axis changes to the input manager, dropping them while there is none;
 * a null key name gives 0 without a lookup.
 */
#include "Runtime/ShellInterface/AppInputKeys.h"

#include "Runtime/SceneGraph/InputKeyNames.h"
#include "Runtime/SceneGraph/InputManager.h"

void AppSetKeyState(int32_t keyCode, bool pressed)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetKeyState(keyCode, pressed);
}

int32_t AppKeyCodeFromName(const char* name)
{
    return name != nullptr ? KeyNameToCode(name) : 0;
}

void AppSetJoystickAxis(int joystick, int axis, float value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetJoystickAxis(joystick, axis, value);
}
