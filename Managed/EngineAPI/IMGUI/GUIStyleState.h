#pragma once

// OrvexEngine.GUIStyleState: a style's background and text colour in one interaction state. A
// state made with its own constructor owns its native part and frees it when finalized; a view
// read from a style borrows the style's slot, keeps the style alive and frees nothing.

#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct GUIStyle;
struct Texture2D;

struct GUIStyleState : System::Object
{
    void* m_Ptr;
    GUIStyle* m_SourceStyle;
    Texture2D* m_Background;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void _ctor(GUIStyle* sourceStyle, void* source);
    void Finalize();

    // Views for a style: the ordinary one, and the one the after-load hook may build on the
    // loading thread.
    static GUIStyleState* GetGUIStyleState(GUIStyle* sourceStyle, void* source);
    static GUIStyleState* ProduceGUIStyleStateFromDeserialization(GUIStyle* sourceStyle, void* source);

    void set_textColor(Color value);
};

static_assert(XELCOR_OFFSETOF(GUIStyleState, m_Ptr) == 16, "native state right after the header");
}
