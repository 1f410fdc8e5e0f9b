#include "Runtime/SceneGraph/Tests/SceneManagerTestSupport.h"

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/Scenes/PreloadManager.h"
#include "Runtime/SceneGraph/Scenes/SceneManagementClasses.h"
#include "Runtime/SceneGraph/Tests/SceneGraphTestSupport.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

template <class TransferFunction>
void RenderSettingsStandIn::Transfer(TransferFunction& transfer)
{
    // One body serves reading and writing, so the order of the calls is the order of the fields in
    // the file. The base class's fields come first.
    Super::Transfer(transfer);
    transfer.Transfer(fogDensity, "m_FogDensity");
}
ORVEX_IMPLEMENT_OBJECT_CLASS(RenderSettingsStandIn)
ORVEX_IMPLEMENT_OBJECT_CLASS(LightmapSettingsStandIn)
ORVEX_IMPLEMENT_OBJECT_CLASS(Texture2DStandIn)

template <class TransferFunction>
void MaterialStandIn::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MainTexture, "m_MainTexture");
}
ORVEX_IMPLEMENT_OBJECT_CLASS(MaterialStandIn)

template <class TransferFunction>
void LineRendererStandIn::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Materials, "m_Materials");
}
ORVEX_IMPLEMENT_OBJECT_CLASS(LineRendererStandIn)

namespace
{
// Runs before the test environment registers the classes.
const bool gSceneManagerStandInsBound = [] {
    InstallRuntimeFileSystemHooks();
    RegisterSceneManagementClasses();
    RegisterNativeClass<RenderSettingsStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<LightmapSettingsStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<Texture2DStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<MaterialStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<LineRendererStandIn>(nullptr, nullptr, nullptr);
    return true;
}();

template <class T>
T* ProduceSceneTestObject()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}
}  // namespace

// A test that stores the result in m_BuildSettings has it taken out of its slot and deleted by
// TearDown.
BuildSettings* InstallBuildSettings(const std::vector<std::string>& scenes)
{
    BuildSettings* settings = ProduceSceneTestObject<BuildSettings>();
    settings->scenes = scenes;
    // The object is not read from a file, so AfterLoad is called by hand, once the scene list is
    // set.
    settings->AfterLoad(0);
    SetManagerInContext(kBuildSettings, settings);
    return settings;
}

void SceneManagerTest::SetUp()
{
    InitManagerContextClassIDs();
    CreatePersistentManager();
    // Lets relative names such as "level0" or "resources.assets" resolve to files in the test
    // folder.
    SetCurrentDirectory(m_Folder.Path());
    // A fresh manager, installed where new roots go, whatever the process started with.
    DestroyRuntimeSceneManager();
    CreateRuntimeSceneManager();
}

void SceneManagerTest::RemoveAllScenes()
{
    // Preloading is stopped first, so that no load works on the scenes while they are removed.
    GetPreloadManager().Stop();
    RuntimeSceneManager& manager = GetRuntimeSceneManager();
    while (manager.GetSceneCount() > 0)
    {
        // Index 0 is taken each time, since RemoveScene shortens the list; the loop relies on that
        // to end.
        RuntimeScene* scene = manager.GetSceneAt(0);
        scene->DestroyRootGameObjects();
        scene->DestroyLevelManagers();
        manager.RemoveScene(scene);
    }
}

void SceneManagerTest::TearDown()
{
    RemoveAllScenes();
    RuntimeSceneManager& manager = GetRuntimeSceneManager();
    // Objects kept across scene loads are not reached by RemoveAllScenes. The list holds instance
    // IDs, and one whose object is already gone is skipped.
    for (int instanceID : manager.GetDontDestroyOnLoadList())
    {
        if (Object* object = Object::IDToPointer(instanceID))
            DestroyTransformObject(GetTransformOf(*static_cast<GameObject*>(object)));
    }
    DestroyRuntimeSceneManager();
    for (int slot = kSceneSettings; slot < kManagerCount; ++slot)
        SetManagerInContext(slot, nullptr);
    if (m_BuildSettings != nullptr)
    {
        SetManagerInContext(kBuildSettings, nullptr);
        DeleteObject(m_BuildSettings);
    }
    std::vector<Object*> leftovers;
    // Textures and materials are not components of a game object, so removing the scenes leaves
    // them behind; they are found by class instead.
    for (int classID : {Texture2DStandIn::kClassID, MaterialStandIn::kClassID})
        Object::FindObjectsOfType(classID, leftovers, false);
    for (Object* object : leftovers)
        DeleteObject(object);
    ResetCurrentDirectory();
    DestroyPersistentManager();
}

std::vector<uint8_t> SceneManagerTest::BuildLevelFile(const char* rootName, float fog)
{
    Transform* root = NewTransformObject(rootName);
    Transform* child = NewTransformObject("Child", root);
    RenderSettingsStandIn* settings = ProduceSceneTestObject<RenderSettingsStandIn>();
    settings->fogDensity = fog;

    SerializedFileBuilder builder;
    // The game objects and transforms refer to each other: map them all before adding any.
    const Object* objects[] = {root->GetGameObject(), root, child->GetGameObject(), child, settings};
    // The position in the array gives the path ID: root object 1, root transform 2, child object
    // 3, child transform 4, settings 5. The AddObject calls have to use the same numbers.
    for (int i = 0; i < 5; ++i)
        builder.MapInstanceID(objects[i]->GetInstanceID(), 0, i + 1);
    builder.AddObject(1, *root->GetGameObject());
    builder.AddObject(2, *root);
    builder.AddObject(3, *child->GetGameObject());
    builder.AddObject(4, *child);
    builder.AddObject(5, *settings);
    std::vector<uint8_t> bytes = builder.Build();

    // The bytes are complete, so the live objects can go. Destroying the root takes the child
    // along; the settings hang on no game object and are deleted separately.
    DestroyTransformObject(root);
    DeleteObject(settings);
    return bytes;
}

void SceneManagerTest::WriteLevelFile(int index, const char* rootName, float fog)
{
    std::vector<uint8_t> bytes = BuildLevelFile(rootName, fog);
    ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), PathOf("level" + std::to_string(index))));
}

std::vector<std::string> SceneManagerTest::RootNames(const RuntimeScene& scene)
{
    std::vector<std::string> names;
    const TransformRootList& roots = scene.GetRootTransforms();
    // The roots are linked through a node inside each transform, so the walk asks for the
    // successor of a node. The names come in list order.
    for (Transform* root = roots.First(); root != nullptr; root = roots.Next(root->GetSceneRootNode()))
        names.push_back(root->GetGameObject()->GetName());
    return names;
}
