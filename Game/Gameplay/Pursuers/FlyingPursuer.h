#pragma once

// The attack of a flying creature, on its pilot (the child of the body that carries the 3D body,
// the DirectionalMover and the EngagementSensor). The sensor starts Engage when a target enters:
// it starts the wander timer and the firing loop, then the movement mode of the slot the sensor
// granted: Chase keeps a distance band around the target and pushes the body to its height,
// Strafe flies past it at full speed and turns back once far enough. The sensor stops every
// coroutine here when the target has been gone a while.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct DirectionalMover;

struct FlyingPursuer : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* body;
    OrvexEngine::GameObject* gunMount;
    float chaseSpeed;
    float cruiseSpeed;
    float climbForce;
    float nearSpeed;
    float turnRate;
    OrvexEngine::Vector3 targetEuler;
    bool targetOnLeft;
    OrvexEngine::Vector3 leftFacingEuler;
    OrvexEngine::Vector3 rightFacingEuler;
    OrvexEngine::GameObject* target;
    bool wanderEnabled;
    float turnBackDistance;
    float farDistance;
    float nearDistance;
    bool chaseMode;
    bool strafeMode;
    OrvexEngine::Vector3 currentEuler;
    float wanderAmplitude;
    float wanderOffset;
    bool targetAhead;
    bool headingLeft;
    bool headingRight;
    float fireInterval;
    OrvexEngine::Object* shotPrefab;
    bool fireStarted;

    XELCOR_MANAGED_CLASS();

    static constexpr float kDefaultClimbForce = 50.0f;
    static constexpr char kEngageRoutine[] = "Engage";
    static constexpr char kWanderRoutine[] = "Wander";
    static constexpr char kFireRoutine[] = "Fire";
    static constexpr char kChaseRoutine[] = "Chase";
    static constexpr char kStrafeRoutine[] = "Strafe";
    static constexpr char kReportNameRoutine[] = "ReportName";
    static constexpr char kNoSlotLog[] = ": engaged without an attack slot";

    void _ctor();
    void Start();
    System::Collections::IEnumerator* Engage();
    System::Collections::IEnumerator* Wander();
    System::Collections::IEnumerator* Fire();
    System::Collections::IEnumerator* Chase();
    System::Collections::IEnumerator* Strafe();
    System::Collections::IEnumerator* ReportName();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunEngage(FlyingPursuer* self);
    XELCOR_ITERATOR static xelcor::Iterator RunWander(FlyingPursuer* self);
    XELCOR_ITERATOR static xelcor::Iterator RunFire(FlyingPursuer* self);
    XELCOR_ITERATOR static xelcor::Iterator RunChase(FlyingPursuer* self);
    XELCOR_ITERATOR static xelcor::Iterator RunStrafe(FlyingPursuer* self);
    XELCOR_ITERATOR static xelcor::Iterator RunReportName(FlyingPursuer* self);
    DirectionalMover* Mover();
    float TargetDistance();
    void Steer();
    void UpdateFacing();
    void UpdateSpeed();
    void ChooseHeading();
    void FaceTarget();
    void PushToTargetHeight(float force);
    void EaseTurn();
    void PlaceGunMount();
};
}
