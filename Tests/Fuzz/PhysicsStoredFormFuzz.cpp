// Links: PhysicsIntegration PhysX MeshesRenderers SceneGraph ObjectModel CoreServices
// The stored forms of the physics manager, the rigidbody and the box, sphere and capsule
// colliders: each object is read from the input through every read visitor (the streamed
// layout in both byte orders, and the checked reader over the class's own stored tree), then
// made live with its after-load step. The input is the object's bytes.
#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/PhysicsIntegration/PhysicsClasses.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PrimitiveColliders.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
bool StartOnce()
{
    StartQuietRuntimeForFuzzing();
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterPhysicsClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeClass();
    Object::CallPostInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    return true;
}

void ReadEveryWay(int classID, const dynamic_array<uint8_t>& bytes)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return;
    object->Reset();
    MemoryCacheReader source(bytes);
    {
        StreamReadTransfer transfer(0, kMemBaseObject);
        transfer.GetStream().Init(source, 0, bytes.size());
        object->TransferRead(transfer);
        transfer.GetStream().End();
    }
    {
        SwappedStreamReadTransfer transfer(kTransferOptionSwapEndianess, kMemBaseObject);
        transfer.GetStream().Init(source, 0, bytes.size());
        object->TransferSwappedRead(transfer);
        transfer.GetStream().End();
    }
    {
        TypeTree tree;
        GenerateTypeTree(*object, object->GetClassName(), tree, 0);
        CheckedReadTransfer transfer(tree.Root(), 0);
        transfer.Init(source, 0, bytes.size());
        object->TransferCheckedRead(transfer);
    }
    object->CheckConsistency();
    if (classID == PhysicsManager::kClassID)
        SetManagerInContext(kPhysicsManager, object);
    object->AfterLoad(kAfterLoadFromFile);
    if (classID == PhysicsManager::kClassID)
    {
        auto* manager = static_cast<PhysicsManager*>(object);
        manager->GetIgnoreCollision(31, 31);
        SetManagerInContext(kPhysicsManager, nullptr);
    }
    DeleteObject(object);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = StartOnce();
    (void)started;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    for (int classID : {PhysicsManager::kClassID, Rigidbody::kClassID, BoxCollider::kClassID, SphereCollider::kClassID,
                        CapsuleCollider::kClassID})
        ReadEveryWay(classID, bytes);
    return 0;
}
