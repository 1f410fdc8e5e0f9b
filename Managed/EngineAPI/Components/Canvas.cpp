/*
 * Registers the canvas class with the managed runtime, forwards its properties to the native
 * canvas and runs the class-wide notice sent before canvases are drawn. Property values go
 * straight through the generated wrappers and are not cached here. The notice works on one static
 * delegate: the add and remove methods replace it, and SendWillRenderCanvases invokes whatever it
 * holds at that moment. UpdateCanvasesNow takes the same path, so handlers cannot tell the two
 * callers apart.
 */
#include "Managed/EngineAPI/Components/Canvas.h"

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/CanvasInternalCalls.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_CANVAS_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Canvas::WillRenderCanvases, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "WillRenderCanvases", System::MulticastDelegate)
{
    c.DeclaringClass<OrvexEngine::Canvas>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Canvas, OrvexEngine::kEngineImageName, "OrvexEngine", "Canvas", OrvexEngine::Behaviour)
{
    using OrvexEngine::Canvas;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // The field is private in the metadata, as the backing field of a .NET event is; managed code
    // subscribes through the add and remove methods registered next.
    c.StaticField<&Canvas::s_WillRenderCanvases>("willRenderCanvases", kFieldPrivate);
    c.Method<&Canvas::add_willRenderCanvases>("add_willRenderCanvases");
    c.Method<&Canvas::remove_willRenderCanvases>("remove_willRenderCanvases");
    c.Method<&Canvas::GetDefaultCanvasMaterial>("GetDefaultCanvasMaterial");
    // Private only in the metadata: the C++ method is public.
    c.Method<&Canvas::SendWillRenderCanvases>("SendWillRenderCanvases", kMethodPrivate);
    c.Method<&Canvas::UpdateCanvasesNow>("UpdateCanvasesNow");
    c.Property<&Canvas::get_renderMode>("renderMode");
    c.Property<&Canvas::get_isRootCanvas>("isRootCanvas");
    c.Property<&Canvas::get_worldCamera>("worldCamera");
    c.Property<&Canvas::get_scaleFactor, &Canvas::set_scaleFactor>("scaleFactor");
    c.Property<&Canvas::get_referencePixelsPerUnit, &Canvas::set_referencePixelsPerUnit>("referencePixelsPerUnit");
    c.Property<&Canvas::get_pixelPerfect>("pixelPerfect");
    c.Property<&Canvas::get_renderOrder>("renderOrder");
    c.Property<&Canvas::get_overrideSorting, &Canvas::set_overrideSorting>("overrideSorting");
    c.Property<&Canvas::get_sortingOrder, &Canvas::set_sortingOrder>("sortingOrder");
    c.Property<&Canvas::get_sortingLayerID, &Canvas::set_sortingLayerID>("sortingLayerID");
}

namespace OrvexEngine
{
using namespace InternalCalls;

// Null stands for no subscribers.
Canvas::WillRenderCanvases* Canvas::s_WillRenderCanvases = nullptr;

void Canvas::add_willRenderCanvases(WillRenderCanvases* handler)
{
    // Combine leaves both delegates as they are and returns one that runs the old handlers first
    // and the new one last. Adding the same handler twice makes it run twice. The result comes
    // back as the base delegate type, hence the cast.
    s_WillRenderCanvases =
        xelcor::CastClass<WillRenderCanvases>(System::Delegate::Combine(s_WillRenderCanvases, handler));
}

void Canvas::remove_willRenderCanvases(WillRenderCanvases* handler)
{
    // Remove takes out the last match only, so a handler added twice still runs once after one
    // removal. A handler that is not in the list changes nothing, and removing the final one
    // yields null, the value SendWillRenderCanvases tests for.
    s_WillRenderCanvases = xelcor::CastClass<WillRenderCanvases>(System::Delegate::Remove(s_WillRenderCanvases, handler));
}

RenderMode Canvas::get_renderMode() { return RenderMode(Canvas_get_renderMode::Invoke(this)); }
bool Canvas::get_isRootCanvas() { return Canvas_get_isRootCanvas::Invoke(this); }
Camera* Canvas::get_worldCamera() { return ManagedAs<Camera>(Canvas_get_worldCamera::Invoke(this)); }
float Canvas::get_scaleFactor() { return Canvas_get_scaleFactor::Invoke(this); }
void Canvas::set_scaleFactor(float value) { Canvas_set_scaleFactor::Invoke(this, value); }
float Canvas::get_referencePixelsPerUnit() { return Canvas_get_referencePixelsPerUnit::Invoke(this); }
void Canvas::set_referencePixelsPerUnit(float value) { Canvas_set_referencePixelsPerUnit::Invoke(this, value); }
bool Canvas::get_pixelPerfect() { return Canvas_get_pixelPerfect::Invoke(this); }
int32_t Canvas::get_renderOrder() { return Canvas_get_renderOrder::Invoke(this); }
bool Canvas::get_overrideSorting() { return Canvas_get_overrideSorting::Invoke(this); }
void Canvas::set_overrideSorting(bool value) { Canvas_set_overrideSorting::Invoke(this, value); }
int32_t Canvas::get_sortingOrder() { return Canvas_get_sortingOrder::Invoke(this); }
void Canvas::set_sortingOrder(int32_t value) { Canvas_set_sortingOrder::Invoke(this, value); }
int32_t Canvas::get_sortingLayerID() { return Canvas_get_sortingLayerID::Invoke(this); }
void Canvas::set_sortingLayerID(int32_t value) { Canvas_set_sortingLayerID::Invoke(this, value); }
Material* Canvas::GetDefaultCanvasMaterial() { return ManagedAs<Material>(Canvas_GetDefaultCanvasMaterial::Invoke()); }

void Canvas::SendWillRenderCanvases()
{
    // Delegates never change once made: a handler that unsubscribes during the call leaves this
    // dispatch whole and is gone from the next.
    if (WillRenderCanvases* handlers = s_WillRenderCanvases)
        handlers->Invoke();
}

// The handlers have all run by the time this returns, and an exception from one of them reaches
// the script that called it.
void Canvas::UpdateCanvasesNow() { SendWillRenderCanvases(); }
}
