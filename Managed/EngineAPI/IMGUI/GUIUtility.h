#pragma once

// OrvexEngine.GUIUtility: the immediate-mode GUI's shared state as scripts read it (the hot and
// keyboard controls, the screen scale, the GUI depth, the process-wide copy buffer) and the skin
// mode and owner remembered from the last GUI pass.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct Exception;
struct String;
}

namespace OrvexEngine
{
struct GUISkin;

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

    // The engine's built-in skin.
    static GUISkin* GetDefaultSkin();

    // A behaviour's GUI pass, called by the engine around its OnGUI. The layout type is 0 (no
    // automatic layout), 1 (a script's automatic layout) or 2 (against the full screen, unclamped).
    static void BeginGUI(int32_t skinMode, int32_t instanceID, int32_t layoutType);
    static void EndGUI(int32_t layoutType);
    // True when the exception, or its inner exception, is exactly an ExitGUIException: the pass
    // then ends quietly. Otherwise the engine logs it.
    static bool EndGUIFromException(System::Exception* exception);
};
}
