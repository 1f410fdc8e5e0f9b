#pragma once

// OrvexEngine.GUILayout: the option factories of automatic layout (a fixed width or height).

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct GUILayoutOption;

struct GUILayout : System::Object
{
    XELCOR_MANAGED_CLASS();

    static GUILayoutOption* Width(float width);
    static GUILayoutOption* Height(float height);
};
}
