/*
 * Carries the rectangle and layout values of a rect transform between managed code and the native
 * component, and sends one notification the other way. Getters and setters resolve the wrapper to
 * its native object first, which raises for a null or dead one, then copy the value through In or
 * Out. Fetching the call table also hands the engine the function that calls the managed
 * notification, so that route exists only once the table has been requested.
 */
#include "Runtime/Mono/EngineRectTransformInternalCalls.h"

#include <iterator>

#include "Managed/EngineAPI/Components/RectTransformInternalCalls.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/SceneGraph/RectTransform.h"

namespace
{
// Only the sizes are checked here; In and Out copy field by field, so the order of the fields does
// not matter to them.
static_assert(sizeof(OrvexEngine::Vector2) == sizeof(Vector2f), "vectors cross as two floats");
static_assert(sizeof(OrvexEngine::Rect) == sizeof(Rectf), "rectangles cross as x, y, width, height");

RectTransform& Self(XelcorObject* self) { return InternalCallReceiver<RectTransform>(self); }
Vector2f In(const OrvexEngine::Vector2* value) { return Vector2f(value->x, value->y); }
void Out(const Vector2f& value, OrvexEngine::Vector2* result) { *result = OrvexEngine::Vector2{value.x, value.y}; }

void RectTransform_INTERNAL_get_rect(XelcorObject* self, OrvexEngine::Rect* result)
{
    // The values are copied into the caller's storage, so managed code keeps no reference to the
    // component's own rectangle.
    const Rectf& rect = Self(self).GetRect();
    *result = OrvexEngine::Rect{rect.x, rect.y, rect.width, rect.height};
}

// Each setter leaves a value within the tolerance alone and re-evaluates the layout otherwise.
#define ORVEX_RECT_TRANSFORM_VALUE(Name, Getter, Setter)                                                      \
    void RectTransform_INTERNAL_get_##Name(XelcorObject* self, OrvexEngine::Vector2* result) { Out(Self(self).Getter(), result); } \
    void RectTransform_INTERNAL_set_##Name(XelcorObject* self, OrvexEngine::Vector2* value) { Self(self).Setter(In(value)); }
// This line, for example, yields RectTransform_INTERNAL_get_anchorMin and
// RectTransform_INTERNAL_set_anchorMin, the names the call list below must find.
ORVEX_RECT_TRANSFORM_VALUE(anchorMin, GetAnchorMin, SetAnchorMin)
ORVEX_RECT_TRANSFORM_VALUE(anchorMax, GetAnchorMax, SetAnchorMax)
ORVEX_RECT_TRANSFORM_VALUE(anchoredPosition, GetAnchoredPosition, SetAnchoredPosition)
ORVEX_RECT_TRANSFORM_VALUE(sizeDelta, GetSizeDelta, SetSizeDelta)
ORVEX_RECT_TRANSFORM_VALUE(pivot, GetPivot, SetPivot)
#undef ORVEX_RECT_TRANSFORM_VALUE

// The engine's call of the managed notification after a rect transform loads or deactivates;
// nothing while scripting is not running.
void SendReapplyDrivenPropertiesToScripts(RectTransform& rectTransform)
{
    // Tested before the class table is fetched, since this can be called by the engine while there
    // are no scripting classes.
    if (!HasCoreScriptingClasses())
        return;
    const ScriptingMethodHandle& method = GetCoreScriptingClasses().rectTransformSendReapplyDrivenProperties;
    // An empty handle means there is no managed method to call, and the notification is dropped
    // silently.
    if (!method.IsEmpty())
        CallStaticMethodWithObject(method, &rectTransform);
}

const xelcor::InternalCallEntry kEngineRectTransformCalls[] = {ORVEX_RECT_TRANSFORM_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

// Also installs the engine's route to the managed notification, as the calls are registered.
const xelcor::InternalCallEntry* GetEngineRectTransformInternalCalls(size_t& count)
{
    // Stores the same function each time, so asking for the table again changes nothing.
    SetReapplyDrivenPropertiesFunction(&SendReapplyDrivenPropertiesToScripts);
    count = std::size(kEngineRectTransformCalls);
    return kEngineRectTransformCalls;
}
