/*
 * Checks how canvas groups and renderers record changes, and how the next canvas update turns
 * those changes into vertices, totals and depths. Most tests build a small tree with the
 * CanvasTest helpers, run UpdateCanvases to settle it, change something, and then look at the
 * dirty bits or at what a further update wrote. Dirty bits have to be read before that update,
 * because it clears them on active renderers. Both suite names stand for the same fixture, so each
 * test gets its own recording device and object list.
 */
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Tests/CanvasTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace UI;

using CanvasGroupTest = CanvasTest;

// Setting 2.0 on a group that already has alpha 1.0 clamps back to 1.0, so the stored value does
// not change, yet the image below must still receive both bits of 0x880. A setter that returned
// early on an equal value would fail here.
TEST_F(CanvasGroupTest, AlphaIsClampedAndStillNotifiesTheSubtree)
{
    Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay);
    CanvasRenderer* image = NewImage("Image", GameObjectOf(*canvas), Rectf(0, 0, 10, 10), NewMaterial());
    CanvasGroup* group = AddGroup(GameObjectOf(*canvas), 1.0f);
    UpdateCanvases();
    ASSERT_EQ(image->GetDirtyBits(), 0);
    group->SetAlpha(2.0f);
    EXPECT_EQ(group->GetAlpha(), 1.0f);
    EXPECT_EQ(image->GetDirtyBits() & 0x880, 0x880);
    group->SetAlpha(-1.0f);
    EXPECT_EQ(group->GetAlpha(), 0.0f);
}

// The group above the canvas and the one below it each halve the alpha, giving 0.25, or 64 as a
// byte. The result is the same when the lower group ignores its parents, so that flag does not cut
// off the alpha the canvas itself inherits. The disabled group must not count: its 0.1 would bring
// the byte down to 6.
TEST_F(CanvasGroupTest, GroupsAboveAndBelowTheCanvasMultiplyIntoVertexAlpha)
{
    for (bool ignoreParents : {false, true})
    {
        GameObject* top = NewUIObject("Top");
        AddGroup(*top, 0.5f);
        Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay, top);
        GameObject* between = NewUIObject("Between", &GameObjectOf(*canvas));
        CanvasGroup* lower = AddGroup(*between, 0.5f);
        lower->SetIgnoreParentGroups(ignoreParents);
        CanvasGroup* disabled = AddGroup(*NewUIObject("Disabled", between), 0.1f);
        disabled->SetEnabled(false);
        NewImage("Image", GameObjectOf(*disabled), Rectf(0, 0, 10, 10), NewMaterial());
        EXPECT_FLOAT_EQ(canvas->GetCanvasAlpha(), 0.5f);
        UpdateCanvases();
        // The helper returns the latest writes on the device, whichever canvas made them. The tree
        // of the first round is still alive in the second, so the new canvas has to be the last
        // one to write.
        const std::vector<UIVertex> vertices = WrittenVertices(*canvas);
        ASSERT_EQ(vertices.size(), 4u) << ignoreParents;
        EXPECT_EQ(vertices[0].color.a, 64) << ignoreParents;  // floor(0.25 x 255 + 0.5)
    }
}

using CanvasRendererMarkTest = CanvasTest;

TEST_F(CanvasRendererMarkTest, SameColourMarksEachTimeButSameTextureCullAndClipDoNot)
{
    Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay);
    CanvasRenderer* image = NewImage("Image", GameObjectOf(*canvas), Rectf(0, 0, 10, 10), NewMaterial());
    // Clipping is set up before the first update, so the identical call at the end of the test is
    // a true repeat.
    image->EnableRectClipping(Rectf(0, 0, 5, 5));
    UpdateCanvases();
    // The second round sets the colour the renderer already has and still expects 0x840, so
    // SetColor marks without comparing.
    for (int round = 0; round < 2; ++round)
    {
        image->SetColor(ColorRGBA(1, 0, 0, 1));
        EXPECT_EQ(image->GetDirtyBits(), 0x840);
        UpdateCanvases();
        EXPECT_TRUE(canvas->GetBatchData().GetUsedRangeCount() == 1);
    }
    // No texture was ever set and the image is not culled, so these calls repeat the current
    // state. They must leave no bits and must not put the renderer on the canvas's dirty list.
    image->SetTexture(nullptr);
    image->SetCull(false);
    image->EnableRectClipping(Rectf(0, 0, 5, 5));
    EXPECT_EQ(image->GetDirtyBits(), 0);
    EXPECT_EQ(GetCanvasManagerPtr()->GetDirtyRendererCount(*canvas), 0u);
}

// The renderer is already in its reset state, yet Clear marks the whole set. 0xC6D includes the
// 0x840 that a colour change marks.
TEST_F(CanvasRendererMarkTest, ClearOnAWhiteRendererWithoutMeshMarksEverythingItResets)
{
    Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay);
    CanvasRenderer* renderer = AddRenderer(*NewUIObject("Empty", &GameObjectOf(*canvas)));
    UpdateCanvases();
    ASSERT_EQ(renderer->GetDirtyBits(), 0);
    renderer->Clear();
    EXPECT_EQ(renderer->GetDirtyBits(), 0xC6D);
}

