/*
 * Registers the components and the mesh class that the binding tests create, and supplies the
 * message handler of the one component that listens. Each class goes through RegisterNativeClass;
 * RootMotionListener also passes a function that ties the builtin animator-move message to a
 * callback, which counts calls and can claim the motion.
 */
#include "Runtime/AnimationClips/Tests/BindingTestComponents.h"

#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/ObjectClassDeclaration.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(DepthBehaviourStandIn)
ORVEX_IMPLEMENT_OBJECT_CLASS(GlowBehaviourStandIn)
ORVEX_IMPLEMENT_OBJECT_CLASS(CullingTestRenderer)
ORVEX_IMPLEMENT_OBJECT_CLASS(RootMotionListener)
ORVEX_IMPLEMENT_OBJECT_CLASS(SkinnedBarRenderer)

namespace
{
void HearBuiltinRootMotion(Object* receiver, int, MessageData& data)
{
    // The cast is unchecked; it holds because the callback is registered for this class's ID.
    auto* listener = static_cast<RootMotionListener*>(receiver);
    // Counted before the payload is looked at, so a message without one is still heard.
    ++listener->heard;
    // The payload is a pointer to a shared record, so setting handled changes what other holders
    // of that pointer see.
    if (AnimatorMovePayload* motion = data.Get<AnimatorMovePayload*>(); motion != nullptr && listener->handle)
        motion->handled = true;
}
}  // namespace

void RootMotionListener::RegisterHandlers()
{
    RegisterMessageCallback(kClassID, kOnAnimatorMoveBuiltin, &HearBuiltinRootMotion,
                            kOnAnimatorMoveBuiltin.parameterClassID);
}

void RegisterBindingTestComponents()
{
    RegisterNativeClass<DepthBehaviourStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<GlowBehaviourStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<CullingTestRenderer>(nullptr, nullptr, nullptr);
    RegisterNativeClass<RootMotionListener>(&RootMotionListener::RegisterHandlers, nullptr, nullptr);
    RegisterNativeClass<Mesh>(nullptr, nullptr, nullptr);
    RegisterNativeClass<SkinnedBarRenderer>(nullptr, nullptr, nullptr);
}
