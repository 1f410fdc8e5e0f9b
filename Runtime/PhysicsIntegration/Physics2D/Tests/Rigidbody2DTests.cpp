/*
 * Checks the rigidbody component against the Box2D body it drives: mass and inertia, clamped
 * setters, constraints, reading old stored data, kinematic motion, interpolation and behaviour
 * without a body. Mass results are compared with a second body that Box2D computes by itself from
 * the same shapes. Other tests set a property and look at the body at once, or step the world
 * first when joints or contacts must act. Contact changes are read from the recorder's shared
 * message list.
 */
#include <cmath>
#include <memory>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DTuning.h"
#include "Runtime/PhysicsIntegration/Physics2D/Tests/Physics2DTestSupport.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Rigidbody2DTest = Physics2DTest;

// The library's own mass reset over the same shapes, as the reference.
struct ReferenceBody
{
    // This world is never stepped; it exists only to own the body.
    ReferenceBody() : world(b2Vec2(0.0f, 0.0f))
    {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        body = world.CreateBody(&definition);
    }
    void Add(const b2Fixture& fixture, float density)
    {
        b2FixtureDef definition;
        // The shape already lies in the tested body's space, so the offset of a child collider
        // comes with it. CreateFixture clones the shape and updates the body's mass when the
        // density is above zero, so the reference is current after each Add.
        definition.shape = fixture.GetShape();
        definition.density = density;
        body->CreateFixture(&definition);
    }
    b2World world;
    // Owned by the world, whose destructor frees it.
    b2Body* body;
};

TEST_F(Rigidbody2DTest, AutoMassTotalsTheDensitiesAndCentresLikeTheLibrary)
{
    GameObject& root = MakeGameObject("Body");
    Rigidbody2D& rigidbody = AddRigidbody(root);
    rigidbody.SetUseAutoMass(true);
    GameObject& left = MakeGameObject("Left", Vector3f(-1.0f, 0.0f, 0.0f), &TransformOf(root));
    GameObject& right = MakeGameObject("Right", Vector3f(1.0f, 0.5f, 0.0f), &TransformOf(root));
    BoxCollider2D& leftBox = AddBox(left);
    leftBox.SetDensity(1.0f);
    BoxCollider2D& rightBox = AddBox(right, Vector2f(2.0f, 1.0f));
    rightBox.SetDensity(3.0f);
    // The left box weighs 1 × 1 × 1 = 1 and the right one 2 × 1 × 3 = 6, so the mass is 7. The
    // centre is x = (-1 × 1 + 1 × 6) / 7, about 0.714, and y = 0.5 × 6 / 7, about 0.429.
    ReferenceBody reference;
    reference.Add(*leftBox.GetFixtures()[0], 1.0f);
    reference.Add(*rightBox.GetFixtures()[0], 3.0f);
    const b2Body& body = *rigidbody.GetBody();
    EXPECT_NEAR(rigidbody.GetMass(), reference.body->GetMass(), 1e-4f);
    EXPECT_NEAR(body.GetMass(), reference.body->GetMass(), 1e-4f);
    EXPECT_NEAR(body.GetLocalCenter().x, reference.body->GetLocalCenter().x, 1e-5f);
    EXPECT_NEAR(body.GetLocalCenter().y, reference.body->GetLocalCenter().y, 1e-5f);
    EXPECT_NEAR(body.GetInertia(), reference.body->GetInertia(), 1e-3f);
}

TEST_F(Rigidbody2DTest, AutoMassClampsAndTriggersCountForNothing)
{
    GameObject& root = MakeGameObject("Body");
    Rigidbody2D& rigidbody = AddRigidbody(root);
    rigidbody.SetUseAutoMass(true);
    BoxCollider2D& trigger = AddBox(root, Vector2f(3.0f, 3.0f));
    trigger.SetIsTrigger(true);
    // A trigger adds no mass, so although the box has an area of 9 the body gets the fallback mass
    // of 1.
    EXPECT_FLOAT_EQ(rigidbody.GetMass(), 1.0f);
    trigger.SetIsTrigger(false);
    trigger.SetDensity(1e6f);
    // An area of 9 at density 1e6 would total 9e6, which is clamped to the upper limit of 1e6.
    EXPECT_FLOAT_EQ(rigidbody.GetMass(), 1e6f);
    trigger.SetDensity(0.0f);
    // No fixture with density: the body falls back to mass 1.
    EXPECT_FLOAT_EQ(rigidbody.GetMass(), 1.0f);
}

