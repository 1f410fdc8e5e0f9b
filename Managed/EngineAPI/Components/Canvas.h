#pragma once

// OrvexEngine.Canvas, the root of user-interface drawing, and OrvexEngine.CanvasGroup, whose
// alpha and interaction flags its subtree inherits. The native canvas holds every value; the
// canvas's only managed state is the class-wide notice `willRenderCanvases`, which the engine
// raises once a frame just before it updates the canvases' geometry.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/RenderMode.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace OrvexEngine
{
struct Camera;
struct Material;

struct Canvas : Behaviour
{
    struct WillRenderCanvases : System::TypedDelegate<WillRenderCanvases, void()>
    {
        XELCOR_MANAGED_CLASS();
    };

    XELCOR_MANAGED_CLASS();

    static WillRenderCanvases* s_WillRenderCanvases;
    static void add_willRenderCanvases(WillRenderCanvases* handler);
    static void remove_willRenderCanvases(WillRenderCanvases* handler);

    RenderMode get_renderMode();
    bool get_isRootCanvas();
    Camera* get_worldCamera();
    // Of the root canvas.
    float get_scaleFactor();
    void set_scaleFactor(float value);
    float get_referencePixelsPerUnit();
    void set_referencePixelsPerUnit(float value);
    bool get_pixelPerfect();
    int32_t get_renderOrder();
    bool get_overrideSorting();
    void set_overrideSorting(bool value);
    // Stored as 16 bits; read from the nearest canvas at or above this one that sorts itself.
    int32_t get_sortingOrder();
    void set_sortingOrder(int32_t value);
    int32_t get_sortingLayerID();
    void set_sortingLayerID(int32_t value);

    static Material* GetDefaultCanvasMaterial();
    // Called by the engine before it updates the canvases; an exception of a handler leaves here,
    // skipping the later handlers, and is logged by the engine.
    static void SendWillRenderCanvases();
    // The same notice, raised by a script that needs the canvases' geometry at once.
    static void UpdateCanvasesNow();
};
}
