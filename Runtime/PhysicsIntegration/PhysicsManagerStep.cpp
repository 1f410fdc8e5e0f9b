/*
 * Advances the physics scenes and carries results between PhysX actors and transforms. Simulate
 * runs one fixed step: it saves the poses Interpolate later blends from, steps the scene, copies
 * awake bodies back to their transforms and delivers events. Interpolate writes a smoothed pose to
 * the transforms, and ResetInterpolations puts the simulated pose back. Both Simulate and
 * Interpolate switch transform messages off around their pose writes, so colliders do not react to
 * movement that came from physics itself. Cloth has its own scene, stepped by frame time.
 */
#include <cmath>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxScene.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/PhysicsIntegration/CollisionRecord.h"
#include "Runtime/PhysicsIntegration/PhysXConversions.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"
#include "Runtime/PhysicsIntegration/PhysicsVehicles.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"

using namespace physx;

namespace
{
constexpr int32_t kVelocityParameter = 100005;

bool ActorAwake(const Rigidbody& body)
{
    return body.GetActor() != nullptr && !body.GetActor()->isSleeping();
}

// Turns the rotation by the angle covered in the elapsed time, as an axis-angle quaternion. For
// angular (0, 2, 0) and elapsed 0.01, half is 0.01 and s about 0.005, so q is about (0, 0.01, 0,
// 1). Below the speed threshold step stays the identity, which avoids dividing by a speed near
// zero. It multiplies from the left because PhysX gives angular velocity in world space.
Quaternionf ExtrapolatedRotation(const PxVec3& angular, float elapsed, const PxQuat& rotation)
{
    const float speed = angular.magnitude();
    Quaternionf step(0.0f, 0.0f, 0.0f, 1.0f);
    if (speed > 0.00001f)
    {
        const float half = elapsed * speed * 0.5f;
        const float s = std::sin(half) / speed;
        const Quaternionf q(angular.x * s, angular.y * s, angular.z * s, std::cos(half));
        const float norm = Magnitude(q);
        if (norm >= 0.00001f)
            step = q * (1.0f / norm);
    }
    return step * FromPx(rotation);
}
}  // namespace

void PhysicsManager::SetTransformMessagesEnabled(bool enabled)
{
    if (HasMessageHandler())
    {
        MessageHandler& handler = GetMessageHandler();
        for (int32_t classID : m_ColliderClassIDs)
            handler.SetSupported(classID, kOnTransformChanged.messageIndex, enabled);
    }
    // Set even when there is no message handler, so the flag still follows the last request.
    m_CollidersFollowTransforms = enabled;
}

void PhysicsManager::Simulate()
{
    PxScene* scene = GetPhysicsScene();
    if (GetPxPhysics() == nullptr || scene == nullptr)
        return;
    const float dt = GetTimeManager().GetFixedDeltaTime();
    // Must run before the step: for mode 1 it saves the pose that the step is about to replace.
    // Clearing disabled lets a node that was left out of interpolation take part again.
    m_InterpolationList.ForEach([](RigidbodyInterpolationInfo& node) {
        node.disabled = false;
        Rigidbody& body = *node.rigidbody;
        if (body.GetInterpolation() == 1 && body.GetActor() != nullptr)
        {
            const PxTransform pose = body.GetActor()->getGlobalPose();
            node.position = FromPx(pose.p);
            node.rotation = FromPx(pose.q);
        }
    });
    UpdateVehicles(dt);
    StepSceneAndWait(*scene, dt, GetMainStepTask());
    SetTransformMessagesEnabled(false);
    WriteBackBodies();
    // Back on before DeliverEvents, so transform changes made while events are handled are
    // reported to the colliders.
    SetTransformMessagesEnabled(true);
    DeliverEvents();
}

