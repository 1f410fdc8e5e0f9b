#pragma once

// Game scripts with OnGUI for the GUI pass tests, in the bindings' fixture assembly: a painter
// that records what its passes saw and ends them as told, and one that draws only on display 1.

#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/IMGUI/ExitGUIException.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Runtime/Mono/ScriptingWrappers.h"

namespace IMGUIScriptFixture
{
// How the painter's OnGUI ends.
enum class PainterEnding
{
    kReturn,
    kExitGUI,
    kExitGUIInside,     // an exception whose inner exception ends the pass
    kDerivedExitGUI,    // a class derived from the pass's own exception
    kOtherException,
};

struct DerivedExitGUIException : OrvexEngine::ExitGUIException
{
    XELCOR_MANAGED_CLASS();
};

// Records "<event type> <skin name>" per call.
struct GUIPainter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    static inline PainterEnding s_Ending = PainterEnding::kReturn;
    void OnGUI();
};

struct SecondDisplayPainter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnGUI();
};

// A script with a style and an array of styles in its serialized fields.
struct StyleHolder : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GUIStyle* style;
    System::SZArray<OrvexEngine::GUIStyle*>* styles;
    int32_t after;

    XELCOR_MANAGED_CLASS();
};

// Draws the current skin's box over (10, 10, 200, 100) and its button with "Play" over
// (20, 20, 120, 40) on repaint events, the button hovered while s_Hover is set.
struct SkinPainter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    static inline bool s_Hover = false;
    static inline int s_Repaints = 0;
    void OnGUI();
};

std::vector<std::string>& Passes();
void RegisterIMGUIScriptFixtures();
ScriptingClassPtr GUIPainterClass();
ScriptingClassPtr SecondDisplayPainterClass();
ScriptingClassPtr StyleHolderClass();
ScriptingClassPtr SkinPainterClass();
}