TEST_F(Rigidbody2DTest, WithoutAutoMassDensityMovesOnlyTheCentreAndTheInertia)
{
    GameObject& root = MakeGameObject("Body");
    Rigidbody2D& rigidbody = AddRigidbody(root);
    rigidbody.SetMass(2.0f);
    GameObject& left = MakeGameObject("Left", Vector3f(-1.0f, 0.0f, 0.0f), &TransformOf(root));
    GameObject& right = MakeGameObject("Right", Vector3f(1.0f, 0.0f, 0.0f), &TransformOf(root));
    BoxCollider2D& leftBox = AddBox(left);
    BoxCollider2D& rightBox = AddBox(right);
    b2Body& body = *rigidbody.GetBody();
    // Two equal boxes at x = -1 and x = 1 balance at the origin.
    EXPECT_NEAR(body.GetLocalCenter().x, 0.0f, 1e-5f);
    // Doubling the right fixture's density: the engine keeps mass 2.
    rightBox.GetFixtures()[0]->SetDensity(2.0f);
    // Changing a fixture's density does not update its body in Box2D, so the mass data has to be
    // recomputed explicitly. The engine's own function is used here because the library's reset
    // would set the mass to the density total of 3.
    ResetBodyMassData(body);
    ReferenceBody reference;
    reference.Add(*leftBox.GetFixtures()[0], 1.0f);
    reference.Add(*rightBox.GetFixtures()[0], 2.0f);
    EXPECT_FLOAT_EQ(body.GetMass(), 2.0f);
    // The densities still weigh the centre: (-1 × 1 + 1 × 2) / 3 = 1/3.
    EXPECT_NEAR(body.GetLocalCenter().x, reference.body->GetLocalCenter().x, 1e-5f);
    const b2Vec2 centre = reference.body->GetLocalCenter();
    // Box2D reports inertia about the body's origin, so mass times squared centre distance is
    // taken off to get it about the centre of mass: 3.5 - 3 × 1/9, about 3.167. Inertia scales
    // with mass, so at mass 2 instead of 3 the expected value is 2/3 of that, about 2.111.
    const float referenceAboutCentre = reference.body->GetInertia() - reference.body->GetMass() * b2Dot(centre, centre);
    const float expectedAboutCentre = (2.0f / reference.body->GetMass()) * referenceAboutCentre;
    EXPECT_NEAR(body.GetInertia() - 2.0f * b2Dot(centre, centre), expectedAboutCentre, 1e-4f);
}

TEST_F(Rigidbody2DTest, SettingMassUnderAutoMassWarnsAndChangesNothing)
{
    Rigidbody2D& rigidbody = AddRigidbody(MakeGameObject("Body"));
    rigidbody.SetUseAutoMass(true);
    LogCapture log;
    rigidbody.SetMass(5.0f);
    EXPECT_TRUE(log.Contains("Mass cannot be set on the rigid-body when it is using auto-mass.", kLogTypeWarning));
    // Without colliders, auto-mass gives the fallback mass of 1, and the refused 5 must not
    // replace it.
    EXPECT_FLOAT_EQ(rigidbody.GetMass(), 1.0f);
}

