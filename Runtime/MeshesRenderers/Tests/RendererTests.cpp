#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/MeshesRenderers/Tests/RendererTestSupport.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"

namespace
{
// Renderers on game objects over the process-wide renderer scene; every object made through
// New is destroyed afterwards and the scene-update lists are drained.
class RendererTest : public testing::Test
{
protected:
    void SetUp() override { Renderer::ProcessPendingSceneUpdates(true); }
    void TearDown() override
    {
        for (RendererTestObject* object : m_Objects)
            DestroyRendererObject(object);
        for (int32_t id : m_Materials)
            if (Object* material = Object::IDToPointer(id))
                DestroyObjectImmediate(material, true);
        Renderer::ProcessPendingSceneUpdates(true);
        GetRendererScene().ClearIntermediateRenderers();
    }

    RendererTestObject* New(bool active = true)
    {
        m_Objects.push_back(NewRendererObject(active));
        return m_Objects.back();
    }
    Material* NewMaterial(const char* name)
    {
        Material* material = Material::NewRuntimeMaterial();
        material->SetName(name);
        m_Materials.push_back(material->GetInstanceID());
        return material;
    }
    void Track(Object* object)
    {
        if (object != nullptr)
            m_Materials.push_back(object->GetInstanceID());
    }
    // One camera's culling that saw the renderer.
    static void SeeByCamera(Renderer& renderer)
    {
        int32_t index = renderer.GetSceneHandle();
        CullingOutput output;
        output.visible[kCullingListDynamic].indices = &index;
        output.visible[kCullingListDynamic].size = 1;
        GetRendererScene().OnSceneCulled(output, nullptr);
    }

private:
    std::vector<RendererTestObject*> m_Objects;
    std::vector<int32_t> m_Materials;
};
}  // namespace

TEST_F(RendererTest, StartsWithTheRendererDefaults)
{
    RendererTestObject* object = New();
    TestRenderer& renderer = *object->renderer;
    EXPECT_EQ(renderer.GetRendererType(), kRendererMesh);
    EXPECT_EQ(renderer.GetReflectionProbeUsage(), 1u);
    EXPECT_EQ(renderer.GetUseLightProbes(), 1u);
    EXPECT_EQ(renderer.GetSortingKey(), 0x80008000u);
    EXPECT_EQ(renderer.GetMaterialCount(), 1);  // reset with defaults gives one slot
    EXPECT_TRUE(renderer.GetEnabled());
    EXPECT_FALSE(renderer.IsInScene());
}

TEST_F(RendererTest, RegistrationWaitsForThePendingPassAndAnActiveGameObject)
{
    RendererTestObject* object = New(false);
    TestRenderer& renderer = *object->renderer;
    renderer.SetEnabled(true);
    Renderer::ProcessPendingSceneUpdates(true);
    EXPECT_FALSE(renderer.IsInScene());
    EXPECT_FALSE(renderer.IsQueuedForSceneUpdate());

    object->gameObject->Activate();
    EXPECT_FALSE(renderer.IsInScene());  // not at once
    EXPECT_TRUE(renderer.IsQueuedForSceneUpdate());
    Renderer::ProcessPendingSceneUpdates(false);
    ASSERT_TRUE(renderer.IsInScene());
    const SceneNode& node = GetRendererScene().GetNodes()[renderer.GetSceneHandle()];
    EXPECT_EQ(node.renderer, static_cast<BaseRenderer*>(&renderer));
    EXPECT_FALSE(node.boundsDirty);

    object->gameObject->Deactivate(0);
    EXPECT_FALSE(renderer.IsInScene());
}

TEST_F(RendererTest, EnablingAndDisablingBeforeThePassLeavesItUnregistered)
{
    RendererTestObject* object = New();
    TestRenderer& renderer = *object->renderer;
    Renderer::ProcessPendingSceneUpdates(true);
    renderer.SetEnabled(false);
    renderer.SetEnabled(true);
    renderer.SetEnabled(false);
    EXPECT_TRUE(renderer.IsQueuedForSceneUpdate());  // an unregistered renderer stays queued
    Renderer::ProcessPendingSceneUpdates(false);
    EXPECT_FALSE(renderer.IsInScene());
    EXPECT_FALSE(renderer.IsQueuedForSceneUpdate());
}

