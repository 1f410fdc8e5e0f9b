#pragma once

// Keeps a flying object hovering above the nearer of two targets: it steers its directional mover
// left or right toward the point above that target, turns its visual to face the way it flies and
// pushes its body to keep level with the first target. The follow runs only once activated, from
// Update or from the FollowLoop coroutine (both may run in one frame).

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Rigidbody2D;
}

namespace Game
{
struct DirectionalMover;

struct HoverFollower : OrvexEngine::MonoBehaviour
{
    using Transform = OrvexEngine::Transform;
    using Vector3 = OrvexEngine::Vector3;

    Transform* target;
    Transform* firstTarget;
    Transform* secondTarget;
    DirectionalMover* mover;
    OrvexEngine::Rigidbody2D* body;
    float hoverHeight;
    bool active;
    float farSpeed;
    float cruiseSpeed;
    float nearSpeed;
    float farDistance;
    float nearDistance;
    bool moving;
    bool targetOnLeft;
    Vector3 targetEuler;
    Vector3 leftFacingEuler;
    Vector3 rightFacingEuler;
    Vector3 aimPoint;
    OrvexEngine::Component* visual;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Activate();
    void Update();
    System::Collections::IEnumerator* FollowLoop();
    void ChooseTarget();
    void SetSpeed();
    void Steer();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunFollowLoop(HoverFollower* self);
    void Follow();
    float DistanceToAim();
};
}