TEST_F(Rigidbody2DTest, SettersClampAndNothingNotANumberReachesTheBody)
{
    Rigidbody2D& rigidbody = AddRigidbody(MakeGameObject("Body"));
    rigidbody.SetMass(NAN);
    // Not-a-number ends up at the lower limit, here 1e-4 for mass and below -1e6 for gravity
    // scale. The checks are exact because a clamp returns the limit itself.
    EXPECT_EQ(rigidbody.GetMass(), 1e-4f);
    EXPECT_EQ(rigidbody.GetBody()->GetMass(), 1e-4f);
    rigidbody.SetMass(5e6f);
    EXPECT_EQ(rigidbody.GetBody()->GetMass(), 1e6f);
    rigidbody.SetGravityScale(NAN);
    EXPECT_EQ(rigidbody.GetBody()->GetGravityScale(), -1e6f);
    // The fields are written directly, past the setters, so CheckConsistency alone has to repair
    // them. Both not-a-number and a negative drag become 0.
    rigidbody.m_LinearDrag = NAN;
    rigidbody.m_AngularDrag = -3.0f;
    rigidbody.CheckConsistency();
    EXPECT_EQ(rigidbody.m_LinearDrag, 0.0f);
    EXPECT_EQ(rigidbody.m_AngularDrag, 0.0f);
}

TEST_F(Rigidbody2DTest, ConstraintsFreezeTranslationAndRotation)
{
    struct ConstraintCase
    {
        int32_t constraints;
        bool rotates;
    };
    // The value 3 holds x and y but leaves the body free to turn; 7 stops the turning as well.
    for (const ConstraintCase& c : {ConstraintCase{3, true}, ConstraintCase{7, false}})
    {
        GameObject& body = MakeGameObject("Frozen", Vector3f(1.0f, 2.0f, 0.0f));
        Rigidbody2D& rigidbody = AddRigidbody(body);
        AddBox(body);
        rigidbody.SetConstraints(c.constraints);
        rigidbody.SetVelocity(Vector2f(3.0f, 4.0f));
        rigidbody.SetAngularVelocity(90.0f);
        Step(30);
        const b2Vec2 position = rigidbody.GetBody()->GetPosition();
        EXPECT_NEAR(position.x, 1.0f, 1e-3f) << c.constraints;
        EXPECT_NEAR(position.y, 2.0f, 1e-3f) << c.constraints;
        // One comparison covers both cases: the free body must have turned by more than 0.1
        // radians and the fixed one must not.
        EXPECT_EQ(std::fabs(rigidbody.GetBody()->GetAngle()) > 0.1f, c.rotates) << c.constraints;
    }
}

TEST_F(Rigidbody2DTest, AddingAColliderReanchorsTheFreezeJointAtTheNewCentre)
{
    GameObject& root = MakeGameObject("Body", Vector3f(3.0f, 0.0f, 0.0f));
    Rigidbody2D& rigidbody = AddRigidbody(root);
    rigidbody.SetConstraints(kFreezePositionX);
    AddBox(root);
    ASSERT_NE(rigidbody.GetConstraintJointX(), nullptr);
    EXPECT_NEAR(rigidbody.GetConstraintJointX()->GetAnchorA().x, 3.0f, 1e-5f);
    // A second equal box at x = 5 moves the centre of mass from 3 to 4. A joint left at the old
    // anchor would hold the body by a point that is no longer its centre.
    AddBox(MakeGameObject("Side", Vector3f(5.0f, 0.0f, 0.0f), &TransformOf(root)));
    const b2Vec2 centre = rigidbody.GetBody()->GetWorldCenter();
    EXPECT_NEAR(centre.x, 4.0f, 1e-4f);
    EXPECT_NEAR(rigidbody.GetConstraintJointX()->GetAnchorA().x, centre.x, 1e-4f);
}

TEST_F(Rigidbody2DTest, FixedRotationIgnoresAngularVelocity)
{
    Rigidbody2D& rigidbody = AddRigidbody(MakeGameObject("Body"));
    rigidbody.SetConstraints(kFreezeRotation);
    EXPECT_TRUE(rigidbody.GetBody()->IsFixedRotation());
    rigidbody.SetAngularVelocity(90.0f);
    EXPECT_EQ(rigidbody.GetAngularVelocity(), 0.0f);
    // Lifting the constraint makes the same call work again, which shows that the zero above came
    // from the fixed rotation.
    rigidbody.SetConstraints(0);
    rigidbody.SetAngularVelocity(90.0f);
    EXPECT_NEAR(rigidbody.GetAngularVelocity(), 90.0f, 1e-3f);
}

