/*
 * Checks how a transform's local setters store values, which change masks they send, and when the
 * cached world matrix is dropped. The fixture builds a parent with one child and puts a listener
 * on both; a test changes values and then compares the masks a listener heard, in order. In those
 * masks 0x01 stands for position, 0x02 for rotation, 0x08 for scale and 0x100 for a change that
 * came through an ancestor. Both listeners report into one shared list, so it must be empty before
 * a test starts counting.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Runtime/SceneGraph/Tests/SceneGraphTestSupport.h"
#include "Runtime/SceneGraph/Tests/TransformReference.h"

namespace
{
class TransformChangeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        parent = NewTransformObject("parent");
        child = NewTransformObject("child", parent);
        parentListener = AddListener(*parent);
        childListener = AddListener(*child);
        // Drops whatever was heard while the pair was being built, so the expected mask lists
        // start from nothing.
        HeardMessages().clear();
    }
    void TearDown() override
    {
        DestroyTransformObject(parent);
        // The list outlives the fixture, so it is cleared after the destruction, which may itself
        // be heard.
        HeardMessages().clear();
    }

    Transform* parent = nullptr;
    Transform* child = nullptr;
    TransformListener* parentListener = nullptr;
    TransformListener* childListener = nullptr;
};
}

struct TransformScaleTypeCase
{
    Vector3f scale;
    int expected;
};

// The type is 0 for no scale, 1 for uniform and 2 for non-uniform, with 4 added when an odd number
// of axes is negative. So (-1, -1, -1) gives 2 + 4 = 6 although its components are equal, and
// 1.00005 is close enough to 1 to count as no scale.
TEST(TransformScaleType, ClassifiesTheLocalScale)
{
    const TransformScaleTypeCase kCases[] = {
        {Vector3f(1, 1, 1), 0},        {Vector3f(2, 2, 2), 1},     {Vector3f(1, 1.00005f, 1), 0},
        {Vector3f(-1, -1, -1), 6},     {Vector3f(1, 2, -1), 6},    {Vector3f(1, 2, 1), 2},
        {Vector3f(-2, -2, 2), 2},      // two mirrored axes cancel
        {Vector3f(0.5f, 0.5f, 0.5f), 1},
    };
    Transform* transform = NewTransformObject("scaled");
    for (const TransformScaleTypeCase& c : kCases)
    {
        transform->SetLocalScale(c.scale);
        EXPECT_EQ(transform->GetScaleType(), c.expected) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    }
    DestroyTransformObject(transform);
}

// Six calls give three masks, because setting an equal value again is silent. A scale change sends
// 0x08 together with the position and rotation bits, which makes 0x0B.
TEST_F(TransformChangeTest, ImmediateSettersAnnounceOnlyRealChangesWithTheirMasks)
{
    parent->SetLocalPosition(Vector3f(1, 2, 3));
    parent->SetLocalPosition(Vector3f(1, 2, 3));
    parent->SetLocalRotation(ReferenceAxisAngle(0, 1, 0, 0.5));
    parent->SetLocalRotation(ReferenceAxisAngle(0, 1, 0, 0.5));
    parent->SetLocalScale(Vector3f(2, 2, 2));
    parent->SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_EQ(ChangeMasksOf(*parentListener), (std::vector<int>{0x01, 0x02, 0x0B}));
    // Every child hears its parent's mask with "position" and "through an ancestor" added.
    EXPECT_EQ(ChangeMasksOf(*childListener), (std::vector<int>{0x101, 0x103, 0x10B}));
}

TEST_F(TransformChangeTest, SetLocalTRSAnnouncesScaleOnlyWhenTheScaleChanged)
{
    // The rotation of length 2 is stored as (0, 0, 0, 1), so the second call finds nothing changed
    // and stays silent. The third call changes the scale alone and still sends the full 0x0B.
    parent->SetLocalTRS(Vector3f(1, 0, 0), Quaternionf(0, 0, 0, 2), Vector3f(1, 1, 1));
    parent->SetLocalTRS(Vector3f(1, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
    parent->SetLocalTRS(Vector3f(1, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(3, 1, 1));
    EXPECT_EQ(ChangeMasksOf(*parentListener), (std::vector<int>{0x03, 0x0B}));
    EXPECT_EQ(parent->GetLocalRotation(), Quaternionf(0, 0, 0, 1));
    EXPECT_EQ(parent->GetScaleType(), kTransformNonUniformScale);
}

TEST_F(TransformChangeTest, SafeRotationNormalisesAndFallsBackToIdentity)
{
    // The length is 5, so z becomes 3 / 5 and w becomes 4 / 5.
    parent->SetLocalRotationSafe(Quaternionf(0, 0, 3, 4));
    EXPECT_NEAR(parent->GetLocalRotation().z, 0.6, 1e-7);
    EXPECT_NEAR(parent->GetLocalRotation().w, 0.8, 1e-7);
    // A length of 1e-6 is too short to give a direction and ends as the identity.
    parent->SetLocalRotationSafe(Quaternionf(0, 0, 1e-6f, 0));
    EXPECT_EQ(parent->GetLocalRotation(), Quaternionf(0, 0, 0, 1));
    // Components whose squares pass the float range still give their direction.
    parent->SetLocalTRS(Vector3f(0, 0, 0), Quaternionf(0, 0, 3e19f, 4e19f), Vector3f(1, 1, 1));
    // 3e19 squared is 9e38, above the largest float of about 3.4e38, so a length summed in plain
    // float would be infinite.
    EXPECT_NEAR(parent->GetLocalRotation().z, 0.6, 1e-6);
    EXPECT_NEAR(parent->GetLocalRotation().w, 0.8, 1e-6);
    parent->SetLocalRotationSafe(Quaternionf(0, -3.4e38f, 0, 3.4e38f));
    EXPECT_NEAR(parent->GetLocalRotation().y, -std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(parent->GetLocalRotation().w, std::sqrt(0.5), 1e-6);
    // No direction at all: the identity.
    for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    {
        // Starts from a rotation that is not the identity, so an identity afterwards must come
        // from the bad input and not from an earlier step.
        parent->SetLocalRotationSafe(Quaternionf(0, 0, 1, 0));
        parent->SetLocalRotationSafe(Quaternionf(bad, 0, 1, 0));
        EXPECT_EQ(parent->GetLocalRotation(), Quaternionf(0, 0, 0, 1));
    }
}

TEST_F(TransformChangeTest, DeferredSettersRecordAndFlushAnnouncesEachSubtreeOnce)
{
    // Closer than 1e-5: no change at all.
    child->SetLocalPositionDeferred(Vector3f(0.000005f, 0, 0));
    child->SetLocalRotationDeferred(Quaternionf(0, 0, 0, -1));   // the same rotation
    EXPECT_EQ(child->GetPendingChangeMask(), 0u);
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(0, 0, 0));
    EXPECT_EQ(child->GetLocalRotation(), Quaternionf(0, 0, 0, 1));

    child->SetLocalPositionDeferred(Vector3f(0.5f, 0, 0));
    child->SetLocalScaleDeferred(Vector3f(2, 2, 2));
    // A deferred scale records only its own bit, 0x08, which joins the position's 0x01; the value
    // itself is readable at once.
    EXPECT_EQ(child->GetPendingChangeMask(), 0x09u);
    EXPECT_EQ(child->GetScaleType(), kTransformUniformScale);
    EXPECT_TRUE(HeardMessages().empty());

    Transform::FlushPendingChanges(*parent);
    // The parent has nothing pending and hears nothing. The child hears its own mask without
    // 0x100, as the change did not come from above.
    EXPECT_TRUE(ChangeMasksOf(*parentListener).empty());
    EXPECT_EQ(ChangeMasksOf(*childListener), (std::vector<int>{0x09}));
    EXPECT_EQ(child->GetPendingChangeMask(), 0u);

    // The first flush emptied the pending mask, so a second one adds no message.
    Transform::FlushPendingChanges(*parent);
    EXPECT_EQ(ChangeMasksOf(*childListener).size(), 1u);
}

TEST_F(TransformChangeTest, APendingMaskJoinsTheNotificationAndDropsTheAncestorBit)
{
    child->SetLocalRotationDeferred(ReferenceAxisAngle(1, 0, 0, 0.25));
    parent->SetLocalPosition(Vector3f(0, 5, 0));
    EXPECT_EQ(ChangeMasksOf(*parentListener), (std::vector<int>{0x01}));
    // 0x101 from the parent plus its own pending 0x02, without 0x100.
    EXPECT_EQ(ChangeMasksOf(*childListener), (std::vector<int>{0x03}));
}

TEST_F(TransformChangeTest, NotificationsInvalidateTheCachedMatrixAndSetHasChanged)
{
    // Fills both caches and then lowers the flag, since otherwise the checks after the move would
    // hold without any notification.
    parent->GetLocalToWorldMatrix();
    child->GetLocalToWorldMatrix();
    child->SetHasChanged(false);
    ASSERT_TRUE(child->IsMatrixCacheValid());
    parent->SetLocalPosition(Vector3f(1, 0, 0));
    EXPECT_FALSE(child->IsMatrixCacheValid());
    EXPECT_TRUE(child->GetHasChanged());
    EXPECT_EQ(child->GetLocalToWorldMatrix().GetPosition(), Vector3f(1, 0, 0));
}

TEST_F(TransformChangeTest, ListenerFlagFollowsTheComponentsOfTheGameObject)
{
    Transform* plain = NewTransformObject("plain");
    EXPECT_FALSE(plain->HasChangeListener());
    TransformListener* listener = AddListener(*plain);
    EXPECT_TRUE(plain->HasChangeListener());
    GameObject* gameObject = plain->GetGameObject();
    // Taking the component out of the list and deleting it are two steps; the index must be looked
    // up while the listener is still listed.
    gameObject->RemoveComponentAtIndex(gameObject->GetComponentIndex(listener));
    DeleteObject(listener);
    EXPECT_FALSE(plain->HasChangeListener());
    DestroyTransformObject(plain);
}

TEST_F(TransformChangeTest, ResetRestoresIdentityValuesAndAnnouncesThem)
{
    parent->SetLocalTRS(Vector3f(1, 2, 3), ReferenceAxisAngle(0, 0, 1, 1), Vector3f(2, 3, 4));
    // Forgets the mask of the setup call, so that the one 0x0B left below belongs to the reset.
    HeardMessages().clear();
    parent->Reset();
    EXPECT_EQ(parent->GetLocalPosition(), Vector3f(0, 0, 0));
    EXPECT_EQ(parent->GetLocalRotation(), Quaternionf(0, 0, 0, 1));
    EXPECT_EQ(parent->GetLocalScale(), Vector3f(1, 1, 1));
    EXPECT_EQ(parent->GetScaleType(), kTransformNoScale);
    EXPECT_EQ(ChangeMasksOf(*parentListener), (std::vector<int>{0x0B}));
}

TEST(TransformConstruction, StartsWithThePendingMaskAndNoCache)
{
    // Made without a game object and without Reset, to see the state the constructor alone leaves.
    Transform* transform = NewSceneGraphObject<Transform>();
    EXPECT_EQ(transform->GetPendingChangeMask(), 0x0Bu);
    EXPECT_TRUE(transform->GetHasChanged());
    EXPECT_FALSE(transform->IsMatrixCacheValid());
    EXPECT_EQ(transform->GetParent(), nullptr);
    EXPECT_EQ(transform->GetChildrenCount(), 0);
    EXPECT_FALSE(transform->HasChangeListener());
    DeleteObject(transform);
}
