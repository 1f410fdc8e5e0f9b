// Links: Networking
// Network instantiation bodies as they arrive: arbitrary bytes after a fixed GUID prefix (so
// most inputs reach the clone) against a two-view prefab, the whole game object or a component
// picked by the body. Counts past the payload, unknown GUIDs and bad indices are refused; the
// clone, when made, is destroyed again. Anything else is a fault.
#include <cstdint>

#include "Platform/RakNet/BitStream.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkView.h"
#include "Runtime/Networking/Multiplayer/NetworkingClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
NetworkManager* gManager = nullptr;

void StartInstantiationFuzz()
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
    gManager = static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    GameObject* prefab = CreateGameObjectWithTransform("Prefab");
    AddComponent(*prefab, NetworkView::kClassID, nullptr);
    GameObject* part = CreateGameObjectWithTransform("Part");
    AddComponent(*part, NetworkView::kClassID, nullptr);
    static_cast<Transform*>(part->GetTransform())->SetParent(static_cast<Transform*>(prefab->GetTransform()));
    NetworkAssetGUID guid;
    guid.data[0] = 1;
    gManager->GetAssetToPrefab()[guid] = PPtr<GameObject>(prefab);
}

void DestroyClone(Object* clone)
{
    GameObject* gameObject = clone->GetClassID() == GameObject::kClassID ? static_cast<GameObject*>(clone)
                                                                          : static_cast<Component*>(clone)->GetGameObject();
    if (gameObject != nullptr)
        DestroyObjectImmediate(gameObject, true);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartInstantiationFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BitStream body;
    body.Write(int32_t(0));   // group
    for (uint32_t word : {1u, 0u, 0u, 0u})
        body.Write(word);
    body.Write(reinterpret_cast<const char*>(data), uint32_t(size));
    if (Object* clone = gManager->NetworkInstantiateImpl(body, SystemAddress("127.0.0.1", 40000), 1000))
        DestroyClone(clone);
    return 0;
}
