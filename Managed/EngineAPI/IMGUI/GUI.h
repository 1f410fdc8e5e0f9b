#pragma once

// OrvexEngine.GUI: the GUI's current skin, the changed flag of the current GUI state, and the
// entry point through which the engine runs the contents of a window it manages.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace OrvexEngine
{
struct GUISkin;
struct GUIStyle;

struct GUI : System::Object
{
    struct WindowFunction : System::TypedDelegate<WindowFunction, void(int32_t)>
    {
        XELCOR_MANAGED_CLASS();
    };

    XELCOR_MANAGED_CLASS();

    static GUISkin* s_Skin;

    static void set_changed(bool value);
    // Both raise ArgumentException outside a GUI pass.
    static GUISkin* get_skin();
    static void set_skin(GUISkin* value);
    // Installs the skin, or the default skin for a null or destroyed one, and makes it current.
    static void DoSetSkin(GUISkin* newSkin);

    // Called by the engine once per pass for each window it manages.
    static void CallWindowDelegate(WindowFunction* func, int32_t id, GUISkin* skin, int32_t forceRect, float width,
                                   float height, GUIStyle* style);
};
}
