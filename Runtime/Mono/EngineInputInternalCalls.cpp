/*
 * Answers script input queries from the input manager and, for mouse presence and touches, from
 * optional shell functions. Key codes and mouse button numbers are checked before the manager is
 * asked, and a bad one raises an argument exception. Mouse buttons have no separate path: they are
 * translated into key codes and use the key queries. Vector results are written through pointers
 * that the caller supplies and that must not be null.
 */
#include "Runtime/Mono/EngineInputInternalCalls.h"

#include <iterator>
#include <string>

#include "Managed/EngineAPI/InputInternalCalls.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Touch.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingShellSeam.h"
#include "Runtime/SceneGraph/InputManager.h"

namespace
{
// Inclusive: 569 is accepted and 570 raises.
constexpr int32_t kLastKeyCode = 569;
// The buttons occupy consecutive key codes, 323 to 329 for the seven buttons, all within
// kLastKeyCode.
constexpr int32_t kFirstMouseButtonKey = 323;
constexpr int32_t kMouseButtonCount = 7;

// Key code 0 is no key: valid, and never down.
int32_t CheckedKeyCode(int32_t key)
{
    if (key < 0 || key > kLastKeyCode)
        RaiseArgumentException("Invalid KeyCode enum.");
    return key;
}

// Button 0 gives 323 and button 6 gives 329; -1 and 7 raise. The result needs no further
// CheckedKeyCode pass.
int32_t MouseButtonKey(int32_t button)
{
    if (button < 0 || button >= kMouseButtonCount)
        RaiseArgumentException("Invalid mouse button index.");
    return kFirstMouseButtonKey + button;
}

bool Input_GetKeyDownInt(int32_t key) { return GetInputManager().GetKeyDown(CheckedKeyCode(key)); }
bool Input_GetKeyUpInt(int32_t key) { return GetInputManager().GetKeyUp(CheckedKeyCode(key)); }
float Input_GetAxis(XelcorString* name) { return GetInputManager().GetAxis(ScriptingStringToUTF8(name)); }
float Input_GetAxisRaw(XelcorString* name) { return GetInputManager().GetAxisRaw(ScriptingStringToUTF8(name)); }
bool Input_GetButtonDown(XelcorString* name) { return GetInputManager().GetButtonDown(ScriptingStringToUTF8(name)); }

bool Input_GetMouseButton(int32_t button)
{
    // Translated first, so a bad index raises before the input manager is touched.
    const int32_t key = MouseButtonKey(button);
    return GetInputManager().IsKeyPressedThisFrame(key);
}

bool Input_GetMouseButtonDown(int32_t button)
{
    const int32_t key = MouseButtonKey(button);
    return GetInputManager().GetKeyDown(key);
}

bool Input_GetMouseButtonUp(int32_t button)
{
    const int32_t key = MouseButtonKey(button);
    return GetInputManager().GetKeyUp(key);
}

void Input_INTERNAL_get_mousePosition(OrvexEngine::Vector3* result)
{
    // The manager's position has two components; z is filled with 0 for the managed type.
    const Vector2f& position = GetInputManager().GetMousePosition();
    *result = OrvexEngine::Vector3{position.x, position.y, 0.0f};
}

void Input_INTERNAL_get_mouseScrollDelta(OrvexEngine::Vector2* result)
{
    const Vector2f& delta = GetInputManager().GetScrollDelta();
    *result = OrvexEngine::Vector2{delta.x, delta.y};
}

bool Input_get_mousePresent()
{
    // The pointer is null when the shell supplies no such function; that counts as no mouse.
    bool (*present)() = GetScriptingShellSeam().mousePresent;
    return present != nullptr && present();
}

// The touches of the current input frame, as the shell's touch table snapshots them.
int32_t Input_get_touchCount()
{
    // A missing function reports 0 touches, so a script looping up to the count never calls
    // GetTouch.
    int (*count)() = GetScriptingShellSeam().touchCount;
    return count != nullptr ? count() : 0;
}

OrvexEngine::Touch Input_GetTouch(int32_t index)
{
    static_assert(sizeof(OrvexEngine::Touch) == 68, "the shell's snapshot is the managed record");
    // The shell fills this through an untyped pointer, which is why the size is asserted above: a
    // differing record would be overrun or left partly filled.
    OrvexEngine::Touch touch{};
    bool (*touchAt)(int, void*) = GetScriptingShellSeam().touchAt;
    // A refused index and a missing shell function end in the same exception, so the zeroed record
    // is never returned as a touch.
    if (touchAt == nullptr || !touchAt(index, &touch))
        RaiseArgumentException("Index out of bounds.");
    return touch;
}

void Input_set_imeCompositionMode(int32_t mode) { GetInputManager().SetCompositionMode(mode); }

XelcorString* Input_get_compositionString()
{
    // The length is passed along with the data, so the conversion does not depend on a terminating
    // zero.
    const std::string& text = GetInputManager().GetCompositionString();
    return ScriptingStringNewWithLength(text.data(), uint32_t(text.size()));
}

void Input_INTERNAL_set_compositionCursorPos(OrvexEngine::Vector2* position)
{
    GetInputManager().SetCompositionCursorPosition(Vector2f(position->x, position->y));
}

// The table's entries come from the input list macro, which has to name the functions defined
// above.
const xelcor::InternalCallEntry kEngineInputCalls[] = {ORVEX_INPUT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

const xelcor::InternalCallEntry* GetEngineInputInternalCalls(size_t& count)
{
    count = std::size(kEngineInputCalls);
    return kEngineInputCalls;
}
