// Links: Physics2D Mono SceneGraph ObjectModel AssetLoading CoreServices
// Serialized files holding stored 2D physics settings, rigidbodies and box and circle colliders:
// every such object is read as the player reads it (through its stored tree when the file's
// layout differs, older versions included) and through the class's fixed layout in both byte
// orders, then loaded into the world (its after-load step) on a game object of its own, and the
// world is stepped once. The input is the file.
#include <cstdint>
#include <string>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/ObjectModel/SerializedObjectReadRun.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/PhysicsIntegration/Physics2D/Collider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DClasses.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/PlaceholderGlobalManagers.h"
#include "Runtime/SceneGraph/Player/PlayerClasses.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
const char kFilePath[] = "mem:/fuzz/physics2d.assets";
const size_t kMostObjectsRead = 32;

bool IsPhysics2DClass(int classID)
{
    return classID == Physics2DSettings::kClassID || classID == Rigidbody2D::kClassID ||
           Object::IsDerivedFrom(classID, Collider2D::kClassID);
}

void ReadThroughTheFixedLayout(Object& object, const dynamic_array<uint8_t>& bytes, const SerializedObjectInfo& info)
{
    MemoryCacheReader source(bytes);
    {
        StreamReadTransfer transfer(kTransferOptionReadFromSerializedFile, kMemBaseObject);
        transfer.GetStream().Init(source, info.byteStart, info.byteSize);
        object.TransferRead(transfer);
        transfer.GetStream().End();
    }
    {
        SwappedStreamReadTransfer transfer(kTransferOptionReadFromSerializedFile | kTransferOptionSwapEndianess,
                                           kMemBaseObject);
        transfer.GetStream().Init(source, info.byteStart, info.byteSize);
        object.TransferSwappedRead(transfer);
        transfer.GetStream().End();
    }
}

// The object as a scene would hold it: settings in their context slot, components on an active
// game object (a rigidbody under a box so the two meet), then one fixed step.
void LoadIntoTheWorld(Object& object)
{
    if (auto* settings = dynamic_cast<Physics2DSettings*>(&object))
    {
        SetManagerInContext(kPhysics2DSettings, settings);
        settings->AfterLoad(kAfterLoadFromFile);
        if (IPhysics2D* module = GetPhysics2DInterface())
            module->StepWorld2D();
        SetManagerInContext(kPhysics2DSettings, nullptr);
        return;
    }
    auto& component = static_cast<Component&>(object);
    component.CheckConsistency();
    GameObject* gameObject = CreateGameObjectWithTransform("Stored");
    if (!Object::IsDerivedFrom(object.GetClassID(), Collider2D::kClassID))
        AddComponent(*gameObject, 61, nullptr);
    gameObject->AddComponentInternal(&component);
    component.AfterLoad(kAfterLoadCreatedOrCloned);
    if (IPhysics2D* module = GetPhysics2DInterface())
        module->StepWorld2D();
    DestroyObjectImmediate(gameObject, true);
}

void ReadEveryPhysics2DObject(SerializedFile& file, const dynamic_array<uint8_t>& bytes)
{
    size_t read = 0;
    SerializedObjectReadRun run(file, false, false);
    for (const SerializedObjectInfo& info : file.GetObjects())
    {
        if (!IsPhysics2DClass(info.classID))
            continue;
        if (++read > kMostObjectsRead)
            return;
        Object* object = Object::Produce(info.classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (object == nullptr)
            continue;
        const TypeTree* storedTree = nullptr;
        bool checked = false;
        run.Read(file, info.pathID, &storedTree, &checked, *object);
        ReadThroughTheFixedLayout(*object, bytes, info);
        if (info.classID == Physics2DSettings::kClassID)
        {
            LoadIntoTheWorld(*object);
            DeleteObject(object);
        }
        else
        {
            // Destroyed with its game object.
            LoadIntoTheWorld(*object);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallRuntimeFileSystemHooks();
    RegisterPlayerEngineClasses();
    RegisterPhysics2DClasses();
    RegisterPhysics2DModuleCallbacks();
    BindPlaceholderGlobalManagers();
    StartQuietRuntimeForFuzzing();
    GetFileSystem()->AcquireMemoryFileSystem();
    CreatePersistentManager();
    InitializeEngineNoGraphics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!WriteBytesToFile(data, size, kFilePath))
        return 0;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    SerializedFile* file = NewLabeled<SerializedFile>(kMemSerialization);
    if (file->InitializeRead(kFilePath, nullptr, kSerializedFileCacheBlockSize, 0, 0, -1) == kSerializedFileOpened)
        ReadEveryPhysics2DObject(*file, bytes);
    file->Release();
    return 0;
}
