#pragma once

// OrvexEngine.Input: the current frame's input state as the engine's input step left it. No
// managed state: every query asks the engine, which also checks key codes, mouse buttons and
// touch indices.

#include <cstdint>

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Touch.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
// Key codes 1 to 569 are keys, 0 is none; mouse buttons 0 to 6 are the codes 323 to 329.
enum class KeyCode : int32_t
{
    None = 0,
    Mouse0 = 323,
};

enum class IMECompositionMode : int32_t
{
    Auto = 0,
    On = 1,
    Off = 2,
};

struct Input : System::Object
{
    XELCOR_MANAGED_CLASS();

    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static float GetAxis(System::String* axisName);
    static float GetAxisRaw(System::String* axisName);
    static bool GetButtonDown(System::String* buttonName);
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static Vector3 get_mousePosition();
    static Vector2 get_mouseScrollDelta();
    static bool get_mousePresent();
    static int32_t get_touchCount();
    static Touch GetTouch(int32_t index);
    // Sized by one read of the touch count; each element asked for by index.
    static System::SZArray<Touch>* get_touches();
    static bool get_touchSupported() { return true; }
    static void set_imeCompositionMode(IMECompositionMode value);
    static System::String* get_compositionString();
    static void set_compositionCursorPos(Vector2 value);
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::KeyCode);
XELCOR_MANAGED_ENUM(OrvexEngine::IMECompositionMode);
