#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/BatchDelete.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/UnloadUnusedAssets.h"
#include "Runtime/SceneGraph/Tests/ComponentStandIns.h"
#include "Runtime/SceneGraph/Tests/SceneGraphTestSupport.h"
#include "Runtime/SceneGraph/Tests/SceneManagerTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
constexpr uint32_t kKeepLoadedHideFlag = 32;
constexpr uint32_t kDontSaveHideFlag = 4;

class UnloadUnusedAssetsTest : public SceneManagerTest
{
protected:
    void TearDown() override
    {
        if (m_Holder != nullptr)
            DestroyTransformObject(m_Holder);
        SceneManagerTest::TearDown();
    }

    template <class T>
    T* NewAsset(const char* name)
    {
        T* asset = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        asset->SetName(name);
        return asset;
    }

    MaterialStandIn* NewMaterialWithTexture(const char* name, Texture2DStandIn* texture)
    {
        MaterialStandIn* material = NewAsset<MaterialStandIn>(name);
        material->m_MainTexture = PPtr<Object>(texture->GetInstanceID());
        return material;
    }

    // A scene object whose renderer uses the materials.
    LineRendererStandIn* NewRendererUsing(std::vector<MaterialStandIn*> materials)
    {
        m_Holder = NewTransformObject("Holder");
        auto* renderer = static_cast<LineRendererStandIn*>(
            Object::Produce(LineRendererStandIn::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Holder->GetGameObject()->AddComponentInternal(renderer);
        for (MaterialStandIn* material : materials)
            renderer->m_Materials.push_back(PPtr<Object>(material->GetInstanceID()));
        return renderer;
    }

    static bool IsAlive(int instanceID) { return Object::IDToPointer(instanceID) != nullptr; }

    // A prefab as loaded from a file: a canvas with a script of its own over scripted children.
    static Transform* NewCanvasPrefab(int scriptedChildren)
    {
        GameObject* canvas = NewGameObjectWithTransform("Canvas");
        AttachStandIn<CanvasStandIn>(*canvas);
        AttachStandIn<CameraStandIn>(*canvas);
        for (int i = 0; i < scriptedChildren; ++i)
            AttachStandIn<CameraStandIn>(*NewGameObjectWithTransform("Scripted", GetTransformOf(*canvas)));
        return GetTransformOf(*canvas);
    }

    // Marks the subtree's game objects and components persistent and lists their IDs.
    static void MakePersistent(Transform& transform, std::vector<int>& ids)
    {
        GameObject& gameObject = *transform.GetGameObject();
        gameObject.SetIsPersistent(true);
        ids.push_back(gameObject.GetInstanceID());
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            gameObject.GetComponentAtIndex(i)->SetIsPersistent(true);
            ids.push_back(gameObject.GetComponentAtIndex(i)->GetInstanceID());
        }
        for (Transform* child : transform.GetChildren())
            MakePersistent(*child, ids);
    }

    static int CountObjects()
    {
        std::vector<int> all;
        Object::FindAllInstanceIDsOfType(Object::kClassID, all, false);
        return int(all.size());
    }

    Transform* m_Holder = nullptr;
};
}  // namespace

TEST_F(UnloadUnusedAssetsTest, AssetsReachedThroughRenderersAndMaterialsStayAndTheRestGo)
{
    Texture2DStandIn* usedTexture = NewAsset<Texture2DStandIn>("Used");
    MaterialStandIn* usedMaterial = NewMaterialWithTexture("UsedMaterial", usedTexture);
    Texture2DStandIn* strayTexture = NewAsset<Texture2DStandIn>("Stray");
    MaterialStandIn* strayMaterial = NewMaterialWithTexture("StrayMaterial", strayTexture);
    LineRendererStandIn* renderer = NewRendererUsing({usedMaterial});
    const int usedTextureID = usedTexture->GetInstanceID(), usedMaterialID = usedMaterial->GetInstanceID();
    const int strayTextureID = strayTexture->GetInstanceID(), strayMaterialID = strayMaterial->GetInstanceID();

    {
        LogCapture log;
        GarbageCollectSharedAssets(false);
    }
    EXPECT_TRUE(IsAlive(usedTextureID));
    EXPECT_TRUE(IsAlive(usedMaterialID));
    EXPECT_TRUE(IsAlive(renderer->GetInstanceID()));
    EXPECT_TRUE(IsAlive(m_Holder->GetInstanceID()));
    EXPECT_FALSE(IsAlive(strayTextureID));
    EXPECT_FALSE(IsAlive(strayMaterialID));

    // Once the renderer lets go of the material, the material and its texture are unused.
    renderer->m_Materials.clear();
    {
        LogCapture log;
        GarbageCollectSharedAssets(false);
    }
    EXPECT_FALSE(IsAlive(usedTextureID));
    EXPECT_FALSE(IsAlive(usedMaterialID));
    EXPECT_TRUE(IsAlive(renderer->GetInstanceID()));
}

