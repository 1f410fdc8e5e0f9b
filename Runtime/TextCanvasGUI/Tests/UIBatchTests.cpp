/*
 * Tests how UI elements are ordered and joined into batches, first the sort alone and then the
 * whole generation. The sort tests build records by hand and compare the order of their indices.
 * The generation tests build a canvas with images or meshes, run UpdateCanvases, and then read the
 * canvas's batch data or what the device was given to write. Colour space and worker count are
 * process-wide settings, so the tests that change them do so for a limited stretch.
 */
#include <cmath>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/SharedMeshData.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/RendererScene/Tests/CullingWorkers.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Canvas/UIBatchRecord.h"
#include "Runtime/TextCanvasGUI/Tests/CanvasTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace UI;

namespace
{
// A record of a flat rectangle for the sort alone.
UIBatchRecord SortRecord(int32_t material, float x, float y, float w, float h, bool flat = true, bool nested = false)
{
    // Fields not set below are zero in each record, so two records differ only by what the caller
    // passes.
    UIBatchRecord record = {};
    record.material = material;
    record.canvasBounds = MinMaxAABB(Vector3f(x, y, 0), Vector3f(x + w, y + h, 0));
    // With the far corner negated, two rectangles overlap when one's first vector is below the
    // other's second in all four components. For x from 0 to 10 against 10 to 20, 0 < 20 holds but
    // -10 < -10 does not, so touching is no overlap.
    record.rectangleVectors[0] = Vector4f(x, y, -(x + w), -(y + h));
    record.rectangleVectors[1] = Vector4f(x + w, y + h, -x, -y);
    record.flat = flat;
    record.nestedPlaceholder = nested;
    return record;
}

// Returns the records' input positions in sorted order, not their materials: {0, 2, 1} means that
// the third record moved ahead of the second.
std::vector<int32_t> SortedMaterials(std::vector<UIBatchRecord> records, int32_t cell = 10)
{
    for (size_t i = 0; i < records.size(); ++i)
        records[i].index = int32_t(i);
    std::vector<UIBatchRecord> sorted(records.size());
    SortUIBatchRecords(records.data(), int32_t(records.size()), sorted.data(), cell);
    std::vector<int32_t> order;
    for (const UIBatchRecord& record : sorted)
        order.push_back(record.index);
    return order;
}

// Runs a colour-space query for one test.
int gTestColorSpace = 0;
// Reads the global at each call, so a test sets gTestColorSpace before it installs the query.
bool TestColorSpaceQuery(int& colorSpace)
{
    colorSpace = gTestColorSpace;
    return true;
}
}  // namespace