TEST_F(CanvasRendererMarkTest, ChangesWhileInactiveWaitUntilActiveAgain)
{
    Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay);
    CanvasRenderer* image = NewImage("Image", GameObjectOf(*canvas), Rectf(0, 0, 10, 10), NewMaterial());
    UpdateCanvases();
    GameObjectOf(*image).SetActive(false);
    image->SetColor(ColorRGBA(0, 1, 0, 1));
    UpdateCanvases();
    // The update passed over the inactive renderer, so its colour mark is still pending. Only this
    // bit is tested, as deactivation may leave others.
    EXPECT_EQ(image->GetDirtyBits() & 0x040, 0x040);
    GameObjectOf(*image).SetActive(true);
    // Culling on and off again between two updates must cancel out, so the four vertices are still
    // written, now in the colour set while inactive.
    image->SetCull(true);
    image->SetCull(false);
    UpdateCanvases();
    EXPECT_EQ(image->GetDirtyBits(), 0);
    const std::vector<UIVertex> vertices = WrittenVertices(*canvas);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[0].color.r, 0);
    EXPECT_EQ(vertices[0].color.g, 255);
}

TEST_F(CanvasRendererMarkTest, ErrorsForBadMaterialIndexAndTooManySubMeshes)
{
    Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay);
    CanvasRenderer* renderer = AddRenderer(*NewUIObject("Image", &GameObjectOf(*canvas)));
    renderer->SetMaterialCount(2);
    LogCapture log;
    // With a count of 2 the valid indices are 0 and 1, so 2 and -1 test the first bad value on
    // either side.
    renderer->SetMaterial(NewMaterial(), 2);
    renderer->SetMaterial(NewMaterial(), -1);
    Mesh* mesh = NewQuadMesh(Rectf(0, 0, 1, 1));
    // Nine sub-meshes are one over the limit of 8, which brings a warning rather than an error.
    mesh->SetSubMeshCount(9, false);
    renderer->SetMesh(mesh);
    EXPECT_EQ(log.CountOf("Failed setting material. Index is out of bounds."), 2u);
    EXPECT_TRUE(log.Contains("Mesh has more than the 8 submeshes. Extra submeshes will be ignored.", kLogTypeWarning));
}

TEST_F(CanvasRendererMarkTest, TotalsDoubleWithAPopInstructionAndVanishWithCull)
{
    Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay);
    CanvasRenderer* image = NewImage("Image", GameObjectOf(*canvas), Rectf(0, 0, 10, 10), NewMaterial());
    UpdateCanvases();
    EXPECT_EQ(canvas->GetElementList().GetVertexTotal(), 4);
    // A pop instruction draws the renderer's mesh a second time, so the quad's 4 vertices and 6
    // indices become 8 and 12. Culling then removes both draws, although the pop flag is still
    // set.
    image->SetHasPopInstruction(true);
    UpdateCanvases();
    EXPECT_EQ(canvas->GetElementList().GetVertexTotal(), 8);
    EXPECT_EQ(canvas->GetElementList().GetIndexTotal(), 12);
    image->SetCull(true);
    UpdateCanvases();
    EXPECT_EQ(canvas->GetElementList().GetVertexTotal(), 0);
    EXPECT_EQ(canvas->GetElementList().GetIndexTotal(), 0);
}

TEST_F(CanvasRendererMarkTest, AbsoluteDepthIsMinusOneBeforeTheFirstRebuildAndPopComesAfterTheSubtree)
{
    Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay);
    Material* material = NewMaterial();
    CanvasRenderer* mask = NewImage("Mask", GameObjectOf(*canvas), Rectf(0, 0, 10, 10), material);
    mask->SetHasPopInstruction(true);
    CanvasRenderer* inner = NewImage("Inner", GameObjectOf(*mask), Rectf(0, 0, 5, 5), material);
    CanvasRenderer* after = NewImage("After", GameObjectOf(*canvas), Rectf(20, 0, 5, 5), material);
    EXPECT_EQ(mask->GetAbsoluteDepth(), -1);
    CanvasRenderer* outside = AddRenderer(*NewUIObject("Outside"));
    UpdateCanvases();
    EXPECT_EQ(mask->GetAbsoluteDepth(), 0);
    EXPECT_EQ(inner->GetAbsoluteDepth(), 1);
    // The pop takes a slot of its own after the mask's children: mask 0, inner 1, pop 2, after 3.
    // A renderer with no canvas above it keeps -1 even after an update.
    EXPECT_EQ(mask->GetPopSlot().absoluteDepth, 2);
    EXPECT_EQ(after->GetAbsoluteDepth(), 3);
    EXPECT_EQ(mask->GetPopSlot().elementIndex, 2);
    EXPECT_EQ(outside->GetAbsoluteDepth(), -1);
}

TEST_F(CanvasRendererMarkTest, RenderersForgetADestroyedCanvasEvenADisabledOne)
{
    for (bool disabled : {false, true})
    {
        Canvas* canvas = NewCanvas("Canvas", kCanvasRenderOverlay);
        CanvasRenderer* image = NewImage("Image", GameObjectOf(*canvas), Rectf(0, 0, 10, 10), NewMaterial());
        UpdateCanvases();
        // The colour change leaves the renderer dirty, so the canvas is destroyed with a mark
        // still pending.
        image->SetColor(ColorRGBA(1, 0, 0, 1));
        if (disabled)
            canvas->SetEnabled(false);
        // Only the canvas component is destroyed. Its game object and the image live on, and the
        // setters and the update that follow have to work without a canvas.
        DestroyObjectImmediate(canvas, true);
        EXPECT_EQ(image->GetCanvas(), nullptr) << disabled;
        image->SetColor(ColorRGBA(0, 1, 0, 1));
        image->SetHasPopInstruction(true);
        UpdateCanvases();
        DestroyObjectImmediate(image->GetGameObject(), true);
    }
}
