/*
 * Checks the line renderer through its public methods: point count and scene membership, bounds in
 * world and local space, the strip geometry made from its points, and its stored byte layout. The
 * fixture creates a game object with a Transform and a line component for each test, and flushes
 * the pending scene updates after both creation and destruction. RunJob takes the path from
 * renderer to vertices without a graphics device, by filling a strip job and running it straight
 * into a plain vector. The storage test compares raw bytes and then feeds the line data that uses
 * another name for its flag.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/MeshesRenderers/LineRenderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class LineRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gameObject = CreateGameObjectWithHideFlags("Line", true, 0, {"Transform"});
        line = static_cast<LineRenderer*>(ProduceComponent(*gameObject, LineRenderer::kClassID, nullptr));
        ASSERT_NE(line, nullptr);
        // Scene membership is settled by the pending updates, so they are flushed here before a
        // test asks IsInScene.
        Renderer::ProcessPendingSceneUpdates(true);
    }
    void TearDown() override
    {
        DestroyObjectImmediate(gameObject, true);
        Renderer::ProcessPendingSceneUpdates(true);
    }

    // The strip job the line would get, run with n = point count into a plain array.
    std::vector<LineStripVertex> RunJob()
    {
        // The count is kept in a local because the job no longer exists once LineStripGeometryJob
        // returns.
        const uint32_t points = line->GetStripPointCount();
        // One 16-byte aligned block holds the job and, from kLineStripJobPointsOffset on, its
        // points, so a single free releases both.
        void* memory = ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, kLineStripJobPointsOffset + points * sizeof(Vector3f), 16);
        auto* job = new (memory) LineStripJob();
        job->pointCount = points;
        job->transformPoints = 0;
        line->FillStripJob(*job, GetLineStripJobPoints(*job));
        // Each point yields two vertices, so 2 points need room for 4. The vector must keep its
        // size until the job has written through the raw pointer.
        std::vector<LineStripVertex> vertices(points * 2);
        job->output.vertices = vertices.data();
        job->output.vertexBytesOrCount = int32_t(points * 2);
        LineStripGeometryJob(job);  // frees the job data
        return vertices;
    }

    GameObject* gameObject = nullptr;
    LineRenderer* line = nullptr;
};
}  // namespace

TEST_F(LineRendererTest, ANewLineHasTwoWhiteWorldPositionsAndIsInTheScene)
{
    EXPECT_TRUE(line->GetUseWorldSpace());
    ASSERT_EQ(line->GetPositions().size(), 2u);
    EXPECT_EQ(line->GetPositions()[1], Vector3f(0, 0, 1));
    EXPECT_EQ(line->GetParameters().startColor, ColorRGBA32(255, 255, 255, 255));
    EXPECT_FLOAT_EQ(line->GetParameters().startWidth, 1.0f);
    EXPECT_TRUE(line->IsInScene());
    EXPECT_TRUE(line->CanBatch());
    const auto& list = GetGlobalCallbacks().rendererType[kRendererLine];
    EXPECT_TRUE(std::find(list.items, list.items + list.count, &LineRenderer::PrepareGeometry) != list.items + list.count);
}

TEST_F(LineRendererTest, VertexCountDecidesSceneMembershipAndNewPositionsAreZero)
{
    line->SetPosition(0, Vector3f(3, 4, 5));
    {
        LogCapture log;
        // A negative count logs an error and also leaves the line with no points, as the checks
        // after this block show.
        line->SetVertexCount(-3);
        EXPECT_TRUE(log.Contains("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!", kLogTypeError));
    }
    EXPECT_TRUE(line->GetPositions().empty());
    EXPECT_FALSE(line->IsInScene());

    line->SetVertexCount(2);
    line->SetPosition(0, Vector3f(3, 4, 5));
    // Shrinking keeps the leading points. One point is not enough for a strip, so the line leaves
    // the scene while position 0 stays stored.
    line->SetVertexCount(1);
    Renderer::ProcessPendingSceneUpdates(true);
    EXPECT_FALSE(line->IsInScene());
    EXPECT_EQ(line->GetPositions()[0], Vector3f(3, 4, 5));

    line->SetVertexCount(3);
    Renderer::ProcessPendingSceneUpdates(true);
    EXPECT_TRUE(line->IsInScene());
    ASSERT_EQ(line->GetPositions().size(), 3u);
    EXPECT_EQ(line->GetPositions()[0], Vector3f(3, 4, 5));
    // Unset positions are the origin, so bounds and the strip see defined values.
    EXPECT_EQ(line->GetPositions()[1], Vector3f(0, 0, 0));
    EXPECT_EQ(line->GetPositions()[2], Vector3f(0, 0, 0));
    // The points are (3, 4, 5) and twice the origin, which gives the box from (0, 0, 0) to (3, 4,
    // 5).
    const AABB& bounds = line->GetWorldAABB();
    EXPECT_EQ(bounds.GetMin(), Vector3f(0, 0, 0));
    EXPECT_EQ(bounds.GetMax(), Vector3f(3, 4, 5));
}

TEST_F(LineRendererTest, AnOutOfRangePositionIsRefusedButStillMarksTheBounds)
{
    // Asking for the bounds clears the dirty flag, so a flag seen later must come from
    // SetPosition.
    line->GetWorldAABB();
    ASSERT_FALSE(line->IsBoundsDirty());
    // With two points, 2 is the first index past the end and -1 the first one below the start.
    for (int32_t index : {2, -1})
    {
        LogCapture log;
        line->SetPosition(index, Vector3f(9, 9, 9));
        EXPECT_TRUE(log.Contains("LineRenderer.SetPosition index out of bounds!", kLogTypeError)) << index;
        EXPECT_TRUE(line->IsBoundsDirty()) << index;
        // Cleans the bounds again, so the next index is tested from the same state.
        line->GetWorldAABB();
    }
    EXPECT_EQ(line->GetPositions()[1], Vector3f(0, 0, 1));
}

TEST_F(LineRendererTest, BoundsCoverTheCentreLineInEitherSpace)
{
    line->SetPosition(0, Vector3f(0, 0, 0));
    line->SetPosition(1, Vector3f(10, 0, 0));
    // The width of 4 must not show in the bounds: points at x = 0 and x = 10 give centre 5 and
    // extent 5, with y and z extents of 0.
    line->GetParameters().startWidth = line->GetParameters().endWidth = 4.0f;
    AABB world = line->GetWorldAABB();
    EXPECT_EQ(world.m_Center, Vector3f(5, 0, 0));
    EXPECT_EQ(world.m_Extent, Vector3f(5, 0, 0));

    // Local positions follow the transform: moved by (0, 2, 0) and scaled by 2 in x.
    Transform* transform = static_cast<Transform*>(gameObject->GetTransform());
    transform->SetPosition(Vector3f(0, 2, 0));
    transform->SetLocalScale(Vector3f(2, 1, 1));
    line->SetUseWorldSpace(false);
    line->SetDirty();
    world = line->GetWorldAABB();
    // Local x from 0 to 10 becomes 0 to 20 after the scale, so centre and extent are both 10 in x,
    // and the move puts y at 2. The local box below keeps its centre at 5.
    EXPECT_EQ(world.m_Center, Vector3f(10, 2, 0));
    EXPECT_EQ(world.m_Extent, Vector3f(10, 0, 0));
    EXPECT_EQ(line->GetLocalAABB().m_Center, Vector3f(5, 0, 0));
}

TEST_F(LineRendererTest, LocalPositionsReachTheStripThroughTheTransformAtPreparation)
{
    line->SetUseWorldSpace(false);
    line->SetPosition(0, Vector3f(0, 0, -5));
    line->SetPosition(1, Vector3f(1, 0, -5));
    line->GetParameters().startColor = ColorRGBA32(255, 0, 0, 255);
    line->GetParameters().endColor = ColorRGBA32(0, 255, 0, 255);
    static_cast<Transform*>(gameObject->GetTransform())->SetPosition(Vector3f(0, 3, 0));
    const std::vector<LineStripVertex> vertices = RunJob();
    // Two points give four vertices. The first pair lies evenly around y = 3, so its y values add
    // up to 6 whichever vertex is the upper one.
    ASSERT_EQ(vertices.size(), 4u);
    // Width 1 across y around the moved centre line.
    EXPECT_FLOAT_EQ(vertices[0].position.y + vertices[1].position.y, 6.0f);
    EXPECT_FLOAT_EQ(vertices[2].position.x, 1.0f);
    EXPECT_EQ(vertices[0].color, ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(vertices[3].color, ColorRGBA32(0, 255, 0, 255));
}

namespace
{
// The tail of a stored line: positions, parameters, world-space flag.
void ExpectStoredTail(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& tail)
{
    // Without this check a short buffer would move the iterator below to before the start of the
    // vector. The assertion returns from the helper in that case.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - long(tail.size()), bytes.end()), tail);
}

// Appends the value's bytes in the host's own order and without padding, so the expected tail is
// packed field after field.
template <class T>
void Put(std::vector<uint8_t>& out, T value)
{
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out.insert(out.end(), raw, raw + sizeof(T));
}

// Data of an older line that stored the world-space flag as "m_WorldSpace".
struct OlderLineData
{
    bool world = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(world, "m_WorldSpace");
    }
};
}  // namespace

TEST_F(LineRendererTest, StoredLayoutAndTheFormerWorldSpaceName)
{
    line->SetPosition(1, Vector3f(1, 2, 3));
    line->GetParameters().startWidth = 0.5f;
    line->GetParameters().endColor = ColorRGBA32(1, 2, 3, 4);
    std::vector<uint8_t> tail;
    Put<int32_t>(tail, 2);
    for (float f : {0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 3.0f})
        Put<float>(tail, f);
    Put<float>(tail, 0.5f);
    Put<float>(tail, 1.0f);
    Put<uint32_t>(tail, 0xFFFFFFFFu);
    // On a little-endian host this is stored as the bytes 1, 2, 3, 4, the r, g, b, a of the end
    // colour set above.
    Put<uint32_t>(tail, 0x04030201u);
    Put<uint8_t>(tail, 1);
    const std::vector<uint8_t> written = WriteTransferBytes(*line);
    ExpectStoredTail(written, tail);

    OlderLineData older;
    // The line starts with the flag true, so reading false proves that the value came from the
    // data. The second read turns it back and rules out a flag that is merely reset.
    CheckedReadTransferBytes(older, *line, 0, "LineRenderer");
    EXPECT_FALSE(line->GetUseWorldSpace());
    older.world = true;
    CheckedReadTransferBytes(older, *line, 0, "LineRenderer");
    EXPECT_TRUE(line->GetUseWorldSpace());
}