TEST(SortUIBatchRecords, OrdersByOverlapMaterialAndPlane)
{
    struct Case
    {
        const char* name;
        std::vector<UIBatchRecord> records;
        std::vector<int32_t> order;
    };
    // In the second case the last record, at 50 to 60, is clear of the one before it, at 0 to 10,
    // and may move ahead to join the first. In the third the middle one spans 45 to 55; moving
    // past it would change which is drawn on top. The two cases with a record at 100 overlap
    // nothing, so only that record's flags hold the order.
    const Case cases[] = {
        {"overlapping images of different materials keep hierarchy order",
         {SortRecord(2, 0, 0, 10, 10), SortRecord(1, 5, 5, 10, 10)},
         {0, 1}},
        {"non-overlapping same material joins across a non-overlapping other material",
         {SortRecord(1, 0, 0, 10, 10), SortRecord(2, 0, 0, 10, 10), SortRecord(1, 50, 50, 10, 10)},
         {0, 2, 1}},
        {"an other material overlapping the later image keeps it apart",
         {SortRecord(1, 0, 0, 10, 10), SortRecord(2, 45, 45, 10, 10), SortRecord(1, 50, 50, 10, 10)},
         {0, 1, 2}},
        {"a record out of the canvas plane stays at its place and nothing after goes below it",
         {SortRecord(1, 0, 0, 10, 10), SortRecord(2, 100, 100, 5, 5, false), SortRecord(1, 50, 50, 10, 10)},
         {0, 1, 2}},
        {"a nested placeholder breaks like geometry out of the plane",
         {SortRecord(1, 0, 0, 10, 10), SortRecord(0, 100, 100, 5, 5, true, true), SortRecord(1, 50, 50, 10, 10)},
         {0, 1, 2}},
        {"rectangles that only touch do not overlap",
         {SortRecord(1, 0, 0, 10, 10), SortRecord(2, 10, 0, 10, 10), SortRecord(1, 20, 0, 10, 10)},
         {0, 2, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SortedMaterials(c.records), c.order) << c.name;
}

TEST(SortUIBatchRecords, HugeOrBrokenRectanglesAndCellZeroFinish)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Sizes that cannot be walked cell by cell: one rectangle reaches from -1e30 to 1e30 and one
    // has an infinite width.
    std::vector<UIBatchRecord> records = {SortRecord(1, 0, 0, 10, 10), SortRecord(1, -1e30f, -1e30f, 2e30f, 2e30f),
                                          SortRecord(1, 0, 0, inf, 10), SortRecord(1, 5, 5, 1, 1)};
    // A NaN compares false with everything, so a loop or sort relying on such a bound could go
    // wrong.
    records[2].canvasBounds.m_Min.x = std::nanf("");
    // The result has as many entries as the input by construction; what counts is that the sort
    // returns, here even with a cell size of 0.
    EXPECT_EQ(SortedMaterials(records, 0).size(), 4u);
}

TEST(SortUIBatchRecords, ClipRectanglesWithinAMillionthStillBatch)
{
    UIBatchRecord a = SortRecord(1, 0, 0, 10, 10);
    UIBatchRecord b = SortRecord(1, 5, 5, 10, 10);
    a.clipEnabled = b.clipEnabled = true;
    a.clipRect = Rectf(1.0f, 1.0f, 8.0f, 8.0f);
    // Both offsets survive rounding: floats just below 8 lie about 4.8e-7 apart, so the height
    // really becomes the next smaller value. Each difference stays under a millionth, while the
    // 0.01 tried below does not.
    b.clipRect = Rectf(1.0f + 5e-7f, 1.0f, 8.0f, 8.0f - 5e-7f);
    EXPECT_TRUE(UIRecordsShareDrawState(a, b));
    b.clipRect.x = 1.01f;
    EXPECT_FALSE(UIRecordsShareDrawState(a, b));
}

using UIBatchGenerationTest = CanvasTest;

TEST_F(UIBatchGenerationTest, SameMaterialImagesShareOneRangeAroundANonOverlappingOtherMaterial)
{
    Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay);
    Material* common = NewMaterial();
    NewImage("A", GameObjectOf(*canvas), Rectf(0, 0, 10, 10), common);
    NewImage("Other", GameObjectOf(*canvas), Rectf(0, 0, 10, 10), NewMaterial());
    NewImage("B", GameObjectOf(*canvas), Rectf(200, 200, 10, 10), common);
    UpdateCanvases();
    const CanvasBatchData& data = canvas->GetBatchData();
    // Three images give two batches: B lies far from Other, so it can be drawn before it and join
    // A.
    ASSERT_EQ(data.GetBatches().size(), 2u);
    EXPECT_EQ(data.GetBatches()[0].materialInstanceID, common->GetInstanceID());
    EXPECT_EQ(data.GetBatches()[0].drawRangeCount, 1);
    // Two quads in one range: 2 x 4 vertices and 2 x 6 indices.
    EXPECT_EQ(data.GetDrawRanges()[0].range.vertexCount, 8u);
    EXPECT_EQ(data.GetDrawRanges()[0].range.indexCount, 12u);
}

TEST_F(UIBatchGenerationTest, ZeroWidthImagesAreSkippedInScreenSpaceAndDrawnInWorldSpace)
{
    for (int32_t mode : {int32_t(kCanvasRenderOverlay), int32_t(kCanvasRenderWorld)})
    {
        Canvas* canvas = NewCanvas("Canvas", mode);
        // The width is 0 and the height 10, so the image has no area but still has an extent in
        // one direction.
        NewImage("Line", GameObjectOf(*canvas), Rectf(3, 0, 0, 10), NewMaterial());
        UpdateCanvases();
        EXPECT_EQ(canvas->GetBatchData().GetBatches().size(), mode == kCanvasRenderWorld ? 1u : 0u) << mode;
    }
}

TEST_F(UIBatchGenerationTest, SameMaterialRecordsPast65535VerticesSplitIntoRangesOfOneBatch)
{
    Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay);
    Material* material = NewMaterial();
    Mesh* mesh = NewQuadStripMesh(10000);  // 40,000 vertices
    // Both renderers share the mesh and the material. Together they have 80,000 vertices, more
    // than 16-bit indices can address, so the material keeps them in one batch while the size
    // forces a second range.
    for (int i = 0; i < 2; ++i)
    {
        CanvasRenderer* renderer = AddRenderer(*NewUIObject("Many", &GameObjectOf(*canvas)));
        renderer->SetMesh(mesh);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material, 0);
    }
    UpdateCanvases();
    const CanvasBatchData& data = canvas->GetBatchData();
    ASSERT_EQ(data.GetBatches().size(), 1u);
    EXPECT_EQ(data.GetBatches()[0].drawRangeCount, 2);
    EXPECT_EQ(data.GetDrawRanges()[1].range.baseVertex, 40000);
    // The first range holds 10,000 quads of 6 indices, and 60,000 indices of 2 bytes are 120,000
    // bytes.
    EXPECT_EQ(data.GetDrawRanges()[1].range.firstByte, 120000u);
    const std::vector<uint16_t> indices = WrittenIndices(*canvas);
    ASSERT_EQ(indices.size(), 120000u);
    // Indices are relative to their range's base vertex.
    EXPECT_EQ(indices[60000], 0);
    // The last quad starts at vertex 4 x 9,999 = 39,996, and its sixth index returns to that first
    // vertex. Counted from the start of the buffer it would be 79,996, which does not fit 16 bits.
    EXPECT_EQ(indices[119999], 39996);
}

