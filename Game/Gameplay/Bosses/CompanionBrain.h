#pragma once

// The companion's brain: while an action lets it chase, it moves the companion left and right
// toward its target (backing off when too near), turns its visual to face it and pushes its body
// to keep level with it. When an action ends, the next is chosen by weight while the sensor has
// the companion engaged, else the idle action (index 1) runs. In disabled mode it starts no
// action.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Rigidbody2D;
}

namespace Game
{
struct CompanionAction;
struct DirectionalMover;

struct CompanionBrain : OrvexEngine::MonoBehaviour
{
    using ActionList = System::Collections::Generic::List<CompanionAction*>;
    using WeightList = System::Collections::Generic::List<int32_t>;
    using Transform = OrvexEngine::Transform;
    using Vector3 = OrvexEngine::Vector3;

    static constexpr int32_t kFirstAction = 0;
    static constexpr int32_t kIdleAction = 1;

    ActionList* actions;
    WeightList* weights;
    Transform* target;
    Transform* candidateA;
    Transform* candidateB;
    bool engaged;
    bool chasing;
    bool blocked;
    float chaseSpeed;
    float cruiseSpeed;
    float nearDistance;
    float retreatSpeed;
    float farDistance;
    OrvexEngine::Rigidbody2D* body;
    OrvexEngine::GameObject* visual;
    OrvexEngine::GameObject* sensorObject;
    float distance;
    float hoverOffset;
    DirectionalMover* mover;
    Vector3 targetEuler;
    Vector3 leftFacingEuler;
    Vector3 rightFacingEuler;
    Vector3 currentEuler;
    Vector3 targetPosition;
    bool turningFromLeft;
    bool turningFromRight;
    bool targetOnLeft;
    int32_t roll;
    int32_t chosenIndex;
    Transform* shotPrefab;
    bool chaseShip;
    bool hoverMode;
    bool pickNearest;
    bool fixedFacing;
    bool disabled;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Update();
    void RunIdleAction();
    void RequestNext();
    // Stops every action's coroutines, then runs the one at the index.
    void RunAction(int32_t index);
    int32_t ChooseAction();
    void UpdateFacing();
    void TrackTarget();
    void UpdateBlocked();
    void UpdateDirection();
    System::Collections::IEnumerator* Next();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunNext(CompanionBrain* self);
    void ExecuteAction(int32_t index);
    float ChosenSpeed() const;
};
}
