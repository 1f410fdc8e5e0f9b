// Links: Networking
// Received view states: arbitrary 127 and 128 bodies applied to a Transform-observed view, in
// delta-compressed and plain modes, one after the other so deltas build on earlier states. The
// first byte picks the message and the mode; the rest is the body after the view ID. A short
// body leaves values as they were; anything else than applying or refusing is a fault.
#include <cmath>
#include <cstdint>

#include "Platform/RakNet/BitStream.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkMessageTypes.h"
#include "Runtime/Networking/Multiplayer/NetworkObjectHooks.h"
#include "Runtime/Networking/Multiplayer/NetworkView.h"
#include "Runtime/Networking/Multiplayer/NetworkingClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
NetworkView* gView = nullptr;

void StartStateFuzzView()
{
    StartQuietRuntimeForFuzzing();
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterMonoClasses();
    RegisterNetworkingClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeClass();
    Object::CallPostInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    auto* manager = static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kNetworkManager, manager);
    GameObject* gameObject = CreateGameObjectWithTransform("Fuzzed");
    gView = static_cast<NetworkView*>(AddComponent(*gameObject, NetworkView::kClassID, nullptr));
    gView->SetObserved(gameObject->FindComponentByExactClassID(Transform::kClassID));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartStateFuzzView();
    return 0;
}

// Byte 0: bit 0 the message (0 update, 1 initial state), bit 1 plain values instead of deltas.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    gView->SetStateSynchronization((data[0] & 2) != 0 ? NetworkView::kUnreliable : NetworkView::kReliableDeltaCompressed);
    BitStream body(data + 1, size - 1);
    NetworkMessageInfo info;
    info.viewID = gView->GetViewID();
    gView->Unpack(body, info, (data[0] & 1) != 0 ? NET_STATE_FULL : NET_STATE_DELTA);
    // The transform keeps a unit rotation whatever arrived.
    const Quaternionf& rotation =
        static_cast<Transform*>(gView->GetObserved())->GetLocalRotation();
    const float length = rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z + rotation.w * rotation.w;
    if (std::isfinite(length) && std::fabs(length - 1.0f) > 1e-3f)
        __builtin_trap();
    return 0;
}
