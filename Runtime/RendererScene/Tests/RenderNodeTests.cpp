/*
 * Checks how a renderer's state is turned into the records of a RenderNodeQueue, along with the
 * base renderer's defaults, sorting key and bounds caching. Most cases configure a FakeRenderer,
 * call AddAsRenderNode and read the result back through GetNode. Nodes hold references to shared
 * material data and property sheets, which go back on Cleanup or when the queue is destroyed, so
 * some cases compare reference counts around that point. Probe anchors are real game objects that
 * a test creates and destroys itself, and the probe lookup is a global hook that has to be cleared
 * after use.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/RendererScene/Tests/FakeRenderer.h"
#include "Runtime/RendererScene/Tests/MaterialTestScope.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/SharedMaterialData.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"

namespace
{
// Joins a new game object and a new transform, both reset first, and moves the transform only once
// it is attached. The caller receives the transform but owns the whole game object, so the tests
// destroy it through GetGameObject.
Transform* NewAnchor(const Vector3f& position)
{
    auto* gameObject = static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* transform = static_cast<Transform*>(Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->Reset();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    transform->SetPosition(position);
    return transform;
}
}  // namespace

TEST(BaseRenderer, StartsWithTheDocumentedDefaults)
{
    FakeRenderer renderer(0, kRendererSprite);
    EXPECT_EQ(renderer.GetRendererType(), kRendererSprite);
    EXPECT_EQ(renderer.GetLightmapIndex(), 0xFFFF);
    EXPECT_EQ(renderer.GetRealtimeLightmapIndex(), 0xFFFF);
    // Both 16-bit indices packed into one word: two unset values of 0xFFFF fill all 32 bits.
    EXPECT_EQ(renderer.GetLightmapIndices(), 0xFFFFFFFFu);
    EXPECT_EQ(renderer.GetCastShadows(), 1);
    EXPECT_TRUE(renderer.GetReceiveShadows());
    EXPECT_FALSE(renderer.IsVisible());
    // The key for layer value 0 and order 0, as in the first row of the sorting key table below.
    EXPECT_EQ(renderer.GetSortingKey(), 0x80008000u);
    EXPECT_TRUE(renderer.IsTransformDirty());
    EXPECT_TRUE(renderer.IsBoundsDirty());
    EXPECT_FLOAT_EQ(renderer.GetLightmapST().x, 1.0f);
    EXPECT_FLOAT_EQ(renderer.GetLightmapST().z, 0.0f);
}

// Each signed 16-bit value is offset by 0x8000 so that it compares correctly as unsigned, with the
// layer value in the upper half. For {-1, 5} the halves are 0x7FFF and 0x8005, giving 0x7FFF8005.
TEST(BaseRenderer, SortingKeysOrderByLayerValueThenOrder)
{
    struct Case
    {
        int16_t layerValue;
        int16_t order;
        uint32_t expected;
    };
    const Case kCases[] = {
        {0, 0, 0x80008000u},
        {0, -32768, 0x80000000u},
        {0, 32767, 0x8000FFFFu},
        {-1, 5, 0x7FFF8005u},
        {2, -3, 0x80027FFDu},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(ComputeSortingKey(c.layerValue, c.order), c.expected) << c.layerValue << " " << c.order;
    // The extremes of two neighbouring layers: 0x7FFFFFFF against 0x80000000, so no order value
    // can lift a renderer into the next layer.
    EXPECT_LT(ComputeSortingKey(-1, 32767), ComputeSortingKey(0, -32768));
}

TEST(BaseRenderer, WorldBoundsAreRefreshedOnlyWhenStale)
{
    FakeRenderer renderer;
    renderer.matrix.SetScale(Vector3f(2, 3, 4));
    // Row 0, column 3 is the x translation. The fake's local bounds have half extents of 1, so the
    // scale of 2, 3, 4 shows up directly as the world extents.
    renderer.matrix.Get(0, 3) = 10.0f;
    const AABB& bounds = renderer.GetWorldAABB();
    EXPECT_FLOAT_EQ(bounds.m_Center.x, 10.0f);
    EXPECT_FLOAT_EQ(bounds.m_Extent.x, 2.0f);
    EXPECT_FLOAT_EQ(bounds.m_Extent.y, 3.0f);
    EXPECT_FLOAT_EQ(bounds.m_Extent.z, 4.0f);
    // The first call above cleared both dirty flags, so these two calls find nothing stale and the
    // update count stays at 1.
    renderer.GetWorldAABB();
    renderer.GetLocalAABB();
    EXPECT_EQ(renderer.transformUpdates, 1);
    EXPECT_FALSE(renderer.IsTransformDirty() || renderer.IsBoundsDirty());
}

TEST(RenderNodeQueue, NodeCapacityDoublesFromOne)
{
    RenderNodeQueue queue;
    std::vector<size_t> capacities;
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE(queue.AddNode(), nullptr);
        capacities.push_back(queue.GetNodeCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<size_t>{1, 2, 4}));
}

// The returned value is an offset into the queue's data, and sizes are rounded up to 8 bytes.
// Requests of 16, 4 and 16 therefore start at 0, 16 and 24 and use 16 + 8 + 16 = 40 bytes.
TEST(RenderNodeQueue, DataAllocationsReturnTheOldSizeAndKeepPointerAlignment)
{
    RenderNodeQueue queue;
    EXPECT_EQ(queue.AllocateData(16), 0u);
    EXPECT_EQ(queue.AllocateData(4), 16u);
    EXPECT_EQ(queue.AllocateData(16), 24u);  // 4 bytes padded to 8
    EXPECT_EQ(queue.GetDataSize(), 40u);
}

// gtest builds a new fixture for each test and destroys its members after the locals of the test
// body, so a queue gives its material references back while this scope still exists.
class RenderNodeTest : public testing::Test
{
protected:
    MaterialTestScope materials;
};

TEST_F(RenderNodeTest, AnEmptySlotGetsTheDefaultMaterialWithTagMinusOne)
{
    const int32_t tag = GetShaderTagID("RenderType");
    Material* material = materials.NewMaterial(materials.NewShader("Test/Tagged", ""));
    // Written straight into the tag map, so that the first slot has a value to find while the
    // default material, which lacks the tag, yields -1.
    material->GetTagMap()[tag] = 77;

    FakeRenderer renderer;
    renderer.materials = {PPtr<Material>(material), PPtr<Material>()};
    renderer.subsets = {4, 9};
    RenderNodeQueue queue;
    // The result is the node's index in the queue. The arguments 1 and 6 are only carried along
    // and come back as listIndex and nodeIndex.
    ASSERT_EQ(renderer.AddAsRenderNode(queue, 1, 6, tag), 0);
    const RenderNode& node = queue.GetNode(0);
    EXPECT_EQ(node.materialCount, 2);
    EXPECT_EQ(node.listIndex, 1);
    EXPECT_EQ(node.nodeIndex, 6);
    const RenderNodeMaterial* entries = queue.GetMaterials(node);
    EXPECT_EQ(entries[0].sharedMaterialData, material->PeekSharedMaterialData());
    EXPECT_EQ(entries[0].tagValue, 77);
    Material* fallback = Material::GetDefaultMaterial();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(entries[1].sharedMaterialData, fallback->PeekSharedMaterialData());
    EXPECT_EQ(entries[1].tagValue, -1);
    EXPECT_EQ(queue.GetSubsetIndices(node)[0], 4);
    EXPECT_EQ(queue.GetSubsetIndices(node)[1], 9);

    // The node holds one reference to each: the material's own plus the node's.
    EXPECT_EQ(entries[0].sharedMaterialData->GetRefCount(), 2);
    // Neither node nor entries may be read after this, as Cleanup empties the queue. The count is
    // therefore read through the material, which still has its own reference.
    queue.Cleanup();
    EXPECT_EQ(material->PeekSharedMaterialData()->GetRefCount(), 1);
    EXPECT_EQ(queue.GetNodeCount(), 0u);
}

TEST_F(RenderNodeTest, NodesCopyTheRendererAndRefreshAStaleTransformFirst)
{
    FakeRenderer renderer(0, kRendererSprite);
    // Clears the dirty flags a new renderer starts with. Without this call the node would get the
    // new matrix even if MarkTransformStale did nothing.
    renderer.GetWorldAABB();
    renderer.matrix.SetTranslate(Vector3f(1, 2, 3));
    renderer.MarkTransformStale();
    renderer.SetLightmapIndex(3);
    renderer.SetRealtimeLightmapIndex(5);
    renderer.SetLightmapST(Vector4f(0.5f, 0.5f, 0.25f, 0));
    renderer.canBatch = true;

    RenderNodeQueue queue;
    renderer.AddAsRenderNode(queue, -1, -1, -1);
    const RenderNode& node = queue.GetNode(0);
    EXPECT_FLOAT_EQ(node.worldMatrix.Get(1, 3), 2.0f);
    EXPECT_FLOAT_EQ(node.worldBounds.m_Center.z, 3.0f);
    // The realtime index 5 sits in the upper 16 bits and the lightmap index 3 in the lower ones.
    EXPECT_EQ(node.lightmapIndices, 0x00050003u);
    EXPECT_FLOAT_EQ(node.lightmapScaleOffset.z, 0.25f);
    EXPECT_EQ(node.rendererType, uint32_t(kRendererSprite));
    EXPECT_EQ(node.renderer, &renderer);
    EXPECT_EQ(node.materialCount, 0);
    EXPECT_EQ(node.reflectionProbeIndex, -1);
    EXPECT_EQ(node.reflectionProbeData, -1);
    EXPECT_EQ(node.customProperties, nullptr);
    EXPECT_EQ(node.customPropertiesHash, 0u);
    EXPECT_EQ(node.renderCallback, nullptr);
    EXPECT_EQ(node.cleanupCallback, nullptr);
    EXPECT_EQ(node.unusedIndex, -1);
    // Receiving shadows is on by default, and the default cast mode of 1 adds no flag of its own.
    EXPECT_EQ(node.flags, kRenderNodeCanBatch | kRenderNodeReceiveShadows);
}

// Only cast mode 2 sets the two-sided flag; modes 0 and 1 leave it out. The receive flag depends
// on its own setting alone, so the two combine freely.
TEST_F(RenderNodeTest, ShadowFlagsFollowTheCastAndReceiveModes)
{
    struct Case
    {
        uint8_t castShadows;
        bool receiveShadows;
        uint8_t expected;
    };
    const Case kCases[] = {
        {1, true, kRenderNodeReceiveShadows},
        {2, true, kRenderNodeTwoSidedShadows | kRenderNodeReceiveShadows},
        {2, false, kRenderNodeTwoSidedShadows},
        {0, false, 0},
    };
    for (const Case& c : kCases)
    {
        FakeRenderer renderer;
        renderer.SetCastShadows(c.castShadows);
        renderer.SetReceiveShadows(c.receiveShadows);
        // A queue per case keeps the node under test at index 0.
        RenderNodeQueue queue;
        renderer.AddAsRenderNode(queue, 0, 0, -1);
        EXPECT_EQ(queue.GetNode(0).flags, c.expected) << int(c.castShadows) << " " << c.receiveShadows;
    }
}

TEST_F(RenderNodeTest, AnAnchorWithoutAProbeCentresTheNodeBoundsOnIt)
{
    Transform* anchor = NewAnchor(Vector3f(7, 8, 9));
    FakeRenderer renderer;
    renderer.SetProbeAnchor(PPtr<Transform>(anchor));
    RenderNodeQueue queue;
    renderer.AddAsRenderNode(queue, 0, 0, -1);
    const RenderNode& node = queue.GetNode(0);
    // No probe query is installed here, so the anchor can only supply a position: the probe index
    // stays at -1 and the node's bounds are recentred.
    EXPECT_EQ(node.reflectionProbeIndex, -1);
    EXPECT_FLOAT_EQ(node.worldBounds.m_Center.x, 7.0f);
    EXPECT_FLOAT_EQ(node.worldBounds.m_Center.y, 8.0f);
    EXPECT_FLOAT_EQ(node.worldBounds.m_Center.z, 9.0f);
    EXPECT_FLOAT_EQ(node.worldBounds.m_Extent.x, 1.0f);  // only the centre moves
    DestroyObjectImmediate(anchor->GetGameObject(), true);
}

TEST_F(RenderNodeTest, CustomPropertiesAreSharedWithTheNodeUntilCleanup)
{
    auto* sheet = NewLabeled<ShaderPropertySheet>(kMemShader, kMemShader);
    sheet->SetFloat(FastPropertyName("_Strength"), 2.0f, false);
    // The node records the hash next to the sheet pointer, so it has to be computed after the last
    // property is set.
    sheet->UpdateHash();
    FakeRenderer renderer;
    renderer.SetCustomProperties(sheet);
    {
        // Two nodes each take a reference on top of the creator's, which makes 3; setting the
        // sheet on the renderer adds none. Leaving this block destroys the queue, which releases
        // both without an explicit Cleanup.
        RenderNodeQueue queue;
        renderer.AddAsRenderNode(queue, 0, 0, -1);
        renderer.AddAsRenderNode(queue, 0, 1, -1);
        EXPECT_EQ(queue.GetNode(1).customProperties, sheet);
        EXPECT_EQ(queue.GetNode(1).customPropertiesHash, sheet->GetHash());
        EXPECT_EQ(sheet->GetRefCount(), 3);
    }
    EXPECT_EQ(sheet->GetRefCount(), 1);
    // The renderer outlives the sheet's last reference, so it has to let go of the pointer first.
    renderer.SetCustomProperties(nullptr);
    sheet->Release(kMemShader);
}

TEST(RenderNodeQueue, CleanupCallsEachNodesCleanupCallbackWithItsIndex)
{
    // Static storage lets the lambda below reach the list without a capture. It also outlives one
    // run of the test, hence the clear.
    static std::vector<uint32_t> cleaned;
    cleaned.clear();
    RenderNodeQueue queue;
    for (int i = 0; i < 3; ++i)
    {
        RenderNode* node = queue.AddNode();
        // Filled in by hand, so that Cleanup finds no materials and no property sheet to release
        // on this node.
        node->materialCount = 0;
        node->customProperties = nullptr;
        RenderNodeCleanupCallback callback = [](RenderNodeQueue&, uint32_t index) { cleaned.push_back(index); };
        // Node 1 has no callback, so Cleanup has to skip it and report only 0 and 2.
        node->cleanupCallback = i == 1 ? nullptr : callback;
    }
    queue.Cleanup();
    EXPECT_EQ(cleaned, (std::vector<uint32_t>{0, 2}));
    EXPECT_EQ(queue.GetNodeCapacity(), 0u);
}

TEST_F(RenderNodeTest, AnAnchorWithAProbeHandsTheProbeToTheNode)
{
    Transform* anchor = NewAnchor(Vector3f(7, 8, 9));
    // Returning true means a probe was found, and the node then takes both output values as they
    // are.
    SetReflectionProbeAnchorQuery([](Transform&, int64_t& data, int32_t& index) {
        data = 0x1234;
        index = 3;
        return true;
    });
    FakeRenderer renderer;
    renderer.SetProbeAnchor(PPtr<Transform>(anchor));
    RenderNodeQueue queue;
    renderer.AddAsRenderNode(queue, 0, 0, -1);
    // The hook is global, so it is cleared at once or later tests with an anchor would find this
    // probe too. The node already holds its copies.
    SetReflectionProbeAnchorQuery(nullptr);
    const RenderNode& node = queue.GetNode(0);
    EXPECT_EQ(node.reflectionProbeData, 0x1234);
    EXPECT_EQ(node.reflectionProbeIndex, 3);
    EXPECT_FLOAT_EQ(node.worldBounds.m_Center.x, 0.0f);  // bounds stay the renderer's
    DestroyObjectImmediate(anchor->GetGameObject(), true);
}