TEST_F(UIBatchGenerationTest, ARecordBeyondSixteenBitsIsSkippedWithAWarningAndTheRestDraws)
{
    Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay);
    Material* material = NewMaterial();
    CanvasRenderer* huge = AddRenderer(*NewUIObject("Huge", &GameObjectOf(*canvas)));
    // Meshes stop at 65,535 vertices; a damaged sub-mesh record can still claim more.
    Mesh* mesh = NewQuadStripMesh(100);
    // Changes only the count in the record; the mesh itself still has 400 vertices.
    const_cast<SharedMeshData&>(mesh->GetSharedMeshData()).m_SubMeshes[0].vertexCount = 70000;
    huge->SetMesh(mesh);
    huge->SetMaterialCount(1);
    huge->SetMaterial(material, 0);
    NewImage("Small", GameObjectOf(*canvas), Rectf(0, 0, 10, 10), material);
    LogCapture log;
    UpdateCanvases();
    EXPECT_TRUE(log.Contains("UI element has more than 65535 vertices and is not drawn.", kLogTypeWarning));
    // The one range left has four vertices, so it is the small image: skipping the huge element
    // does not stop those after it.
    ASSERT_EQ(canvas->GetBatchData().GetUsedRangeCount(), 1);
    EXPECT_EQ(canvas->GetBatchData().GetDrawRanges()[0].range.vertexCount, 4u);
}

TEST_F(UIBatchGenerationTest, AnUnloadedMaterialIsSkippedWithoutError)
{
    Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay);
    Material* gone = NewMaterial();
    NewImage("Gone", GameObjectOf(*canvas), Rectf(0, 0, 10, 10), gone);
    NewImage("Kept", GameObjectOf(*canvas), Rectf(20, 0, 10, 10), NewMaterial());
    // Destroyed after the image was given it, so the renderer still refers to a material that no
    // longer exists.
    DestroyObjectImmediate(gone, true);
    // Capturing starts after the destruction, so the count below covers the canvas update alone.
    LogCapture log;
    UpdateCanvases();
    EXPECT_EQ(canvas->GetBatchData().GetBatches().size(), 1u);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(UIBatchGenerationTest, ACanvasWithAlphaZeroHasNoBatchesAndKeepsItsBuffers)
{
    Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay);
    NewImage("Image", GameObjectOf(*canvas), Rectf(0, 0, 10, 10), NewMaterial());
    UpdateCanvases();
    ASSERT_EQ(canvas->GetBatchData().GetBatches().size(), 1u);
    // Remembered from a normal update, to be compared after the canvas has become invisible.
    VertexBuffer* buffer = canvas->GetBatchData().GetVertexBuffer();
    AddGroup(GameObjectOf(*canvas), 0.0f);
    // Marks the elements changed so that the next update generates again, now with the group's
    // alpha of 0.
    canvas->MarkElementsDirty();
    UpdateCanvases();
    EXPECT_TRUE(canvas->GetBatchData().GetBatches().empty());
    EXPECT_EQ(canvas->GetBatchData().GetVertexBuffer(), buffer);
}

