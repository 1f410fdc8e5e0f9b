// The native side of OrvexEngine.GUILayer: the hit test of the legacy GUI elements under a
// screen position.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include "Managed/EngineAPI/Components/CameraInternalCalls.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CameraRendering/GUILayer.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ManagedWrappers.h"

namespace
{
// Turns a screen position into the managed wrapper of the legacy GUI element under it: only x and
// y reach the layer's hit test, a missing position answers null once the receiver is resolved, and
// the table below makes the call known to the bridge through AddGUILayerBindings.
XelcorObject* GUILayer_INTERNAL_CALL_HitTest(XelcorObject* self, OrvexEngine::Vector3* screenPosition)
{
    GUILayer& layer = InternalCallReceiver<GUILayer>(self);
    if (screenPosition == nullptr)
        return nullptr;
    GUIElement* element = layer.HitTest(Vector2f(screenPosition->x, screenPosition->y));
    return GetOrCreateManagedWrapper(dynamic_cast<Object*>(element));
}

const xelcor::InternalCallEntry kGUILayerCalls[] = {ORVEX_GUI_LAYER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

void AddGUILayerBindings()
{
    AddInternalCallTable(kGUILayerCalls);
}
