#pragma once

// The main boss's brain: while an action has it active, it chases the nearer of the ship and the
// second target, stopping within 10 units, turns its visual to face it and keeps level with the
// ship. Far from its target it now and then stops chasing until an action wakes it. When an
// action ends, the next is chosen by weight. At its defeat every action is cancelled and, in a
// level, the ship is pulled into the boss, the screen turns white and the boss scene loads; in
// the boss scene the arena ends the play.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct AudioSource;
struct Collider2D;
struct ParticleSystem;
struct Rigidbody2D;
}

namespace Game
{
struct BossArenaController;
struct BossEncounter;
struct CameraShake;
struct DirectionalMover;
struct MainBossAction;
struct MusicPlayer;
struct ScreenFader;
struct TouchInputController;

struct MainBossBrain : OrvexEngine::MonoBehaviour
{
    using ActionList = System::Collections::Generic::List<MainBossAction*>;
    using WeightList = System::Collections::Generic::List<int32_t>;
    using Transform = OrvexEngine::Transform;
    using Vector3 = OrvexEngine::Vector3;

    static constexpr int32_t kFirstAction = 0;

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
    OrvexEngine::GameObject* hideObject;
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
    CameraShake* cameraShake;
    OrvexEngine::Collider2D* bodyCollider;
    MusicPlayer* musicPlayer;
    ScreenFader* fader;
    BossEncounter* bossEncounter;
    float pullSpeed;
    TouchInputController* touchInput;
    OrvexEngine::ParticleSystem* defeatParticles;
    OrvexEngine::AudioSource* defeatAudio;
    BossArenaController* bossArena;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Update();
    void StartFirstAction() { ExecuteAction(kFirstAction); }
    void RequestNext();
    void PickNearestTarget();
    int32_t ChooseAction();
    void UpdateFacing();
    void TrackTarget();
    void UpdateBlocked();
    void UpdateDirection();
    System::Collections::IEnumerator* Next();
    // Stops and cancels every action, then runs the first again.
    void RestartActions();
    void Defeat();
    System::Collections::IEnumerator* DefeatSequence();
    System::Collections::IEnumerator* ParticleSwell();
    void ExecuteAction(int32_t index);

private:
    XELCOR_ITERATOR static xelcor::Iterator RunDefeatSequence(MainBossBrain* self);
    XELCOR_ITERATOR static xelcor::Iterator RunParticleSwell(MainBossBrain* self);
    void MaybeStopChasing();
    // Input off and no touch held: the ship is the pull's.
    void HoldInput();
};
}
