/*
 * Checks RectTransform against layouts worked out by hand, mostly for children of a 200 x 100
 * parent made anew for each test. A rect's size is the anchors' share of the parent's size plus
 * the size delta, and the pivot decides where the rect lies around its own origin. Tests change
 * these inputs, the placement or the parent, then read back the rect, local position, world
 * corners or messages heard. Heard messages collect in one shared list, so tests clear it just
 * before the step they measure. Children go with their parent, while other roots must be listed in
 * extras.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/SceneGraph/Tests/SceneGraphTestSupport.h"
#include "Runtime/SceneGraph/Tests/TransformReference.h"

namespace
{
// Compares each field on its own, within the few units in the last place that EXPECT_FLOAT_EQ
// allows, so a failure names the field that is off.
void ExpectRectTransformRect(const Rectf& actual, float x, float y, float width, float height)
{
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
    EXPECT_FLOAT_EQ(actual.width, width);
    EXPECT_FLOAT_EQ(actual.height, height);
}

// A root rect of 200 x 100 centred on its pivot: its rect is (-100, -50, 200, 100).
class RectTransformTest : public testing::Test
{
protected:
    void SetUp() override
    {
        parent = NewRectTransformObject("canvas");
        parent->SetSizeDelta(Vector2f(200, 100));
        // Drops whatever building and resizing the parent sent, so tests hear only their own
        // changes.
        HeardMessages().clear();
    }
    void TearDown() override
    {
        DestroyTransformObject(parent);
        for (Transform* extra : extras)
            DestroyTransformObject(extra);
        HeardMessages().clear();
    }

    RectTransform* parent = nullptr;
    // Roots made by a test, destroyed after the parent. A child of the parent or of another root
    // must not be listed, since it is destroyed with its parent.
    std::vector<Transform*> extras;
};
}

TEST_F(RectTransformTest, ADefaultChildSitsInTheMiddleOfItsParent)
{
    ExpectRectTransformRect(parent->GetRect(), -100, -50, 200, 100);
    RectTransform* child = NewRectTransformObject("child", parent);
    // Moves the child in z only, to show that UpdateRect works out x and y and leaves z alone.
    child->SetLocalPosition(Vector3f(child->GetLocalPosition().x, child->GetLocalPosition().y, 7));
    HeardMessages().clear();
    child->UpdateRect();
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(0, 0, 7));
    // The default size delta of 100 x 100 with the pivot in the middle puts the lower-left corner
    // at (-50, -50).
    ExpectRectTransformRect(child->GetRect(), -50, -50, 100, 100);
}

TEST_F(RectTransformTest, StretchedAnchorsTakeTheParentsSize)
{
    RectTransform* child = NewRectTransformObject("stretched", parent);
    child->SetAnchorMin(Vector2f(0, 0));
    child->SetAnchorMax(Vector2f(1, 1));
    child->SetSizeDelta(Vector2f(0, 0));
    // The anchors span the whole parent, so the size is 1 * 200 + 0 by 1 * 100 + 0.
    ExpectRectTransformRect(child->GetRect(), -100, -50, 200, 100);
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(0, 0, 0));

    // Anchored at the lower-left corner with pivot (0, 0).
    child->SetAnchorMax(Vector2f(0, 0));
    child->SetPivot(Vector2f(0, 0));
    child->SetSizeDelta(Vector2f(30, 20));
    child->SetAnchoredPosition(Vector2f(5, 6));
    // The parent's lower-left corner is at (-100, -50), and adding the anchored position (5, 6)
    // gives (-95, -44).
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(-95, -44, 0));
    // With the pivot at (0, 0) the rect starts at its own origin, wherever the child stands in the
    // parent.
    ExpectRectTransformRect(child->GetRect(), 0, 0, 30, 20);
}

TEST_F(RectTransformTest, WithoutARectParentTheLocalPositionIsTheAnchoredPosition)
{
    RectTransform* lone = NewRectTransformObject("lone");
    extras.push_back(lone);
    lone->SetAnchoredPosition(Vector2f(12, -4));
    EXPECT_EQ(lone->GetLocalPosition(), Vector3f(12, -4, 0));
    ExpectRectTransformRect(lone->GetRect(), -50, -50, 100, 100);

    // A parent with a plain Transform has no rect to anchor to, so it counts the same as no
    // parent.
    Transform* plainParent = NewTransformObject("plain");
    extras.push_back(plainParent);
    RectTransform* underPlain = NewRectTransformObject("underPlain", plainParent);
    underPlain->SetAnchoredPosition(Vector2f(3, 3));
    EXPECT_EQ(underPlain->GetLocalPosition(), Vector3f(3, 3, 0));
}

TEST_F(RectTransformTest, MovingARectTransformReanchorsIt)
{
    RectTransform* child = NewRectTransformObject("moved", parent);
    child->SetLocalPosition(Vector3f(10, 0, 0));
    // Both anchors are at the parent's centre, which is its origin, so local and anchored position
    // agree.
    EXPECT_EQ(child->GetAnchoredPosition(), Vector2f(10, 0));
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(10, 0, 0));

    // With anchors away from the centre the anchored position is relative to them.
    child->SetAnchorMin(Vector2f(0, 0));
    child->SetAnchorMax(Vector2f(0, 0));
    // Changing the anchors keeps the anchored position (10, 0), now measured from the corner
    // (-100, -50), so the child itself moves to (-90, -50).
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(-90, -50, 0));
    child->SetLocalPosition(Vector3f(-80, -40, 0));
    // Worked backwards from the local position: (-80, -40) less the corner (-100, -50) is (20,
    // 10).
    EXPECT_EQ(child->GetAnchoredPosition(), Vector2f(20, 10));
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(-80, -40, 0));
}

TEST_F(RectTransformTest, ApproximatelyEqualValuesChangeNothing)
{
    RectTransform* child = NewRectTransformObject("steady", parent);
    HierarchyListener* listener = NewSceneGraphObject<HierarchyListener>();
    child->GetGameObject()->AddComponentInternal(listener);
    HeardMessages().clear();

    // Off by about one part in ten million, which the setter takes as no change: the old value
    // stays and no message goes out.
    child->SetSizeDelta(Vector2f(100.00001f, 99.99999f));
    EXPECT_EQ(child->GetSizeDelta(), Vector2f(100, 100));
    EXPECT_TRUE(HeardMessages().empty());

    child->SetSizeDelta(Vector2f(120, 100));
    EXPECT_EQ(CountMessages(*listener, "OnRectTransformDimensionsChange"), 1);
    // The tolerance grows with the size of the values: half a unit is accepted at a million, while
    // 0.00008 is too much next to zero.
    EXPECT_TRUE(CompareApproximatelyVector2(Vector2f(1e6f, 0), Vector2f(1e6f + 0.5f, 0)));
    EXPECT_FALSE(CompareApproximatelyVector2(Vector2f(0, 0), Vector2f(0, 8e-5f)));
}

TEST_F(RectTransformTest, DimensionChangesReachDescendantsBeforeAncestors)
{
    RectTransform* child = NewRectTransformObject("child", parent);
    child->SetAnchorMin(Vector2f(0, 0));
    child->SetAnchorMax(Vector2f(1, 1));
    RectTransform* grandchild = NewRectTransformObject("grandchild", child);
    grandchild->SetAnchorMin(Vector2f(0, 0));
    grandchild->SetAnchorMax(Vector2f(1, 1));
    RectTransform* fixedChild = NewRectTransformObject("fixed", parent);   // centred, fixed size: unchanged
    std::vector<int> receivers;
    for (Transform* t : std::vector<Transform*>{parent, child, grandchild, fixedChild})
    {
        HierarchyListener* listener = NewSceneGraphObject<HierarchyListener>();
        t->GetGameObject()->AddComponentInternal(listener);
        // Stored in the order parent, child, grandchild, fixed, which the indices in the expected
        // order below rely on.
        receivers.push_back(listener->GetInstanceID());
    }
    HeardMessages().clear();

    parent->SetSizeDelta(Vector2f(300, 100));

    std::vector<int> order;
    for (const HeardMessage& message : HeardMessages())
        if (message.message == "OnRectTransformDimensionsChange")
            order.push_back(message.receiverID);
    // Deepest first: grandchild, child, parent. The fixed child is missing because its size does
    // not depend on the parent's.
    EXPECT_EQ(order, (std::vector<int>{receivers[2], receivers[1], receivers[0]}));
    // The parent is 300 x 100; each stretched level adds its size delta of 100 x 100.
    ExpectRectTransformRect(child->GetRect(), -200, -100, 400, 200);
    // Built on the child's new 400 x 200, not on the root's size, and the centred pivot puts the
    // corner at minus half of 500 x 300.
    ExpectRectTransformRect(grandchild->GetRect(), -250, -150, 500, 300);
}

TEST_F(RectTransformTest, KeepWorldReparentingKeepsTheWorldSizeAndPosition)
{
    RectTransform* child = NewRectTransformObject("child", parent);
    child->SetAnchorMin(Vector2f(0, 0));
    child->SetAnchorMax(Vector2f(1, 1));
    // Stretched anchors make this 200 - 20 by 100 - 10, a rect of 180 x 90.
    child->SetSizeDelta(Vector2f(-20, -10));
    child->SetAnchoredPosition(Vector2f(7, 3));
    const Rectf rectBefore = child->GetRect();
    const Vector3f worldBefore = child->GetPosition();

    RectTransform* other = NewRectTransformObject("other");
    extras.push_back(other);
    // Differs from the old parent in size and position, so keeping the old size delta or anchored
    // position would show up at once.
    other->SetSizeDelta(Vector2f(50, 400));
    other->SetLocalPosition(Vector3f(30, -20, 0));

    ASSERT_TRUE(child->SetParent(other, kTransformKeepWorldPlacement));

    EXPECT_FLOAT_EQ(child->GetRect().width, rectBefore.width);
    EXPECT_FLOAT_EQ(child->GetRect().height, rectBefore.height);
    EXPECT_VECTOR_NEAR(child->GetPosition(), worldBefore, 1e-4);
    // The size delta absorbs the difference of the parents: 180 wide from a 50-wide parent.
    EXPECT_FLOAT_EQ(child->GetSizeDelta().x, 180.0f - 50.0f);
    // A negative size delta is valid: the rect is 310 shorter than the parent it stretches over.
    EXPECT_FLOAT_EQ(child->GetSizeDelta().y, 90.0f - 400.0f);
}

// The child stands at (25, 5) in the world. Under a parent at (-40, 10) scaled by 2, its local
// position has to become (65 / 2, -5 / 2), or (32.5, -2.5). Only the position is checked here, not
// the size.
TEST_F(RectTransformTest, KeepWorldReparentingUnderAScaledParentKeepsTheWorldPosition)
{
    RectTransform* child = NewRectTransformObject("child", parent);
    child->SetAnchoredPosition(Vector2f(25, 5));
    const Vector3f worldBefore = child->GetPosition();
    RectTransform* scaled = NewRectTransformObject("scaled");
    extras.push_back(scaled);
    scaled->SetLocalScale(Vector3f(2, 2, 1));
    scaled->SetLocalPosition(Vector3f(-40, 10, 0));

    ASSERT_TRUE(child->SetParent(scaled, kTransformKeepWorldPlacement));
    EXPECT_VECTOR_NEAR(child->GetPosition(), worldBefore, 1e-4);
}

TEST_F(RectTransformTest, RemovalTellsTheSubtree)
{
    RectTransform* child = NewRectTransformObject("child", parent);
    HierarchyListener* onParent = NewSceneGraphObject<HierarchyListener>();
    parent->GetGameObject()->AddComponentInternal(onParent);
    HierarchyListener* onChild = NewSceneGraphObject<HierarchyListener>();
    child->GetGameObject()->AddComponentInternal(onChild);
    HeardMessages().clear();

    // Only the parent is deactivated, yet the listener on the child's object has to hear of it
    // too.
    parent->Deactivate(1);
    EXPECT_EQ(CountMessages(*onParent, "OnRectTransformRemoved"), 1);
    EXPECT_EQ(CountMessages(*onChild, "OnRectTransformRemoved"), 1);
    parent->Deactivate(0);
    // The count is still 1, so the call with 0 sent no further message.
    EXPECT_EQ(CountMessages(*onParent, "OnRectTransformRemoved"), 1);
}

TEST_F(RectTransformTest, ResetRestoresTheDefaultsAndTheListenerStaysOn)
{
    parent->SetPivot(Vector2f(0, 0));
    // Has to undo both the pivot set here and the 200 x 100 size delta from SetUp.
    parent->Reset();
    EXPECT_EQ(parent->GetAnchorMin(), Vector2f(0.5f, 0.5f));
    EXPECT_EQ(parent->GetAnchorMax(), Vector2f(0.5f, 0.5f));
    EXPECT_EQ(parent->GetSizeDelta(), Vector2f(100, 100));
    EXPECT_EQ(parent->GetPivot(), Vector2f(0.5f, 0.5f));
    EXPECT_EQ(parent->GetAnchoredPosition(), Vector2f(0, 0));
    // The rect still has its change listener after being told of an empty set of supported
    // messages.
    parent->SupportedMessagesChanged(0);
    EXPECT_TRUE(parent->HasChangeListener());
}

namespace
{
// Filled in by the test before each reset and copied out by the function below, which is installed
// as a plain function pointer and so cannot carry state.
SpriteRendererRectDefaults gRectTestSprite;
bool RectTestSpriteDefaults(Component&, SpriteRendererRectDefaults& out)
{
    out = gRectTestSprite;
    // Returns true even for a renderer without a sprite; that case is told apart by hasSprite in
    // the result.
    return true;
}

struct RectTransformSpriteDefaultsCase
{
    bool hasSprite;
    float width, height, pixelsPerUnit;
    Vector2f expectedSizeDelta;
    Vector2f expectedPivot;
};
}

TEST_F(RectTransformTest, SpriteDefaultsComeFromTheSpriteRenderer)
{
    // The function is installed for the whole process, so the test sets it back to null at the
    // end.
    SetSpriteRendererRectDefaultsFunction(&RectTestSpriteDefaults);
    // Without a sprite renderer nothing changes.
    parent->ResetWithDefaults();
    EXPECT_EQ(parent->GetSizeDelta(), Vector2f(200, 100));

    const RectTransformSpriteDefaultsCase kCases[] = {
        {false, 0, 0, 0, Vector2f(1, 1), Vector2f(0.5f, 0.5f)},
        // 64 x 32 pixels at 32 per unit: 2 x 1 units; bounds from (-0.5, -0.5): pivot (0.25, 0.5).
        {true, 64, 32, 32, Vector2f(2, 1), Vector2f(0.25f, 0.5f)},
        {true, 0, 32, 32, Vector2f(0, 1), Vector2f(0.5f, 0.5f)},           // zero width: no pivot
        {true, 64, 32, 0, Vector2f(100, 100), Vector2f(0.5f, 0.5f)},       // no pixels-per-unit: untouched
    };
    for (const RectTransformSpriteDefaultsCase& c : kCases)
    {
        // A fresh rect for each case, so values left untouched are the defaults and not those of
        // the case before.
        RectTransform* rect = NewRectTransformObject("sprite");
        rect->GetGameObject()->AddComponentInternal(NewSceneGraphObject<SpriteRendererStandIn>());
        gRectTestSprite.hasSprite = c.hasSprite;
        gRectTestSprite.rectWidth = c.width;
        gRectTestSprite.rectHeight = c.height;
        gRectTestSprite.pixelsPerUnit = c.pixelsPerUnit;
        // Centre and half size: x runs from -0.5 to 1.5 and y from -0.5 to 0.5. The origin is thus
        // 0.5 / 2 along the width and 0.5 / 1 up the height, the pivot (0.25, 0.5).
        gRectTestSprite.bounds = AABB(Vector3f(0.5f, 0, 0), Vector3f(1, 0.5f, 0));
        rect->ResetWithDefaults();
        EXPECT_EQ(rect->GetSizeDelta(), c.expectedSizeDelta) << c.width << " " << c.pixelsPerUnit;
        EXPECT_EQ(rect->GetPivot(), c.expectedPivot) << c.width << " " << c.pixelsPerUnit;
        DestroyTransformObject(rect);
    }
    SetSpriteRendererRectDefaultsFunction(nullptr);
}

TEST(RectTransformConstruction, StartsListeningWithDefaultValues)
{
    RectTransform* rect = NewSceneGraphObject<RectTransform>();
    EXPECT_TRUE(rect->HasChangeListener());
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(100, 100));
    // The cached rect is still empty although the size delta is 100 x 100, because nothing has
    // asked for the rect to be worked out yet.
    ExpectRectTransformRect(rect->GetCachedRect(), 0, 0, 0, 0);
    DeleteObject(rect);
}

namespace
{
// The rect's corners as four TransformPoint calls give them, in GetWorldCorners' order.
void CornersPointByPoint(RectTransform& rect, Vector3f (&corners)[4])
{
    // GetRect is relative to the pivot, so its corners can go straight into TransformPoint. The
    // order is lower left, upper left, upper right, lower right.
    const Rectf local = rect.GetRect();
    corners[0] = rect.TransformPoint(Vector3f(local.x, local.y, 0));
    corners[1] = rect.TransformPoint(Vector3f(local.x, local.y + local.height, 0));
    corners[2] = rect.TransformPoint(Vector3f(local.x + local.width, local.y + local.height, 0));
    corners[3] = rect.TransformPoint(Vector3f(local.x + local.width, local.y, 0));
}
}  // namespace

// The corners from one walk up the parents are bit for bit the points TransformPoint gives,
// whether the chain turns, scales, mirrors or does neither.
TEST_F(RectTransformTest, WorldCornersAreTheTransformedLocalCorners)
{
    struct Placement
    {
        const char* name;
        Quaternionf parentRotation;
        Vector3f parentScale;
        Quaternionf childRotation;
        Vector3f childScale;
    };
    const Quaternionf identity(0, 0, 0, 1);
    const Placement placements[] = {
        {"untouched", identity, Vector3f(1, 1, 1), identity, Vector3f(1, 1, 1)},
        {"scaled and mirrored", identity, Vector3f(0.3f, -2, 1), identity, Vector3f(-1, 1.7f, 3)},
        {"turned in the screen plane", AxisAngleDegreesToQuaternion(Vector3f(0, 0, 1), 33), Vector3f(1, 1, 1), identity,
         Vector3f(1, 1, 1)},
        {"tilted out of it", identity, Vector3f(1.5f, 1.5f, 1.5f), AxisAngleDegreesToQuaternion(Vector3f(1, 1, 0), 70),
         Vector3f(1, 0.5f, 1)},
    };
    // The parent is reused, so each round sets its position, rotation and scale in full. Children
    // of earlier rounds stay under it until TearDown.
    for (const Placement& placement : placements)
    {
        parent->SetLocalPosition(Vector3f(160.25f, 120.5f, 3));
        parent->SetLocalRotation(placement.parentRotation);
        parent->SetLocalScale(placement.parentScale);
        RectTransform* child = NewRectTransformObject("child", parent);  // goes with the parent
        // Most of these sizes and offsets have no exact float form, so a different order of
        // arithmetic could show up in the last bit.
        child->SetSizeDelta(Vector2f(32.3f, 17.9f));
        child->SetAnchoredPosition(Vector2f(-11.7f, 5.1f));
        child->SetLocalRotation(placement.childRotation);
        child->SetLocalScale(placement.childScale);

        Vector3f expected[4];
        CornersPointByPoint(*child, expected);
        Vector3f corners[4];
        child->GetWorldCorners(corners);
        // No tolerance is given, since the two ways of working out the corners have to agree
        // exactly.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(corners[i], expected[i]) << placement.name << " corner " << i;
    }
}

// The corners are kept between asks; every kind of write to the rect or an ancestor, told or
// silent, gives the corners of the new placement on the next ask.
TEST_F(RectTransformTest, KeptWorldCornersFollowEveryKindOfWrite)
{
    // Starts under the parent and ends under the other object, so the list of writes covers both
    // changes to an ancestor and a change of ancestor.
    RectTransform* child = NewRectTransformObject("child", parent);
    child->SetSizeDelta(Vector2f(30, 20));
    Transform* other = NewTransformObject("other");
    extras.push_back(other);
    other->SetLocalPosition(Vector3f(-40, 7, 0));
    other->SetLocalScale(Vector3f(2, 2, 1));
    struct Write
    {
        const char* name;
        std::function<void()> apply;
    };
    // The writes run in this order and build on one another. Reparenting comes last because the
    // earlier ones act on the parent and reach the child only while it is still under it.
    const Write writes[] = {
        {"the parent moved", [&] { parent->SetLocalPosition(Vector3f(10, 20, 0)); }},
        {"the parent moved deferred", [&] { parent->SetLocalPositionDeferred(Vector3f(-5, 3, 0)); }},
        {"the parent scaled deferred", [&] { parent->SetLocalScaleDeferred(Vector3f(0.5f, 2, 1)); }},
        {"the parent moved silently", [&] { parent->SetPositionSilently(Vector3f(70, -8, 0)); }},
        {"the parent turned silently", [&] { parent->SetRotationSilently(AxisAngleDegreesToQuaternion(Vector3f(0, 0, 1), 20)); }},
        {"the parent given another's values", [&] { parent->CopyLocalTRS(*other); }},
        {"the rect resized", [&] { child->SetSizeDelta(Vector2f(12, 44)); }},
        {"the rect re-anchored", [&] { child->SetAnchoredPosition(Vector2f(3, -9)); }},
        {"the rect under another parent", [&] {
             // By now the parent holds a copy of this object's values. Without this move the child
             // would land in the same place, and the check that the corners changed would fail.
             other->SetLocalPosition(Vector3f(90, -30, 0));
             child->SetParent(other, kTransformKeepLocalValues);
         }},
    };
    for (const Write& write : writes)
    {
        Vector3f before[4];
        // Also makes the rect keep these corners, so that the ask after the write would return
        // them if the write went unnoticed.
        child->GetWorldCorners(before);
        write.apply();
        Vector3f expected[4];
        CornersPointByPoint(*child, expected);
        Vector3f corners[4];
        child->GetWorldCorners(corners);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(corners[i], expected[i]) << write.name << " corner " << i;
        // Proves that the write really moved the upper-right corner. Otherwise stale corners would
        // equal the expected ones and the loop above would show nothing.
        EXPECT_NE(corners[2], before[2]) << write.name;
    }
    child->SetParent(parent, kTransformKeepLocalValues);  // destroyed with the parent
}