TEST_F(RendererTest, DisablingAVisibleRendererRemovesItAndReportsInvisibility)
{
    RendererTestObject* object = New();
    TestRenderer& renderer = *object->renderer;
    Renderer::ProcessPendingSceneUpdates(true);
    ASSERT_TRUE(renderer.IsInScene());
    SeeByCamera(renderer);
    EXPECT_TRUE(renderer.IsVisible());
    EXPECT_EQ(object->listener->heard, (std::vector<std::string>{"OnBecameVisible"}));

    renderer.SetEnabled(false);
    EXPECT_FALSE(renderer.IsInScene());
    EXPECT_FALSE(renderer.IsVisible());
    EXPECT_EQ(object->listener->heard, (std::vector<std::string>{"OnBecameVisible", "OnBecameInvisible"}));
    EXPECT_EQ(object->events, (std::vector<int>{0, 1, 1}));
}

TEST_F(RendererTest, ARendererDestroyedInsideCullingGetsOneInvisibilityAndIsNotCalledAgain)
{
    RendererTestObject* first = New();
    RendererTestObject* second = New();
    Renderer::ProcessPendingSceneUpdates(true);
    SeeByCamera(*second->renderer);
    RendererScene& scene = GetRendererScene();
    const size_t before = scene.GetNodeCount();

    // A script destroys the renderer while culling holds the table.
    scene.SetPreventAddRemove(true);
    DestroyObjectImmediate(second->renderer, true);
    scene.SetPreventAddRemove(false);
    EXPECT_EQ(second->listener->heard, (std::vector<std::string>{"OnBecameVisible", "OnBecameInvisible"}));
    EXPECT_EQ(scene.GetNodeCount(), before);

    // No on-screen camera applied the removal: the next frame does, without calling it.
    scene.NotifyInvisible();
    scene.NotifyInvisible();
    EXPECT_EQ(scene.GetNodeCount(), before - 1);
    EXPECT_EQ(second->listener->heard.size(), 2u);
    EXPECT_EQ(scene.GetNodes()[first->renderer->GetSceneHandle()].renderer, static_cast<BaseRenderer*>(first->renderer));
}

TEST_F(RendererTest, TheTableKeepsHandlesCurrentWhenItMovesNodes)
{
    RendererTestObject* a = New();
    RendererTestObject* b = New();
    RendererTestObject* c = New();
    Renderer::ProcessPendingSceneUpdates(true);
    const SceneHandle aHandle = a->renderer->GetSceneHandle();
    a->renderer->SetEnabled(false);
    for (RendererTestObject* object : {b, c})
        EXPECT_EQ(GetRendererScene().GetNodes()[object->renderer->GetSceneHandle()].renderer,
                  static_cast<BaseRenderer*>(object->renderer));
    EXPECT_EQ(c->renderer->GetSceneHandle(), aHandle);
}

TEST_F(RendererTest, ATransformChangeRefreshesTheNodeBoundsBeforeCulling)
{
    RendererTestObject* object = New();
    TestRenderer& renderer = *object->renderer;
    Renderer::ProcessPendingSceneUpdates(true);
    auto* transform = static_cast<Transform*>(object->gameObject->GetTransform());
    transform->SetPosition(Vector3f(0, 6, 0));
    RendererScene& scene = GetRendererScene();
    EXPECT_TRUE(scene.GetNodes()[renderer.GetSceneHandle()].boundsDirty);
    scene.UpdateDirtyBounds();
    EXPECT_FLOAT_EQ(scene.GetBounds()[renderer.GetSceneHandle()].m_Center.y, 6.0f);
    EXPECT_FALSE(scene.GetNodes()[renderer.GetSceneHandle()].boundsDirty);

    AABB bounds;
    ASSERT_TRUE(GetRendererWorldBounds(*object->gameObject, bounds));
    EXPECT_FLOAT_EQ(bounds.m_Center.y, 6.0f);
    ASSERT_TRUE(GetRendererBoundsInTransformSpace(*object->gameObject, bounds));
    EXPECT_FLOAT_EQ(bounds.m_Center.y, 0.0f);
    EXPECT_FLOAT_EQ(bounds.m_Extent.x, 1.0f);

    renderer.localBounds = AABB(Vector3f(1, 1, 1), Vector3f(0, 0, 0));
    renderer.SetDirty();
    ASSERT_FALSE(GetRendererWorldBounds(*object->gameObject, bounds));  // zero extent
    EXPECT_FLOAT_EQ(bounds.m_Center.x, 0.0f);
}

