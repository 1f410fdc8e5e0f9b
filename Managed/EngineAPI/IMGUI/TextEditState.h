#pragma once

// OrvexEngine.TextEditState: the state of an immediate-mode text field; this API offers only its
// constructor.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct GUIContent;
struct GUIStyle;

struct TextEditState : System::Object
{
    GUIStyle* style;
    void* m_NativeEditor;
    GUIContent* content;
    int32_t controlID;

    XELCOR_MANAGED_CLASS();

    void _ctor();
};
}
