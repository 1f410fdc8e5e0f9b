/*
 * Checks the table in RendererScene that gives each registered renderer a slot, with bounds and a
 * visibility byte stored per slot. Most cases fill it with FakeRenderers, which count the
 * callbacks they receive, and play through frames: NotifyInvisible opens a frame, Cull stands for
 * one camera, and ApplyPendingRemovals follows rendering. A removal moves the last node into the
 * freed slot and changes that renderer's handle, while a locked table only marks nodes for later.
 * The last cases use the global scene, so they take out the renderers they add.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/RendererScene/Tests/FakeRenderer.h"
#include "Runtime/RendererScene/CanvasBatchIntermediateRenderer.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A table of `count` registered renderers, ids 0..count-1.
class RendererSceneTest : public testing::Test
{
protected:
    void Fill(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The table keeps plain pointers to the renderers, so each lives in its own allocation
            // and stays put when this vector grows.
            renderers.push_back(std::make_unique<FakeRenderer>(i));
            AddToScene(scene, *renderers.back());
        }
    }
    // The ids of the renderers in table order.
    std::vector<int> Order() const
    {
        std::vector<int> ids;
        for (size_t i = 0; i < scene.GetNodeCount(); ++i)
            ids.push_back(static_cast<FakeRenderer*>(scene.GetNodes()[i].renderer)->id);
        return ids;
    }
    // Every registered renderer's stored handle names its own slot.
    void ExpectHandlesMatchSlots() const
    {
        for (size_t i = 0; i < scene.GetNodeCount(); ++i)
            EXPECT_EQ(static_cast<FakeRenderer*>(scene.GetNodes()[i].renderer)->handle, SceneHandle(i));
    }
    // The values are slots in the table, which match renderer ids only until a removal moves a
    // node.
    void Cull(const std::vector<int32_t>& visible)
    {
        FakeCullingOutput output(visible);
        scene.OnSceneCulled(output.output, nullptr);
    }
    // Looks the renderer up by id and uses its current handle, which may have changed since Fill.
    // The handle is dropped even if the table only marks the node, so handles and slots agree
    // again only after pending removals are applied. The object itself stays in the vector, so its
    // counters remain readable.
    void Remove(int id)
    {
        FakeRenderer& renderer = *renderers[size_t(id)];
        scene.RemoveRenderer(renderer.handle);
        renderer.handle = kInvalidSceneHandle;
    }

    RendererScene scene;
    std::vector<std::unique_ptr<FakeRenderer>> renderers;
};
}  // namespace

TEST_F(RendererSceneTest, AddingTakesTheRenderersBoundsLayerAndANewIndex)
{
    FakeRenderer renderer(7);
    renderer.matrix.SetTranslate(Vector3f(5, 0, 0));
    renderer.SetLayerValue(9);
    // The handle is the slot and has nothing to do with the id: renderer 7 lands in slot 0 of the
    // empty table.
    EXPECT_EQ(AddToScene(scene, renderer), 0);
    ASSERT_EQ(scene.GetNodeCount(), 1u);
    const SceneNode& node = scene.GetNodes()[0];
    EXPECT_EQ(node.renderer, &renderer);
    EXPECT_EQ(node.layer, 9u);
    EXPECT_EQ(node.staticIndex, -1);
    EXPECT_EQ(node.lodMask, 0u);
    EXPECT_FALSE(node.boundsDirty || node.removalPending || node.wantsWillRender);
    EXPECT_FLOAT_EQ(scene.GetBounds()[0].m_Center.x, 5.0f);
    EXPECT_EQ(scene.GetVisibility()[0], 0);
    EXPECT_EQ(scene.GetStaticCount(), 0u);
    EXPECT_EQ(scene.GetDynamicCount(), 1u);
}

TEST_F(RendererSceneTest, RemovingMovesTheLastNodeIntoTheHole)
{
    Fill(4);
    Remove(3);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
    // With 0, 1 and 2 left, the last node goes from slot 2 to slot 1 and its renderer's handle is
    // rewritten to match. Removing 3 before that moved nothing, as it was the last node itself.
    Remove(1);
    EXPECT_EQ(Order(), (std::vector<int>{0, 2}));
    EXPECT_EQ(renderers[2]->handle, 1);
    ExpectHandlesMatchSlots();
}

TEST_F(RendererSceneTest, AMovedNodeKeepsItsDirtyBoundsQueued)
{
    Fill(3);
    scene.SetDirtyBounds(2);
    // Node 2 moves to slot 0 while its bounds are queued under slot 2, so the queue entry has to
    // follow it. Otherwise the update would look at a slot that is gone.
    Remove(0);
    ASSERT_EQ(renderers[2]->handle, 0);
    EXPECT_TRUE(scene.GetNodes()[0].boundsDirty);
    renderers[2]->matrix.SetTranslate(Vector3f(0, 3, 0));
    // Adding the renderer already cached its bounds, so the new matrix counts only once the
    // transform is marked stale.
    renderers[2]->MarkTransformStale();
    scene.UpdateDirtyBounds();
    EXPECT_FLOAT_EQ(scene.GetBounds()[0].m_Center.y, 3.0f);
    EXPECT_FALSE(scene.GetNodes()[0].boundsDirty);
}

TEST_F(RendererSceneTest, HandlesOutsideTheTableAreRefused)
{
    Fill(2);
    // One value below the range, the first one past the two nodes, and one far past the end. A
    // capture per handle makes sure each of them logs its own error.
    for (SceneHandle handle : {-1, 2, 100})
    {
        LogCapture capture;
        EXPECT_EQ(scene.RemoveRenderer(handle), nullptr) << handle;
        EXPECT_TRUE(capture.Contains("Invalid SceneHandle", kLogTypeError)) << handle;
    }
    EXPECT_EQ(scene.GetNodeCount(), 2u);
}

TEST_F(RendererSceneTest, ALockedTableRefusesAdditionsAndDefersRemovals)
{
    Fill(10);
    scene.SetPreventAddRemove(true);
    FakeRenderer late(99);
    EXPECT_EQ(scene.AddRenderer(late), kInvalidSceneHandle);
    // A locked table still returns the renderer but only marks its node, so slots and handles hold
    // still for code that is walking the table.
    EXPECT_EQ(scene.RemoveRenderer(8), renderers[8].get());
    EXPECT_EQ(scene.RemoveRenderer(3), renderers[3].get());
    EXPECT_EQ(scene.RemoveRenderer(3), renderers[3].get());  // asked twice, removed once
    EXPECT_EQ(scene.GetNodeCount(), 10u);
    EXPECT_TRUE(scene.GetNodes()[3].removalPending);
    EXPECT_TRUE(scene.GetNodes()[8].removalPending);

    scene.ApplyPendingRemovals();  // still locked: nothing moves
    EXPECT_EQ(scene.GetNodeCount(), 10u);
    scene.SetPreventAddRemove(false);
    scene.ApplyPendingRemovals();
    // 8 goes first (node 9 moves into it), then 3 takes the former node 9.
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 9, 4, 5, 6, 7}));
    EXPECT_EQ(renderers[9]->handle, 3);
    EXPECT_EQ(scene.GetPendingRemovalCount(), 0u);
    ExpectHandlesMatchSlots();
}

TEST_F(RendererSceneTest, PendingRemovalsOfTheLastNodesOnlyShrink)
{
    Fill(4);
    scene.SetPreventAddRemove(true);
    // Both marked nodes are at the end of the table, so 0 and 1 keep their slots when the removals
    // are applied.
    scene.RemoveRenderer(3);
    scene.RemoveRenderer(2);
    scene.SetPreventAddRemove(false);
    scene.ApplyPendingRemovals();
    EXPECT_EQ(Order(), (std::vector<int>{0, 1}));
}

TEST_F(RendererSceneTest, ARendererSeenByTwoCamerasBecomesVisibleOnce)
{
    Fill(3);
    Cull({0, 2});
    // No NotifyInvisible comes between the two calls, so they count as two cameras of one frame
    // and renderer 2 is announced by the first only.
    Cull({2});
    EXPECT_EQ(renderers[0]->becameVisible, 1);
    EXPECT_EQ(renderers[1]->becameVisible, 0);
    EXPECT_EQ(renderers[2]->becameVisible, 1);
    EXPECT_TRUE(renderers[2]->IsVisible());
}

// NotifyInvisible runs before any camera of its frame has culled, so it can only judge the frame
// before. Renderer 0 is last seen in frame n: the call in n+1 still finds that sighting and stays
// quiet, and the call in n+2 finds none in n+1 and reports it.
TEST_F(RendererSceneTest, InvisibilityIsReportedByTheNotifyOfTheFrameAfterTheLastSighting)
{
    Fill(2);
    // Frame n: both seen.
    scene.NotifyInvisible();
    Cull({0, 1});
    // Frame n+1: only renderer 1 seen.
    scene.NotifyInvisible();
    EXPECT_EQ(renderers[0]->becameInvisible, 0);
    Cull({1});
    EXPECT_EQ(renderers[1]->becameVisible, 1);  // still visible: not announced again
    // Frame n+2, before it renders.
    scene.NotifyInvisible();
    EXPECT_EQ(renderers[0]->becameInvisible, 1);
    EXPECT_FALSE(renderers[0]->IsVisible());
    EXPECT_EQ(renderers[1]->becameInvisible, 0);
    // Unseen from then on: reported once only.
    scene.NotifyInvisible();
    scene.NotifyInvisible();
    EXPECT_EQ(renderers[0]->becameInvisible, 1);
    EXPECT_EQ(renderers[1]->becameInvisible, 1);
}

// The node moved into a removed one's slot keeps its visibility byte as it was: a renderer seen
// only last frame is still reported invisible on time, and is not announced visible again.
TEST_F(RendererSceneTest, ANodeMovedIntoAHoleKeepsItsVisibilityHistory)
{
    Fill(3);
    scene.NotifyInvisible();
    Cull({1, 2});
    scene.NotifyInvisible();   // the next frame: renderer 2 was seen last frame only
    // Read before the removal, as slot 2 no longer exists afterwards. Renderer 0 was never seen,
    // so its byte left in slot 0 would wipe out what is known about renderer 2.
    const uint8_t before = scene.GetVisibility()[2];
    Remove(0);
    ASSERT_EQ(renderers[2]->handle, 0);
    EXPECT_EQ(scene.GetVisibility()[0], before);
    // Slot 1 is still renderer 1, so renderer 2, now in slot 0, goes unseen for this frame and is
    // due at the next notify.
    Cull({1});
    EXPECT_EQ(renderers[2]->becameVisible, 1);
    scene.NotifyInvisible();
    EXPECT_EQ(renderers[2]->becameInvisible, 1);
    EXPECT_EQ(renderers[1]->becameInvisible, 0);
}

TEST_F(RendererSceneTest, ARendererDestroyedWhileBecomingVisibleIsSkippedAndRemovedLater)
{
    Fill(4);
    // Renderer 0's script destroys renderer 2, which this camera also sees.
    renderers[0]->onVisible = [this](FakeRenderer&) { Remove(2); };
    // The visible list is fixed before the callbacks run and still names slot 2 when its turn
    // comes, so the walk has to check the pending mark. Slot 2 stays occupied until then, which
    // keeps index 3 pointing at renderer 3.
    Cull({0, 2, 3});
    EXPECT_EQ(renderers[2]->becameVisible, 0);
    EXPECT_EQ(renderers[3]->becameVisible, 1);
    EXPECT_TRUE(scene.GetNodes()[2].removalPending);
    EXPECT_EQ(scene.GetNodeCount(), 4u);

    scene.ApplyPendingRemovals();  // after the on-screen camera
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 3}));
    ExpectHandlesMatchSlots();
}

TEST_F(RendererSceneTest, RemovalsLeftFromAFrameWithoutOnScreenCameraAreAppliedBeforeNotifying)
{
    Fill(3);
    Cull({1});
    scene.NotifyInvisible();
    // An off-screen camera's callback destroys renderer 1; no on-screen camera applies it.
    scene.SetPreventAddRemove(true);
    Remove(1);
    scene.SetPreventAddRemove(false);
    FakeRenderer* gone = renderers[1].get();
    // Renderer 1 was not seen since the last notify and would be reported now, so the pending
    // removal has to be applied first. Renderer 2 then moves into slot 1.
    scene.NotifyInvisible();
    EXPECT_EQ(gone->becameInvisible, 0);  // the table does not call it again
    EXPECT_EQ(Order(), (std::vector<int>{0, 2}));
    ExpectHandlesMatchSlots();
}

TEST_F(RendererSceneTest, ARendererDestroyedInsideBecameInvisibleIsRemovedSafely)
{
    Fill(3);
    Cull({0, 1});
    scene.NotifyInvisible();
    // Renderer 0 destroys renderer 1 when it is told it is no longer seen.
    renderers[0]->onInvisible = [this](FakeRenderer&) { Remove(1); };
    // Both are due in this one pass. Renderer 0 comes first and marks renderer 1 before its turn,
    // so 1 is skipped; the removal is applied by the time the call returns, without a separate
    // ApplyPendingRemovals.
    scene.NotifyInvisible();
    EXPECT_EQ(renderers[0]->becameInvisible, 1);
    EXPECT_EQ(renderers[1]->becameInvisible, 0);
    EXPECT_EQ(Order(), (std::vector<int>{0, 2}));
    ExpectHandlesMatchSlots();
}

TEST_F(RendererSceneTest, DirtyBoundsAreRefreshedOnlyForDirtyNodes)
{
    Fill(2);
    for (auto& renderer : renderers)
    {
        renderer->matrix.SetTranslate(Vector3f(0, 0, 4));
        renderer->MarkTransformStale();
    }
    // Both renderers moved, but only slot 1 is reported to the table, so slot 0 keeps the bounds
    // taken when it was added. Marking the slot twice must not refresh it twice.
    scene.SetDirtyBounds(1);
    scene.SetDirtyBounds(1);
    scene.UpdateDirtyBounds();
    EXPECT_FLOAT_EQ(scene.GetBounds()[0].m_Center.z, 0.0f);
    EXPECT_FLOAT_EQ(scene.GetBounds()[1].m_Center.z, 4.0f);
    EXPECT_EQ(renderers[1]->transformUpdates, 2);  // at add, then once for the two marks
}

TEST(RendererSceneGlobal, TheCulledSceneListReachesTheTable)
{
    RendererScene& scene = GetRendererScene();
    FakeRenderer renderer(1);
    renderer.handle = scene.AddRenderer(renderer);
    FakeCullingOutput output({renderer.handle});
    // Goes through the global callback and not through OnSceneCulled, so the count below proves
    // that the table listens to it.
    GetGlobalCallbacks().sceneCulled.Invoke(output.output, static_cast<const RendererCullData*>(nullptr));
    EXPECT_EQ(renderer.becameVisible, 1);
    // The global scene outlives this local renderer and would be left with a dangling pointer.
    scene.RemoveRenderer(renderer.handle);
}

TEST(RendererSceneGlobal, ThePlayerLoopHooksRunTheFrameSteps)
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    ASSERT_NE(hooks.BeforeRendering, nullptr);
    ASSERT_NE(hooks.AfterRendering, nullptr);
    RendererScene& scene = GetRendererScene();
    FakeRenderer renderer(1);
    renderer.handle = scene.AddRenderer(renderer);
    FakeCullingOutput output({renderer.handle});
    scene.OnSceneCulled(output.output, nullptr);
    hooks.BeforeRendering();  // the next frame: seen last frame
    hooks.BeforeRendering();  // and the one after: unseen since
    EXPECT_EQ(renderer.becameInvisible, 1);

    CanvasBatchGeometry geometry;
    // An intermediate renderer lasts for one frame: it stays in the scene's list until
    // AfterRendering empties it.
    CreateCanvasBatchRenderer(nullptr, geometry, Matrix4x4f().SetIdentity(), AABB(), PPtr<Material>(), 0, 1, true, nullptr);
    EXPECT_EQ(scene.GetIntermediateRenderers().GetCount(), 1u);
    hooks.AfterRendering();
    EXPECT_EQ(scene.GetIntermediateRenderers().GetCount(), 0u);
    scene.RemoveRenderer(renderer.handle);
}
