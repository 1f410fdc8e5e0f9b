/*
 * Checks the life of canvas batches: how they are set up, which list holds them, what they draw
 * and what happens when their canvas goes away. A batch takes part in two structures at once. An
 * IntermediateRenderers list, either a camera's or the scene's global one, frees it on Clear,
 * while the owner list merely links it so that the canvas can reach it. NewBatch builds nearly
 * identical batches for the tests, and DrawRecordingDevice captures what Render sends to the
 * device.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/RendererScene/CanvasBatchIntermediateRenderer.h"
#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"

namespace
{
// Records the buffer draws and shared property sheets the batches hand to the device.
class DrawRecordingDevice : public RecordingGfxDevice
{
public:
    // The object installs itself as the current device and removes itself when destroyed. Tests
    // declare it before their lists, so it is destroyed after them and is still current while they
    // are torn down.
    DrawRecordingDevice() { SetGfxDevice(this); }
    ~DrawRecordingDevice() override { SetGfxDevice(nullptr); }

    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                     const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                     const VertexInputBindings& bindings) override
    {
        (void)streams, (void)declaration, (void)bindings;
        // One entry is stored per range, so a call with several ranges counts as several draws.
        for (int32_t i = 0; i < rangeCount; ++i)
            draws.push_back({indexBuffer, streamCount, ranges[i]});
    }
    // Just the address is kept, so tests compare sheets by identity and the sheet has to outlive
    // the comparison.
    void SetShaderPropertiesShared(const ShaderPropertySheet& properties) override { sheets.push_back(&properties); }

    struct Draw
    {
        IndexBuffer* indexBuffer;
        int32_t streamCount;
        DrawBuffersRange range;
    };
    std::vector<Draw> draws;
    std::vector<const ShaderPropertySheet*> sheets;
};

Matrix4x4f ScaleMatrix(float x, float y, float z)
{
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(x, y, z));
    return matrix;
}

// Centre at the origin and extent 1, so a scale shows up directly as the world extent.
const AABB kUnitBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1));

CanvasBatchIntermediateRenderer* NewBatch(IntermediateRendererOwnerList* canvas, IntermediateRenderers* camera,
                                          int32_t layer = 0, const Matrix4x4f& matrix = ScaleMatrix(1, 1, 1))
{
    CanvasBatchGeometry geometry;
    // A made-up address that serves as an identity to compare. The recording device stores the
    // pointer without reading through it, so no real buffer is needed.
    geometry.indexBuffer = reinterpret_cast<IndexBuffer*>(uintptr_t(0x40));
    return CreateCanvasBatchRenderer(canvas, geometry, matrix, kUnitBox, PPtr<Material>(), layer, 1, true, camera);
}
}  // namespace

TEST(IntermediateRenderer, TransformTypeComesFromTheAxisLengths)
{
    struct Case
    {
        Vector3f scale;
        int32_t expected;
    };
    // Equal axes of length 1 give 0, equal axes of another length give 1 and unequal axes give 2.
    // A difference of 0.000001 still counts as no scale, while a zero scale gives 2 although its
    // axes are equal.
    const Case kCases[] = {
        {Vector3f(1, 1, 1), 0},
        {Vector3f(2, 2, 2), 1},
        {Vector3f(1, 2, 1), 2},
        {Vector3f(1, 1.000001f, 1), 0},
        {Vector3f(0, 0, 0), 2},
    };
    IntermediateRenderers list;
    for (const Case& c : kCases)
    {
        CanvasBatchIntermediateRenderer* renderer = NewBatch(nullptr, &list, 0, ScaleMatrix(c.scale.x, c.scale.y, c.scale.z));
        EXPECT_EQ(renderer->PeekTransformInfo().transformType, c.expected) << c.scale.x << " " << c.scale.y;
    }
}

TEST(IntermediateRenderer, InitializeFixesTransformBoundsAndVisibility)
{
    IntermediateRenderers list;
    Matrix4x4f matrix = ScaleMatrix(2, 2, 2);
    // Row 1, column 3 is the translation along y. With the scale of 2, the unit box ends up with
    // its centre at y = 0 * 2 + 5 = 5 and an extent of 1 * 2 = 2, which the bounds checks below
    // expect.
    matrix.Get(1, 3) = 5.0f;
    CanvasBatchIntermediateRenderer* renderer = NewBatch(nullptr, &list, 40, matrix);
    EXPECT_EQ(renderer->GetLayer(), 0);  // 40 is no layer
    EXPECT_EQ(renderer->GetRendererType(), kRendererIntermediate);
    EXPECT_TRUE(renderer->IsVisible());
    EXPECT_FALSE(renderer->IsTransformDirty() || renderer->IsBoundsDirty());
    EXPECT_EQ(renderer->GetMaterialCount(), 1);
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_FLOAT_EQ(list.GetBounds()[0].m_Center.y, 5.0f);
    EXPECT_FLOAT_EQ(list.GetBounds()[0].m_Extent.x, 2.0f);
    EXPECT_EQ(list.GetNodes()[0].renderer, renderer);
    EXPECT_EQ(list.GetNodes()[0].staticIndex, -1);

    CanvasBatchIntermediateRenderer* layered = NewBatch(nullptr, &list, 31);
    // Layer 31 is the highest one that fits: 1 shifted left by 31 is 0x80000000, which needs an
    // unsigned mask.
    EXPECT_EQ(layered->GetLayerMask(), 0x80000000u);
    EXPECT_EQ(list.GetNodes()[1].layer, 31u);
}

TEST(IntermediateRenderer, ClearingFromAnIndexKeepsTheEntriesBefore)
{
    IntermediateRenderers list;
    std::vector<CanvasBatchIntermediateRenderer*> made;
    for (int i = 0; i < 5; ++i)
    {
        made.push_back(NewBatch(nullptr, &list));
        // The sort value tags each batch with its position, so the check after Clear can tell
        // which ones survived and not just how many.
        made.back()->SetSortValue(i);
    }
    // Drops entries 3 and 4 and keeps 0 to 2. The pointers in made for the dropped entries must
    // not be used afterwards.
    list.Clear(3);
    ASSERT_EQ(list.GetCount(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<CanvasBatchIntermediateRenderer*>(list.GetNodes()[i].renderer)->GetSortValue(), int32_t(i));
    // An index past the end, 7 with three entries, changes nothing.
    list.Clear(7);
    EXPECT_EQ(list.GetCount(), 3u);
    list.Clear(0);
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(IntermediateRenderer, BatchesWithoutACameraGoToTheGlobalListUntilTheFrameEnds)
{
    RendererScene& scene = GetRendererScene();
    IntermediateRenderers cameraList;
    // With neither canvas nor camera the batch lands in the scene's list. That list is shared by
    // the whole process, so the count of 1 relies on earlier tests having emptied it, as this one
    // does.
    NewBatch(nullptr, nullptr);
    NewBatch(nullptr, &cameraList);
    EXPECT_EQ(scene.GetIntermediateRenderers().GetCount(), 1u);
    EXPECT_EQ(cameraList.GetCount(), 1u);
    scene.ClearIntermediateRenderers();
    EXPECT_EQ(scene.GetIntermediateRenderers().GetCount(), 0u);
    EXPECT_EQ(cameraList.GetCount(), 1u);
}

TEST(IntermediateRenderer, ABatchReplaysItsDrawCallsInOrder)
{
    DrawRecordingDevice device;
    IntermediateRenderers list;
    CanvasBatchIntermediateRenderer* batch = NewBatch(nullptr, &list);
    ShaderPropertySheet sheet(kMemRenderer);
    // The braces hold first byte, index count, base vertex and vertex count. The second call thus
    // starts at byte 12 and draws 3 indices over 3 vertices from base vertex 4.
    batch->AddDrawCall({0, 6, 0, 4}, 1, 2, nullptr);
    batch->AddDrawCall({12, 3, 4, 3}, 3, 4, &sheet);
    batch->Render(0, VertexInputBindings());
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].range.indexCount, 6u);
    EXPECT_EQ(device.draws[1].range.firstByte, 12u);
    EXPECT_EQ(device.draws[1].range.baseVertex, 4);
    EXPECT_EQ(device.draws[1].range.vertexCount, 3u);
    EXPECT_EQ(device.draws[1].indexBuffer, batch->GetGeometry().indexBuffer);
    EXPECT_EQ(device.draws[1].streamCount, 1);
    // Two draws but one sheet: the call added with a null sheet sends no properties to the device.
    EXPECT_EQ(device.sheets, (std::vector<const ShaderPropertySheet*>{&sheet}));
    EXPECT_EQ(batch->GetDrawRecordSortValue(), 0);
}

TEST(IntermediateRenderer, ACanvasDestroyedMidFrameLeavesItsBatchesUnlinkedAndDrawingNothing)
{
    DrawRecordingDevice device;
    RendererScene& scene = GetRendererScene();
    std::vector<CanvasBatchIntermediateRenderer*> batches;
    {
        // The inner scope ends the canvas while the scene still holds its three batches, which is
        // the situation under test.
        IntermediateRendererOwnerList canvas;
        for (int i = 0; i < 3; ++i)
        {
            batches.push_back(NewBatch(&canvas, nullptr));
            batches.back()->AddDrawCall({0, 3, 0, 3}, 0, 0, nullptr);
        }
        std::vector<CanvasBatchIntermediateRenderer*> walked;
        canvas.ForEach([&](IntermediateRenderer& r) { walked.push_back(static_cast<CanvasBatchIntermediateRenderer*>(&r)); });
        // Walking the owner list gives the batches in the order they were added.
        EXPECT_EQ(walked, batches);

        // Detaching has to come before the canvas is destroyed, since the batches are linked into
        // a list that lives inside it. It also drops their draw calls, so a later Render has
        // nothing to replay.
        DetachCanvasBatchRenderers(canvas);
        EXPECT_TRUE(canvas.IsEmpty());
    }  // the canvas is gone
    for (CanvasBatchIntermediateRenderer* batch : batches)
    {
        EXPECT_FALSE(batch->GetLink().IsInList());
        EXPECT_EQ(batch->GetLink().previous, nullptr);
        EXPECT_EQ(batch->GetDrawCallCount(), 0u);
        // The batch is still allocated, because the scene's list owns it, so rendering it is valid
        // and simply draws nothing.
        batch->Render(0, VertexInputBindings());
    }
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(scene.GetIntermediateRenderers().GetCount(), 3u);
    scene.ClearIntermediateRenderers();  // frees them without touching the canvas
    EXPECT_EQ(scene.GetIntermediateRenderers().GetCount(), 0u);
}

TEST(IntermediateRenderer, OwnerEventsOtherThanDestructionKeepTheDrawData)
{
    IntermediateRenderers list;
    IntermediateRendererOwnerList owner;
    CanvasBatchIntermediateRenderer* batch = NewBatch(&owner, &list);
    batch->AddDrawCall({0, 3, 0, 3}, 0, 0, nullptr);
    // Events 1 and 2 leave the draw calls alone; event 0, sent further down, is the one that
    // empties them.
    NotifyIntermediateRenderers(owner, 1);
    NotifyIntermediateRenderers(owner, 2);
    EXPECT_EQ(batch->GetDrawCallCount(), 1u);
    EXPECT_TRUE(batch->GetLink().IsInList());
    NotifyIntermediateRenderers(owner, 0);
    EXPECT_EQ(batch->GetDrawCallCount(), 0u);
    EXPECT_TRUE(batch->GetLink().IsInList());  // the list itself does not change
    // Freeing the batch through the camera's list also removes it from the owner, which is still
    // alive here, so the owner is left with no link to a freed batch.
    list.Clear(0);
    EXPECT_TRUE(owner.IsEmpty());  // destruction unlinks from a live owner
}

TEST(IntermediateRenderer, MovingABatchToAnotherOwnerUnlinksItFirst)
{
    IntermediateRenderers list;
    IntermediateRendererOwnerList first;
    IntermediateRendererOwnerList second;
    CanvasBatchIntermediateRenderer* a = NewBatch(&first, &list);
    CanvasBatchIntermediateRenderer* b = NewBatch(&first, &list);
    // The batch is still linked into first at this point. PushBack has to take it out before
    // linking it again, or both owners would share one link; b must stay reachable from first.
    second.PushBack(*a);
    std::vector<IntermediateRenderer*> inFirst;
    first.ForEach([&](IntermediateRenderer& r) { inFirst.push_back(&r); });
    EXPECT_EQ(inFirst, (std::vector<IntermediateRenderer*>{b}));
    EXPECT_FALSE(second.IsEmpty());
}
