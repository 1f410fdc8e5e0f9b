/*
 * Checks which audio listener is current, what FMOD is told about it, and in which update. A test
 * adds listeners to game objects, changes transforms or enabled states, runs the manager's Update
 * or FixedUpdate, and reads FMOD's listener back. A moved transform reaches FMOD only in the
 * update that matches the listener's mode, so the order of moves and updates is part of each test.
 */
#include <gtest/gtest.h>

#include "Runtime/Audio/Sources/AudioListener.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
struct ListenerAttributes
{
    FMOD_VECTOR position{};
    FMOD_VECTOR velocity{};
    FMOD_VECTOR forward{};
    FMOD_VECTOR up{};
};

class AudioListenerTest : public AudioSceneTest
{
protected:
    AudioListenerTest() { LoadManager(); }

    // Asks FMOD again on each call, so values taken before an update are not changed by it.
    ListenerAttributes KitListener()
    {
        ListenerAttributes attributes;
        m_Manager->GetFMODSystem()->get3DListenerAttributes(0, &attributes.position, &attributes.velocity, &attributes.forward,
                                                            &attributes.up);
        return attributes;
    }
};

// Allows a small error, since rotated directions and velocities come out of floating-point
// arithmetic.
void ExpectVector(const FMOD_VECTOR& actual, float x, float y, float z)
{
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
    EXPECT_NEAR(actual.z, z, 1e-4f);
}

TEST_F(AudioListenerTest, EnabledListenersAreListedInOrderAndTheFirstIsCurrent)
{
    GameObject& first = MakeGameObject("First");
    GameObject& second = MakeGameObject("Second");
    AudioListener* firstListener = Add<AudioListener>(first);
    AudioListener* secondListener = Add<AudioListener>(second);
    EXPECT_EQ(m_Manager->GetListenerCount(), 2u);
    EXPECT_EQ(m_Manager->GetListener(), firstListener);

    firstListener->SetEnabled(false);
    EXPECT_EQ(m_Manager->GetListener(), secondListener);
    first.SetActive(true);
    // Enabling puts a listener at the end of the list, so the first one does not regain its old
    // place and the second stays current.
    firstListener->SetEnabled(true);
    EXPECT_EQ(m_Manager->GetListener(), secondListener);
    // Deactivating the game object takes its listener off the list just as disabling the component
    // does.
    second.SetActive(false);
    EXPECT_EQ(m_Manager->GetListener(), firstListener);
    EXPECT_EQ(m_Manager->GetListenerCount(), 1u);
    // The second listener's object is still inactive, so this removes the last one listed and no
    // listener is current.
    DestroyObjectImmediate(firstListener, true);
    EXPECT_EQ(m_Manager->GetListener(), nullptr);
}

TEST_F(AudioListenerTest, MovingOneUnitInAStepOfTwoHundredthsReportsFifty)
{
    GameObject& ear = MakeGameObject("Ear", Vector3f(3.0f, 0.0f, 0.0f));
    Add<AudioListener>(ear);
    ExpectVector(KitListener().position, 3.0f, 0.0f, 0.0f);
    // Appearing at x = 3 must not count as a move from the origin.
    ExpectVector(KitListener().velocity, 0.0f, 0.0f, 0.0f);

    m_Manager->Update();
    ExpectVector(KitListener().velocity, 0.0f, 0.0f, 0.0f);

    // One unit within a step of 0.02 seconds gives 1 / 0.02 = 50 units per second.
    TransformOf(ear).SetPosition(Vector3f(4.0f, 0.0f, 0.0f));
    m_Manager->Update();
    ExpectVector(KitListener().position, 4.0f, 0.0f, 0.0f);
    ExpectVector(KitListener().velocity, 50.0f, 0.0f, 0.0f);
    ExpectVector(KitListener().forward, 0.0f, 0.0f, 1.0f);
    ExpectVector(KitListener().up, 0.0f, 1.0f, 0.0f);
}

TEST_F(AudioListenerTest, RotatedListenerReportsItsUnitDirections)
{
    GameObject& ear = MakeGameObject("Ear");
    TransformOf(ear).SetRotation(Quaternionf(0.0f, 0.70710678f, 0.0f, 0.70710678f));  // 90 degrees about y
    Add<AudioListener>(ear);
    // The quarter turn about y carries forward from z to x and leaves up unchanged.
    ExpectVector(KitListener().forward, 1.0f, 0.0f, 0.0f);
    ExpectVector(KitListener().up, 0.0f, 1.0f, 0.0f);
}

TEST_F(AudioListenerTest, ListenerUnderARigidbodyFollowsTheFixedStepEvenAfterTheBodyGoes)
{
    GameObject& body = MakeGameObject("Body");
    Component* rigidbody = Add<AudioTestRigidbody>(body);
    // The rigidbody sits on the parent, so the listener has to find it further up the hierarchy.
    GameObject& ear = MakeGameObject("Ear", Vector3f(0.0f, 0.0f, 0.0f), &body);
    AudioListener* listener = Add<AudioListener>(ear);

    TransformOf(ear).SetPosition(Vector3f(1.0f, 0.0f, 0.0f));
    // Must leave FMOD's position alone, because a listener moved by physics is reported in the
    // fixed step.
    m_Manager->Update();
    EXPECT_EQ(listener->GetVelocityUpdateMode(), AudioListener::kVelocityUpdateFixed);
    ExpectVector(KitListener().position, 0.0f, 0.0f, 0.0f);
    m_Manager->FixedUpdate();
    ExpectVector(KitListener().position, 1.0f, 0.0f, 0.0f);

    // Removing the body does not switch the mode back: the next Update still reports nothing and
    // FixedUpdate still does.
    DestroyObjectImmediate(rigidbody, true);
    TransformOf(ear).SetPosition(Vector3f(2.0f, 0.0f, 0.0f));
    m_Manager->Update();
    ExpectVector(KitListener().position, 1.0f, 0.0f, 0.0f);
    m_Manager->FixedUpdate();
    ExpectVector(KitListener().position, 2.0f, 0.0f, 0.0f);
}

TEST_F(AudioListenerTest, ListenerWithoutARigidbodyFollowsEveryFrame)
{
    GameObject& ear = MakeGameObject("Ear");
    AudioListener* listener = Add<AudioListener>(ear);
    TransformOf(ear).SetPosition(Vector3f(0.0f, 5.0f, 0.0f));
    // The mirror image of the rigidbody case: here the fixed step must report nothing and Update
    // delivers the move.
    m_Manager->FixedUpdate();
    EXPECT_EQ(listener->GetVelocityUpdateMode(), AudioListener::kVelocityUpdateDynamic);
    ExpectVector(KitListener().position, 0.0f, 0.0f, 0.0f);
    m_Manager->Update();
    ExpectVector(KitListener().position, 0.0f, 5.0f, 0.0f);
}

TEST_F(AudioListenerTest, DegenerateDirectionIsReportedAsZero)
{
    GameObject& ear = MakeGameObject("Ear");
    // Stored without normalising: this half-length quaternion turns both y and z into nothing.
    TransformOf(ear).SetLocalRotation(Quaternionf(0.70710678f, 0.0f, 0.0f, 0.0f));
    Add<AudioListener>(ear);
    // With x * x = 0.5, the factor 1 - 2 * x * x is zero for both axes. Normalising such a vector
    // would divide by zero, so zero has to be reported instead.
    ExpectVector(KitListener().forward, 0.0f, 0.0f, 0.0f);
    ExpectVector(KitListener().up, 0.0f, 0.0f, 0.0f);
}
}  // namespace