TEST_F(UIBatchGenerationTest, VertexColoursInGammaAndLinearSpaceAndPositionsInCanvasSpace)
{
    struct Case
    {
        int colorSpace;
        uint8_t red;
    };
    // Only red shows the difference: 0.5 gives 128 as it is, and decoded 0.214041 x 255 + 0.5 is
    // 55.08, so 55. Green at 1 is the same in both spaces, and alpha is not decoded, so it stays
    // 128.
    for (const Case c : {Case{0, 128}, Case{1, 55}})
    {
        gTestColorSpace = c.colorSpace;
        SetActiveColorSpaceQuery(&TestColorSpaceQuery);
        Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay);
        CanvasRenderer* image = NewImage("Image", GameObjectOf(*canvas), Rectf(0, 0, 10, 20), NewMaterial());
        image->SetColor(ColorRGBA(0.5f, 1.0f, 0.0f, 0.5f));
        TransformOf(*image).SetLocalPosition(Vector3f(5.0f, 7.0f, 0.0f));
        UpdateCanvases();
        const std::vector<UIVertex> vertices = WrittenVertices(*canvas);
        ASSERT_EQ(vertices.size(), 4u);
        EXPECT_EQ(vertices[0].color.r, c.red) << c.colorSpace;  // 0.5, or 0.214041 decoded
        EXPECT_EQ(vertices[0].color.g, 255);
        EXPECT_EQ(vertices[0].color.a, 128);  // floor(0.5 x 255 + 0.5)
        // Vertex 2 is the far corner: the image's size of 10 by 20 plus its local position of 5
        // and 7.
        EXPECT_FLOAT_EQ(vertices[2].position.x, 15.0f);
        EXPECT_FLOAT_EQ(vertices[2].position.y, 27.0f);
        EXPECT_FLOAT_EQ(vertices[0].normal.z, -1.0f);
        // The query is process-wide, so it is removed before another test can see it.
        SetActiveColorSpaceQuery(nullptr);
        GetEffectiveColorSpace();
        DestroyObjectImmediate(canvas->GetGameObject(), true);
    }
}

TEST_F(UIBatchGenerationTest, BatchesRangesAndBytesAreTheSameWithZeroOneAndSevenWorkers)
{
    std::vector<std::vector<uint8_t>> firstBytes;
    // Builds the same scene once for each worker count and turns the result into bytes, so that
    // any difference in order or content shows up in a plain comparison.
    for (int workers : kCullingWorkerCounts)
    {
        ScopedCullingWorkers scheduler(workers);
        Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay);
        Material* materials[3] = {NewMaterial(), NewMaterial(), NewMaterial()};
        // Sixty columns and fifty rows, 8 units apart, with widths of 6, 7 and 8. The widest just
        // touch their right neighbours without overlapping. As 7 leaves 1 when divided by 3, the
        // material index equals i % 3 and changes from each cell to the next.
        for (int i = 0; i < 3000; ++i)
            NewImage("Cell", GameObjectOf(*canvas), Rectf(float(i % 60) * 8.0f, float(i / 60) * 8.0f, 6.0f + float(i % 3), 6.0f),
                     materials[(i * 7) % 3]);
        // Drops what earlier passes wrote, so the bytes collected below belong to this pass.
        device.writtenBatches.clear();
        UpdateCanvases();
        std::vector<uint8_t> bytes;
        // Takes the range count and leaves out the material's instance id, because each pass makes
        // new materials whose ids can differ.
        for (const UIBatch& batch : canvas->GetBatchData().GetBatches())
            bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&batch.drawRangeCount),
                         reinterpret_cast<const uint8_t*>(&batch.drawRangeCount) + 4);
        for (int r = 0; r < canvas->GetBatchData().GetUsedRangeCount(); ++r)
        {
            const DrawBuffersRange& range = canvas->GetBatchData().GetDrawRanges()[size_t(r)].range;
            bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&range), reinterpret_cast<const uint8_t*>(&range + 1));
        }
        for (const std::vector<uint8_t>& written : device.writtenBatches)
            bytes.insert(bytes.end(), written.begin(), written.end());
        // Guards the comparison: without it, three passes that wrote nothing would count as equal.
        // The 3,000 quads need at least this many vertex bytes, and the indices and ranges come on
        // top.
        EXPECT_GT(bytes.size(), 3000u * 4u * sizeof(UIVertex));
        firstBytes.push_back(bytes);
        DestroyObjectImmediate(canvas->GetGameObject(), true);
    }
    EXPECT_EQ(firstBytes[0], firstBytes[1]);
    EXPECT_EQ(firstBytes[0], firstBytes[2]);
}

TEST_F(UIBatchGenerationTest, AnUnchangedCanvasSchedulesNoGenerationAndWritesNoBuffer)
{
    Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay);
    NewImage("Image", GameObjectOf(*canvas), Rectf(0, 0, 10, 10), NewMaterial());
    UpdateCanvases();
    // Forgets the calls of the first update, which had to write the buffers, so that only the
    // second one is judged.
    device.ClearCalls();
    UpdateCanvases();
    EXPECT_TRUE(device.CallsStartingWith("BeginBufferWrite").empty());
    EXPECT_TRUE(device.CallsStartingWith("UpdateBuffer").empty());
    // The batch of the first update is still there, so an unchanged canvas can go on drawing from
    // it.
    EXPECT_EQ(canvas->GetBatchData().GetBatches().size(), 1u);
}
