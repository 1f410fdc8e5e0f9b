#include "Runtime/AnimationClips/Tests/BindingTestComponents.h"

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

void RegisterBindingTestComponents()
{
    RegisterNativeClass<DepthBehaviourStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<GlowBehaviourStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<CullingTestRenderer>(nullptr, nullptr, nullptr);
}