// Version 1 kept the rotation freeze as a flag of its own.
struct StoredRigidbodyVersion1
{
    bool fixedAngle;
    int32_t constraints = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The version goes out with the data, so the reader can recognise the old layout and
        // convert the flag.
        transfer.SetVersion(1);
        transfer.Transfer(constraints, "m_Constraints");
        transfer.Transfer(fixedAngle, "m_FixedAngle", kMetaFlagAlignBytes);
    }
};

TEST_F(Rigidbody2DTest, TheVersionOneFixedAngleFlagSetsTheRotationFreeze)
{
    // Produced without a game object, so the fixture does not know of it and the test has to
    // delete it.
    Rigidbody2D& rigidbody = *static_cast<Rigidbody2D*>(Object::Produce(Rigidbody2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    for (bool flag : {true, false})
    {
        // The stored constraints say the opposite of the flag each time: the rotation bit is
        // missing when the flag is true and set when it is false. The flag must win both ways,
        // adding the bit or clearing it, while the X freeze stays.
        StoredRigidbodyVersion1 stored{flag, kFreezePositionX | (flag ? 0 : kFreezeRotation)};
        CheckedReadTransferBytes(stored, rigidbody, 0, "Rigidbody2D");
        EXPECT_EQ(rigidbody.GetConstraints(), kFreezePositionX | (flag ? kFreezeRotation : 0)) << int(flag);
    }
    DeleteObject(&rigidbody);
}

TEST_F(Rigidbody2DTest, KinematicRootMotionMovesByTheDeltaEachUpdate)
{
    GameObject& body = MakeGameObject("Mover", Vector3f(1.0f, 1.0f, 0.0f));
    Rigidbody2D& rigidbody = AddRigidbody(body);
    rigidbody.SetIsKinematic(true);
    for (int update = 1; update <= 3; ++update)
    {
        // The motion is a delta, so three updates add up to x = 1 + 3 × 0.5 = 2.5 and y = 1 - 3 ×
        // 0.25 = 0.25. The body moves while the message is handled, with no step between, and the
        // z part of 9 has no place in a 2D position.
        RootMotion2D motion{Vector3f(0.5f, -0.25f, 9.0f), Quaternionf(0, 0, 0, 1), 1.0f, false};
        MessageData data = MessageData::With<RootMotion2D*>(kOnAnimatorMoveBuiltin.parameterClassID, &motion);
        body.SendMessageToComponents(kOnAnimatorMoveBuiltin, data);
        EXPECT_TRUE(motion.handled);
        EXPECT_FLOAT_EQ(rigidbody.GetBody()->GetPosition().x, 1.0f + 0.5f * update);
        EXPECT_FLOAT_EQ(rigidbody.GetBody()->GetPosition().y, 1.0f - 0.25f * update);
    }
}

TEST_F(Rigidbody2DTest, BecomingKinematicStopsTheBodyAndRebuildsItsColliders)
{
    GameObject& ground = MakeGameObject("Ground", Vector3f(0.0f, -1.0f, 0.0f));
    AddBox(ground, Vector2f(10.0f, 1.0f));
    GameObject& crate = MakeGameObject("Crate", Vector3f(0.0f, 0.0f, 0.0f));
    Rigidbody2D& rigidbody = AddRigidbody(crate);
    AddBox(crate);
    AddRecorder(crate);
    Step(20);
    // The ground's top is at -0.5, just where the crate's underside starts, so they touch from the
    // outset. The contact must exist before the switch for its end to be seen.
    ASSERT_EQ(MessagesTo("Crate", "OnCollisionEnter2D").size(), 1u);
    rigidbody.SetVelocity(Vector2f(2.0f, 0.0f));
    // Staying dynamic: nothing happens.
    rigidbody.SetIsKinematic(false);
    EXPECT_EQ(rigidbody.GetVelocity().x, 2.0f);
    rigidbody.SetIsKinematic(true);
    // Repeating the current state must not disturb the body again.
    rigidbody.SetIsKinematic(true);
    EXPECT_EQ(rigidbody.GetBody()->GetType(), b2_kinematicBody);
    EXPECT_EQ(rigidbody.GetVelocity().x, 0.0f);
    // Drops the first enter message, so the checks below see just what the next step delivers.
    RecordedMessages2D().clear();
    Step();
    // The rebuilt collider no longer touches the static ground: the contact ends.
    EXPECT_EQ(MessagesTo("Crate", "OnCollisionExit2D").size(), 1u);
    EXPECT_TRUE(MessagesTo("Crate", "OnCollisionEnter2D").empty());
}

TEST_F(Rigidbody2DTest, TinyMovesOfAnInterpolatedBodyAreNoTeleport)
{
    GameObject& body = MakeGameObject("Smooth");
    Rigidbody2D& rigidbody = AddRigidbody(body);
    rigidbody.SetInterpolate(1);
    // Switching interpolation on does not rebuild the manager's list, but adding another rigidbody
    // does. Without it the body would never get a previous pose.
    AddRigidbody(MakeGameObject("Other"));
    Step(3);
    ASSERT_TRUE(rigidbody.m_HasPreviousPose);
    Vector3f position = TransformOf(body).GetPosition();
    // A shift of 5e-5 is small enough to keep the previous pose, so smoothing goes on. The move by
    // a whole unit further down drops it, since blending across the jump would show the body
    // sliding there.
    TransformOf(body).SetPosition(Vector3f(position.x + 5e-5f, position.y, position.z));
    EXPECT_TRUE(rigidbody.m_HasPreviousPose);
    TransformOf(body).SetPosition(Vector3f(position.x + 1.0f, position.y, position.z));
    EXPECT_FALSE(rigidbody.m_HasPreviousPose);
    EXPECT_NEAR(rigidbody.GetBody()->GetPosition().x, position.x + 1.0f, 1e-5f);
}

TEST_F(Rigidbody2DTest, AScaleOnlyChangeDoesNotMoveTheBody)
{
    GameObject& body = MakeGameObject("Scaled", Vector3f(2.0f, 3.0f, 0.0f));
    Rigidbody2D& rigidbody = AddRigidbody(body);
    // The body is put away from its transform at (2, 3) on purpose: if the message made it follow
    // the transform, x would come back as 2 instead of 7.
    rigidbody.GetBody()->SetTransform(b2Vec2(7.0f, 7.0f), 0.5f);
    // A scale change reaches the rigidbody with the scale bit alone.
    MessageData data = MessageData::With<int32_t>(kOnTransformChanged.parameterClassID, 8);
    body.SendMessageToComponents(kOnTransformChanged, data);
    EXPECT_EQ(rigidbody.GetBody()->GetPosition().x, 7.0f);
    EXPECT_EQ(rigidbody.GetBody()->GetAngle(), 0.5f);
}

TEST_F(Rigidbody2DTest, OperationsWithoutABodyAnswerNeutrally)
{
    GameObject& body = MakeGameObject("Inactive");
    Rigidbody2D& rigidbody = AddRigidbody(body);
    // Deactivating removes the Box2D body while the component lives on, so the calls below have to
    // cope with a null body.
    body.SetActive(false);
    EXPECT_EQ(rigidbody.GetBody(), nullptr);
    EXPECT_FALSE(rigidbody.IsSleeping());
    EXPECT_FALSE(rigidbody.IsBodyActive());
    EXPECT_EQ(rigidbody.GetVelocity().x, 0.0f);
    EXPECT_EQ(rigidbody.GetAngularVelocity(), 0.0f);
    // A force given without a body is dropped, not kept for later: the body made on reactivation
    // starts with zero velocity.
    rigidbody.AddForce(Vector2f(1.0f, 1.0f), 1);
    body.SetActive(true);
    ASSERT_NE(rigidbody.GetBody(), nullptr);
    EXPECT_EQ(rigidbody.GetVelocity().x, 0.0f);
}
}  // namespace
