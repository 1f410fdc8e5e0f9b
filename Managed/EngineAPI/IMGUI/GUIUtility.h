#pragma once

// OrvexEngine.GUIUtility: the immediate-mode GUI's shared state as scripts read it (the hot and
// keyboard controls, the screen scale, the GUI depth, the process-wide copy buffer) and the skin
// mode and owner remembered from the last GUI pass.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct GUIUtility : System::Object
{
    XELCOR_MANAGED_CLASS();

    static int32_t s_SkinMode;
    static int32_t s_OriginalID;

    static int32_t get_hotControl();
    static int32_t get_keyboardControl();
    static float get_pixelsPerPoint();
    static System::String* get_systemCopyBuffer();
    static void set_systemCopyBuffer(System::String* value);

    // Raises ArgumentException unless a GUI pass is running.
    static void CheckOnGUI();
};
}
