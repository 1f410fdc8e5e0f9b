#pragma once

// Scripts of the text and canvas tests, in their own assembly ("TextCanvasFixture.dll"): static
// handlers for the font's texture notice and the canvases' pre-render notice that record what
// they saw, and a counting stand-in for the native text layout that forwards to the real one.

#include <functional>
#include <string>
#include <vector>

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/Font.h"

namespace TextCanvasFixture
{
struct Handlers : System::Object
{
    XELCOR_MANAGED_CLASS();
    static void FontRebuilt(OrvexEngine::Font* font);
    static void OwnCallback();
    // Unsubscribes itself from the font notice while it runs.
    static void FontRebuiltOnce(OrvexEngine::Font* font);
    static void WillRender();
    static void SecondWillRender();
    static void RaisingWillRender();
    // Unsubscribes itself from the canvas notice while it runs.
    static void WillRenderOnce();
    // Sets s_Renderer's colour to s_NextColor.
    static void ColouringWillRender();

    static inline OrvexEngine::CanvasRenderer* s_Renderer = nullptr;
    static inline OrvexEngine::Color s_NextColor{};
};

// What the handlers saw, in order: "rebuilt <font name>", "own callback", "will render", ...
std::vector<std::string>& Seen();
void RegisterTextCanvasFixtureScripts();

// Native text layouts since the last reset, counted by a registration of the layout call that
// forwards to the engine's own; installed on first use, the engine's registered again by the
// guard's end.
class CountedTextLayout
{
public:
    CountedTextLayout();
    ~CountedTextLayout();
    int Count() const;
    void Reset();
    // What the last layout was asked for.
    int32_t LastFontSize() const;
    int32_t LastStyle() const;
    bool LastBestFit() const;
};
}