void PhysicsManager::WriteBackBodies()
{
    for (IntrusiveLink<Rigidbody>& list : m_RigidbodyOrder)
        list.ForEach([](Rigidbody& body) {
            PxRigidDynamic* actor = body.GetActor();
            if (actor == nullptr || actor->isSleeping())
                return;
            // Constraints come before the pose is read, so a correction they make to the actor
            // reaches the transform in the same step.
            if (body.GetConstraints() != 0)
                body.EnforceConstraints();
            if (body.GetRuntimeFlags() & Rigidbody::kMovedKinematically)
            {
                body.ClearRuntimeFlags();
                return;
            }
            const PxTransform pose = actor->getGlobalPose();
            body.GetTransformComponent().SetPositionAndRotation(FromPx(pose.p), FromPx(pose.q));
            GameObject* gameObject = body.GetGameObject();
            if (gameObject != nullptr && (gameObject->GetSupportedMessages() & kSupportsVelocityChange))
            {
                // The message carries a pointer to this local: a receiver must not keep it, and a
                // change made through it is not written back to the actor.
                Vector3f velocity = FromPx(actor->getLinearVelocity());
                MessageData data = MessageData::With<Vector3f*>(kVelocityParameter, &velocity);
                gameObject->SendMessageToComponents(kOnDidVelocityChange, data);
            }
        });
}

// Replaces the display pose left by Interpolate with the actor's real one. Sleeping bodies are
// skipped here just as they are there.
void PhysicsManager::ResetInterpolations()
{
    if (GetPxPhysics() == nullptr)
        return;
    m_InterpolationList.ForEach([](RigidbodyInterpolationInfo& node) {
        Rigidbody& body = *node.rigidbody;
        if (!ActorAwake(body))
            return;
        const PxTransform pose = body.GetActor()->getGlobalPose();
        body.GetTransformComponent().SetPositionAndRotationSilently(FromPx(pose.p), FromPx(pose.q));
    });
}

void PhysicsManager::Interpolate()
{
    if (GetPxPhysics() == nullptr || !m_RigidbodyClassRegistered)
        return;
    MessageHandler* handler = HasMessageHandler() ? &GetMessageHandler() : nullptr;
    SetTransformMessagesEnabled(false);
    if (handler != nullptr)
        handler->SetSupported(Rigidbody::kClassID, kOnTransformChanged.messageIndex, false);
    TimeManager& time = GetTimeManager();
    // With a fixed step of 0.02 and elapsed 0.005, t is 0.25, so mode 1 shows a quarter of the
    // current pose and three quarters of the saved one. Mode 2 projects forward by elapsed itself,
    // which is not clamped.
    const float elapsed = float(time.GetCurTime()) - float(time.GetFixedClock().currentTime);
    float t = elapsed / time.GetFixedDeltaTime();
    t = t < 0.0f ? 0.0f : std::min(t, 1.0f);
    m_InterpolationList.ForEach([&](RigidbodyInterpolationInfo& node) {
        Rigidbody& body = *node.rigidbody;
        if (node.disabled || !ActorAwake(body))
            return;
        const PxRigidDynamic& actor = *body.GetActor();
        const PxTransform pose = actor.getGlobalPose();
        Vector3f position;
        Quaternionf rotation;
        if (body.GetInterpolation() == 2)
        {
            position = FromPx(pose.p + actor.getLinearVelocity() * elapsed);
            rotation = ExtrapolatedRotation(actor.getAngularVelocity(), elapsed, pose.q);
        }
        else if (body.GetInterpolation() == 1)
        {
            position = FromPx(pose.p) * t + node.position * (1.0f - t);
            rotation = SlerpQuaternion(node.rotation, FromPx(pose.q), t);
        }
        else
        {
            return;
        }
        body.GetTransformComponent().SetPositionAndRotation(position, rotation);
    });
    SetTransformMessagesEnabled(true);
    if (handler != nullptr)
        handler->SetSupported(Rigidbody::kClassID, kOnTransformChanged.messageIndex, true);
}

void PhysicsManager::SimulateCloth()
{
    PxScene* clothScene = GetClothScene();
    if (GetPxPhysics() == nullptr || clothScene == nullptr)
        return;
    // No skinned renderer carries cloth in this build, so the cloth list stays empty.
    if (clothScene->getNbActors(PxActorTypeSelection::eCLOTH) == 0)
    {
        ReleaseClothScene();
        return;
    }
    TimeManager& time = GetTimeManager();
    // PhysX needs a step time above zero, so a paused frame does not step the cloth.
    if (IsGamePlaying() && time.GetDeltaTime() > 0.0f)
        StepSceneAndWait(*clothScene, time.GetDeltaTime(), GetClothStepTask());
    clothScene->fetchResults(true);
}

void PhysicsManager::FinishClothSkinning()
{
}
