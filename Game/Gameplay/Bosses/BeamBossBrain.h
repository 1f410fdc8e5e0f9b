#pragma once

// The beam boss's brain: while an action has it active, it chases the nearer of the ship and the
// second target, stopping within 10 units, turns its visual to face it and keeps level with the
// ship. Far from its target it escapes now and then (action 3). When an action ends, the next is
// chosen by weight.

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
struct BeamBossAction;
struct DirectionalMover;

struct BeamBossBrain : OrvexEngine::MonoBehaviour
{
    using ActionList = System::Collections::Generic::List<BeamBossAction*>;
    using WeightList = System::Collections::Generic::List<int32_t>;
    using Transform = OrvexEngine::Transform;
    using Vector3 = OrvexEngine::Vector3;

    static constexpr int32_t kEscapeAction = 3;

    ActionList* actions;
    WeightList* weights;
    Transform* ship;
    Transform* secondTarget;
    Transform* target;
    bool active;
    bool blocked;
    float chaseSpeed;
    OrvexEngine::Rigidbody2D* body;
    OrvexEngine::GameObject* visual;
    float distance;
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

    XELCOR_MANAGED_CLASS();

    void _ctor();
    // The ship and the second target by their tags; a scene without a second target leaves it
    // unset and the ship is the only target.
    void Start();
    void Update();
    void RequestNext();
    void PickNearestTarget();
    // Stops and cancels every action, then runs the escape action.
    void Escape();
    void RunEscapeAction();
    int32_t ChooseAction();
    void UpdateFacing();
    void TrackTarget();
    void UpdateBlocked();
    void UpdateDirection();
    System::Collections::IEnumerator* Next();
    void ExecuteAction(int32_t index);

private:
    void MaybeEscape();
};
}