TEST_F(UnloadUnusedAssetsTest, KeepLoadedObjectsSurviveWithWhatTheyReach)
{
    Texture2DStandIn* texture = NewAsset<Texture2DStandIn>("Kept");
    MaterialStandIn* material = NewMaterialWithTexture("KeptMaterial", texture);
    material->SetHideFlags(kKeepLoadedHideFlag);
    Texture2DStandIn* alone = NewAsset<Texture2DStandIn>("KeptAlone");
    alone->SetHideFlags(kKeepLoadedHideFlag);
    Texture2DStandIn* dontSave = NewAsset<Texture2DStandIn>("OtherFlags");
    dontSave->SetHideFlags(kDontSaveHideFlag);

    const int textureID = texture->GetInstanceID(), dontSaveID = dontSave->GetInstanceID();
    {
        LogCapture log;
        GarbageCollectSharedAssets(true);
    }
    EXPECT_TRUE(IsAlive(material->GetInstanceID()));
    EXPECT_TRUE(IsAlive(textureID));
    EXPECT_TRUE(IsAlive(alone->GetInstanceID()));
    EXPECT_FALSE(IsAlive(dontSaveID));   // only the keep-loaded flag protects
    DeleteObject(material);
    DeleteObject(texture);
    DeleteObject(alone);
}

TEST_F(UnloadUnusedAssetsTest, SceneSettingsAndGlobalManagersAreKept)
{
    RuntimeScene* scene = Manager().CreateScene();
    const int renderSettingsID = scene->GetLevelManagerID(kRenderSettings - kSceneSettings);
    ASSERT_TRUE(IsAlive(renderSettingsID));

    // A global manager slot holds a material: the manager and what it refers to are roots.
    Texture2DStandIn* texture = NewAsset<Texture2DStandIn>("ManagerTexture");
    MaterialStandIn* material = NewMaterialWithTexture("InManagerSlot", texture);
    SetManagerInContext(kResourceManager, material);
    {
        LogCapture log;
        GarbageCollectSharedAssets(false);
    }
    SetManagerInContext(kResourceManager, nullptr);
    EXPECT_TRUE(IsAlive(renderSettingsID));
    EXPECT_TRUE(IsAlive(material->GetInstanceID()));
    EXPECT_TRUE(IsAlive(texture->GetInstanceID()));
}

TEST_F(UnloadUnusedAssetsTest, SummaryReportsUnloadedAndRemainingCounts)
{
    NewAsset<Texture2DStandIn>("Unused1");
    NewAsset<Texture2DStandIn>("Unused2");
    const int before = CountObjects();

    LogCapture log;
    GarbageCollectSharedAssets(false);
    const std::string expectedFirst =
        FormatString("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n", 2, before - 2);
    const std::string& console = log.ConsoleText();
    ASSERT_EQ(console.compare(0, expectedFirst.size(), expectedFirst), 0) << console;
    const std::string second = console.substr(expectedFirst.size());
    EXPECT_EQ(second.rfind("Total: ", 0), 0u) << second;
    EXPECT_NE(second.find(" ms (FindLiveObjects: "), std::string::npos);
    EXPECT_NE(second.find(" ms CreateObjectMapping: "), std::string::npos);
    EXPECT_NE(second.find(" ms MarkObjects: "), std::string::npos);
    EXPECT_NE(second.find(" ms  DeleteObjects: "), std::string::npos);
    EXPECT_EQ(second.substr(second.size() - 6), " ms)\n\n");

    log.Clear();
    GarbageCollectSharedAssets(false);
    EXPECT_EQ(log.ConsoleText().rfind(FormatString(
                  "\nUnloading 0 unused Assets to reduce memory usage. Loaded Objects now: %d.\n", before - 2), 0),
              0u);
}