TEST_F(RendererTest, AStaticallyBatchedRendererWithoutItsRootDrawsWithIdentity)
{
    RendererTestObject* object = New();
    TestRenderer& renderer = *object->renderer;
    static_cast<Transform*>(object->gameObject->GetTransform())->SetPosition(Vector3f(3, 0, 0));
    renderer.SetSubsetIndices({0});
    renderer.SetStaticBatchRoot(PPtr<Transform>(123456789));
    renderer.MarkTransformChanged();
    const TransformInfo& info = renderer.GetTransformInfo();
    EXPECT_FLOAT_EQ(info.worldMatrix.Get(0, 3), 0.0f);
    EXPECT_EQ(renderer.GetRenderTransform(), Renderer::GetIdentityTransform());
    EXPECT_EQ(Renderer::GetIdentityTransform()->GetGameObject()->GetHideFlags(), 61u);
}

TEST_F(RendererTest, SortingOrderSetsTheLowHalfOfTheSortKey)
{
    struct Case
    {
        int32_t scriptValue;
        int16_t stored;
        uint32_t key;
    };
    const Case kCases[] = {
        {-32768, -32768, 0x80000000u},
        {32767, 32767, 0x8000FFFFu},
        {40000, -25536, 0x80001C40u},  // the low 16 bits, sign-extended
        {-1, -1, 0x80007FFFu},
    };
    RendererTestObject* object = New();
    for (const Case& c : kCases)
    {
        RendererSetSortingOrderFromScript(*object->renderer, c.scriptValue);
        EXPECT_EQ(object->renderer->GetSortingOrder(), c.stored) << c.scriptValue;
        EXPECT_EQ(object->renderer->GetSortingKey(), c.key) << c.scriptValue;
    }
}

TEST_F(RendererTest, TheScriptMaterialIsOneInstanceMadeOnFirstUse)
{
    RendererTestObject* object = New();
    TestRenderer& renderer = *object->renderer;
    Material* shared = NewMaterial("Stone");
    RendererSetMaterialFromScript(renderer, shared);
    Material* first = RendererGetMaterialFromScript(renderer);
    Track(first);
    Material* second = RendererGetMaterialFromScript(renderer);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, shared);
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first->GetName(), "Stone (Instance)");
    EXPECT_EQ(renderer.GetMaterial(0).GetInstanceID(), first->GetInstanceID());
}

TEST_F(RendererTest, SettingTheScriptMaterialKeepsALongerList)
{
    RendererTestObject* object = New();
    TestRenderer& renderer = *object->renderer;
    Material* a = NewMaterial("A");
    Material* b = NewMaterial("B");
    renderer.SetMaterialCount(3);
    renderer.SetMaterial(a->GetInstanceID(), 2);
    RendererSetMaterialFromScript(renderer, b);
    EXPECT_EQ(renderer.GetMaterialCount(), 3);
    EXPECT_EQ(renderer.GetMaterial(0).GetInstanceID(), b->GetInstanceID());
    EXPECT_EQ(renderer.GetMaterial(2).GetInstanceID(), a->GetInstanceID());

    renderer.SetMaterialCount(0);
    RendererSetMaterialFromScript(renderer, nullptr);
    EXPECT_EQ(renderer.GetMaterialCount(), 1);
    EXPECT_TRUE(renderer.GetMaterial(0).IsNull());
    EXPECT_TRUE(renderer.GetMaterial(5).IsNull());  // out of range reads as empty
}