// A damaged scene can leave a pair where the game object lists a component that names no game
// object (or the other way round): the collector keeps both sides or neither, so the next
// scene switch never walks a freed half.
TEST_F(UnloadUnusedAssetsTest, BrokenGameObjectComponentPairsLiveAsOne)
{
    LineRendererStandIn* listedOnly = NewRendererUsing({});
    listedOnly->SetGameObjectInternal(nullptr);   // the scene game object still lists it

    // An asset pair whose component has lost its game object, reached only through the component.
    GameObject* assetObject = NewAsset<GameObject>("AssetObject");
    auto* assetComponent = static_cast<LineRendererStandIn*>(
        Object::Produce(LineRendererStandIn::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    assetObject->AddComponentInternal(assetComponent);
    assetComponent->SetGameObjectInternal(nullptr);
    assetObject->SetIsPersistent(true);
    assetComponent->SetIsPersistent(true);
    auto* user = static_cast<LineRendererStandIn*>(
        Object::Produce(LineRendererStandIn::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Holder->GetGameObject()->AddComponentInternal(user);
    user->m_Materials.push_back(PPtr<Object>(assetComponent->GetInstanceID()));

    const int listedID = listedOnly->GetInstanceID();
    const int assetObjectID = assetObject->GetInstanceID(), assetComponentID = assetComponent->GetInstanceID();
    {
        LogCapture log;
        GarbageCollectSharedAssets(true);
    }
    EXPECT_TRUE(IsAlive(listedID));
    EXPECT_TRUE(IsAlive(assetComponentID));
    EXPECT_TRUE(IsAlive(assetObjectID));

    // Mended, the unused asset pair goes as a whole.
    listedOnly->SetGameObjectInternal(m_Holder->GetGameObject());
    assetComponent->SetGameObjectInternal(assetObject);
    user->m_Materials.clear();
    {
        LogCapture log;
        GarbageCollectSharedAssets(true);
    }
    EXPECT_FALSE(IsAlive(assetComponentID));
    EXPECT_FALSE(IsAlive(assetObjectID));
}

namespace
{
// A managed heap that reaches one engine object, reported only as its scan ends (as a scan that
// fills no whole batch reports).
GenericSlowGarbageCollector* gLateHeapContext = nullptr;
int gLateHeapReached = 0;

const ManagedHeapCollector kLateReportingHeap{
    [](GenericSlowGarbageCollector& context, int32_t) {
        gLateHeapContext = &context;
        return true;
    },
    [](Object&, GenericSlowGarbageCollector&) {},
    [] {},
    [] { MarkInstanceID(gLateHeapReached, *gLateHeapContext); },
    [](Object&) {},
};
}  // namespace

TEST_F(UnloadUnusedAssetsTest, AnAssetTheManagedHeapReachesLastKeepsWhatItRefersTo)
{
    // A prefab's game object with its component, held only by a script's managed field.
    GameObject* prefab = NewAsset<GameObject>("Prefab");
    auto* component = static_cast<LineRendererStandIn*>(
        Object::Produce(LineRendererStandIn::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    prefab->AddComponentInternal(component);
    prefab->SetIsPersistent(true);
    component->SetIsPersistent(true);
    const int prefabID = prefab->GetInstanceID(), componentID = component->GetInstanceID();
    gLateHeapReached = prefabID;
    SetManagedHeapCollector(&kLateReportingHeap);
    {
        LogCapture log;
        GarbageCollectSharedAssets(true);
    }
    SetManagedHeapCollector(nullptr);
    EXPECT_TRUE(IsAlive(prefabID));
    EXPECT_TRUE(IsAlive(componentID)) << "the game object's component goes with it, not before it";
    DestroyObjectImmediate(prefab, false);
}

// Unused prefabs over more objects than one batch holds: however the collector orders them, a
// canvas's clean-up finds its game object, its scripts and its children's still there, and, as its
// game object goes too, tells its subtree nothing.
TEST_F(UnloadUnusedAssetsTest, ACanvasUnloadedWithItsScriptedSubtreeReachesNothingFreed)
{
    constexpr int kPrefabs = 8;
    constexpr int kScriptedChildren = 40;
    std::vector<int> ids;
    for (int i = 0; i < kPrefabs; ++i)
        MakePersistent(*NewCanvasPrefab(kScriptedChildren), ids);
    ASSERT_GT(ids.size(), size_t(3 * kMaxBatchDeleteObjects));
    CanvasStandIn::subtreesTold = 0;
    {
        LogCapture log;
        GarbageCollectSharedAssets(true);
    }
    EXPECT_EQ(CanvasStandIn::subtreesTold, 0);
    for (int id : ids)
        EXPECT_FALSE(IsAlive(id)) << id;
}