TEST_F(RendererTest, ConsistencyExtendsTheSubsetIndicesToTheMaterialCount)
{
    RendererTestObject* object = New();
    TestRenderer& renderer = *object->renderer;
    renderer.SetSubsetIndices({7, 9});
    renderer.SetMaterialCount(4);  // the count change repairs at once
    renderer.SetSubsetIndices({7, 9});
    renderer.CheckConsistency();
    EXPECT_EQ(renderer.GetSubsetIndices(), (std::vector<uint32_t>{7, 9, 2, 3}));
    EXPECT_EQ(renderer.GetSubsetIndex(1), 9);

    renderer.ClearSubsetIndices();
    renderer.SetSubsetIndex(2, 11);
    EXPECT_EQ(renderer.GetSubsetIndices(), (std::vector<uint32_t>{0, 1, 11, 3}));
    renderer.SetSubsetIndex(9, 1);  // outside: ignored
    EXPECT_EQ(renderer.GetSubsetIndices().size(), 4u);
}

TEST_F(RendererTest, PropertySheetsAreCopiedWhenShared)
{
    RendererTestObject* object = New();
    TestRenderer& renderer = *object->renderer;
    ShaderPropertySheet& sheet = renderer.GetOrCreatePropertySheet();
    EXPECT_EQ(&renderer.GetOrCreatePropertySheet(), &sheet);
    sheet.AddRef();  // a render node holds it
    ShaderPropertySheet& copy = renderer.GetOrCreatePropertySheet();
    EXPECT_NE(&copy, &sheet);
    EXPECT_EQ(sheet.GetRefCount(), 1);
    sheet.Release(kMemShader);
    renderer.ClearPropertySheet();
    EXPECT_EQ(renderer.GetCustomProperties(), nullptr);
}

TEST_F(RendererTest, RenderersQueuedDuringAPassWaitForTheDeferredPass)
{
    RendererTestObject* object = New();
    TestRenderer& renderer = *object->renderer;
    Renderer::ProcessPendingSceneUpdates(true);
    // Locked like culling: the addition is refused, the renderer stays outside.
    renderer.SetEnabled(false);
    GetRendererScene().SetPreventAddRemove(true);
    renderer.SetEnabled(true);
    Renderer::ProcessPendingSceneUpdates(false);
    EXPECT_FALSE(renderer.IsInScene());
    GetRendererScene().SetPreventAddRemove(false);
    renderer.QueueSceneUpdate(true);
    Renderer::ProcessPendingSceneUpdates(false);
    EXPECT_TRUE(renderer.IsInScene());
}

TEST_F(RendererTest, ARendererQueuedWhilePendingUpdatesRunWaitsForTheNextFullPass)
{
    RendererTestObject* first = New();
    RendererTestObject* second = New();
    Renderer::ProcessPendingSceneUpdates(true);
    second->renderer->SetEnabled(false);
    first->renderer->QueueSceneUpdate(true);
    first->renderer->onRegistration = [&] { second->renderer->SetEnabled(true); };
    Renderer::ProcessPendingSceneUpdates(false);
    first->renderer->onRegistration = nullptr;
    EXPECT_TRUE(second->renderer->IsQueuedForSceneUpdate());
    Renderer::ProcessPendingSceneUpdates(false);  // the deferred list waits
    EXPECT_FALSE(second->renderer->IsInScene());
    Renderer::ProcessPendingSceneUpdates(true);
    EXPECT_TRUE(second->renderer->IsInScene());
}

TEST_F(RendererTest, TheFramesRendererStepRegistersQueuedRenderers)
{
    RendererTestObject* object = New();
    GetRendererScene();  // installs the frame hooks
    ASSERT_NE(GetPlayerLoopHooks().BeforeRendering, nullptr);
    EXPECT_FALSE(object->renderer->IsInScene());
    GetPlayerLoopHooks().BeforeRendering();
    EXPECT_TRUE(object->renderer->IsInScene());
}
