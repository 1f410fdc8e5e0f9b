/*
 * Runs a collector of loose pieces with two coroutines that share its fields. PullRoutine waits
 * out the arming time, opens the trigger, starts CountdownRoutine and pulls pieces in while
 * detonateTimer is above zero; CountdownRoutine is what lowers that timer. Meanwhile
 * OnTriggerEnter raises count, which both routines compare with capacity at the end: the pull
 * routine handles success through Detonate, the countdown handles failure. Start has to set
 * capacity and clear count before the trigger opens, because count changes its meaning there.
 */
#include "Game/Gameplay/Pieces/PieceCollector.h"

#include <string>

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Physics.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::PieceCollector, GameScripts::kGameAssemblyName, "", "PieceCollector", OrvexEngine::MonoBehaviour)
{
    using Game::PieceCollector;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&PieceCollector::piecePrefab>("piecePrefab");
    c.Field<&PieceCollector::pieces>("pieces", kState);
    c.Field<&PieceCollector::count>("count");
    c.Field<&PieceCollector::scatterForceMin>("scatterForceMin");
    c.Field<&PieceCollector::scatterForceMax>("scatterForceMax");
    c.Field<&PieceCollector::armTimer>("armTimer", kState);
    c.Field<&PieceCollector::armDelay>("armDelay");
    c.Field<&PieceCollector::pullRadius>("pullRadius");
    c.Field<&PieceCollector::pullForce>("pullForce");
    c.Field<&PieceCollector::detonateTimer>("detonateTimer", kState);
    c.Field<&PieceCollector::detonateDelay>("detonateDelay");
    c.Field<&PieceCollector::explosionPrefab>("explosionPrefab");
    c.Field<&PieceCollector::corePrefab>("corePrefab");
    c.Field<&PieceCollector::core>("core", kState);
    c.Field<&PieceCollector::pullEffectPrefab>("pullEffectPrefab");
    c.Field<&PieceCollector::nextCore>("nextCore", kState);
    c.Field<&PieceCollector::nextCorePrefab>("nextCorePrefab");
    c.Field<&PieceCollector::total>("total", kState);
    c.Field<&PieceCollector::capacity>("capacity", kState);
    c.Constructor<&PieceCollector::_ctor>();
    c.Method<&PieceCollector::Start>("Start", kMethodPrivate);
    c.Method<&PieceCollector::OnTriggerEnter>("OnTriggerEnter", kMethodPrivate);
    c.Method<&PieceCollector::Detonate>("Detonate");
    // The routines are registered under the same constants that StartRoutineByName is given, so
    // the two uses must stay in step.
    c.Method<&PieceCollector::PullRoutine>(Game::Names::kPullRoutine);
    c.Method<&PieceCollector::CountdownRoutine>(Game::Names::kCountdownRoutine);
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Object;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using xelcor::NullCheck;

// Serves both as the length of a wait and as the amount taken off the timer; the timers count in
// seconds because the two are equal.
constexpr float kSecond = 1.0f;

GameObject* InstantiateAt(GameObject* prefab, Vector3 position, OrvexEngine::Quaternion rotation)
{
    return xelcor::CastClass<GameObject>(Object::Instantiate(NullCheck(prefab), position, rotation));
}

bool IsPiece(OrvexEngine::Component* part) { return part->CompareTag(System::String::FromUtf8(Names::kPieceTag)); }

XELCOR_ITERATOR xelcor::Iterator RunPull(PieceCollector* self)
{
    self->armTimer = self->armDelay;
    // The delay is rounded up to whole waits: 5 gives five of them, and 2.5 gives three.
    while (self->armTimer > 0.0f)
    {
        self->armTimer -= kSecond;
        co_yield Waits::Seconds(kSecond);
    }
    self->SetColliderOn(true);
    // The countdown has to set detonateTimer before the loop below first tests it; a timer still
    // at zero would end the pull at once.
    StartRoutineByName(self, Names::kCountdownRoutine);
    Transform* here = self->get_transform();
    GameObject* pullEffect = InstantiateAt(self->pullEffectPrefab, here->get_position(), here->get_rotation());
    while (self->detonateTimer > 0.0f)
    {
        self->PullPieces();
        co_yield nullptr;
    }
    // The test for zero matters for small cycles: with a capacity of 1, half rounds down to 0 and
    // SwallowedEnough is true with nothing swallowed. With a capacity of 5, two pieces are enough.
    if (self->count != 0 && self->SwallowedEnough())
    {
        self->Detonate();
        // Stops the countdown as well, which is still in its last wait because it lowers the timer
        // before waiting.
        self->StopAllCoroutines();
    }
    Object::Destroy(pullEffect);
}

XELCOR_ITERATOR xelcor::Iterator RunCountdown(PieceCollector* self)
{
    self->detonateTimer = self->detonateDelay;
    while (self->detonateTimer > 0.0f)
    {
        // Lowered before the wait, so the timer reaches zero one wait before this loop ends. With
        // a delay of 10 the pull loop sees zero after about 9 seconds, and the check below follows
        // after about 10.
        self->detonateTimer -= kSecond;
        co_yield Waits::Seconds(kSecond);
    }
    if (!self->SwallowedEnough())
    {
        LogInfo(Names::kCollectorFailedLog);
        // The swallowed pieces were destroyed on entry, so the same number of new ones is made
        // from the prefab. This comes before the collector is destroyed, as Scatter reads its
        // position.
        self->Scatter(self->count);
        Object::Destroy(self->get_gameObject());
    }
}
}

void PieceCollector::_ctor()
{
    armDelay = 5.0f;
    pullRadius = 5.0f;
    pullForce = 1.0f;
    detonateDelay = 10.0f;
}

void PieceCollector::Start()
{
    // Comes before Scatter, which creates the pieces at the collector's own position, where an
    // open trigger could take them in again.
    SetColliderOn(false);
    capacity = count;
    Scatter(count);
    // From here on count holds the pieces swallowed; capacity keeps the number scattered.
    count = 0;
    StartRoutineByName(this, Names::kPullRoutine);
    Transform* here = get_transform();
    core = InstantiateAt(corePrefab, here->get_position(), here->get_rotation());
    core->get_transform()->set_parent(here);
    core->get_transform()->set_localScale(Vector3::get_zero());
    // Drops the array Scatter filled; the pull finds pieces by physics overlap and does not need
    // it.
    pieces = nullptr;
}

void PieceCollector::Scatter(int32_t number)
{
    using OrvexEngine::Random;
    pieces = System::SZArray<GameObject*>::New(number);
    const Vector3 from = get_transform()->get_position();
    const OrvexEngine::Quaternion rotation = NullCheck(piecePrefab)->get_transform()->get_localRotation();
    for (int32_t i = 0; i < number; ++i)
    {
        GameObject* piece = InstantiateAt(piecePrefab, from, rotation);
        pieces->Data()[i] = piece;
        const float x = Random::Range(scatterForceMin, scatterForceMax);
        const float y = Random::Range(scatterForceMin, scatterForceMax);
        // x and y are drawn separately and z stays zero, so the push lies in the xy plane. Pieces
        // fly left or down only if scatterForceMin is negative.
        NullCheck(piece->GetComponent<OrvexEngine::Rigidbody>())->AddForce(Vector3{x, y, 0.0f});
        piece->set_layer(Names::kCoinLayer);
    }
}

void PieceCollector::PullPieces()
{
    const Vector3 centre = get_transform()->get_position();
    System::SZArray<OrvexEngine::Collider*>* near = OrvexEngine::Physics::OverlapSphere(centre, pullRadius);
    // Scaled by the frame time so that the forces of one second add up to pullForce at any frame
    // rate: 50 frames of 0.02 s at a force of 1 give 0.02 each.
    const float strength = pullForce * OrvexEngine::Time::get_deltaTime();
    for (int32_t i = 0; i < near->Length(); ++i)
    {
        OrvexEngine::Collider* found = near->Data()[i];
        // The overlap reports colliders of other objects too, so the tag is tested before a body
        // is demanded.
        if (!IsPiece(found))
            continue;
        OrvexEngine::Rigidbody* body = found->get_attachedRigidbody();
        // Normalising leaves the direction alone, so the pull is as strong at the edge of the
        // radius as near the centre.
        const Vector3 toward = Vector3::Normalize(Vector3::op_Subtraction(centre, found->get_transform()->get_position()));
        NullCheck(body)->AddForce(Vector3::op_Multiply(toward, strength));
    }
}

void PieceCollector::SetColliderOn(bool on) { NullCheck(GetComponent<OrvexEngine::Collider>())->set_enabled(on); }

// The share is a float ratio: an integer division would keep the core at zero until it is full.
void PieceCollector::OnTriggerEnter(OrvexEngine::Collider* other)
{
    if (!IsPiece(NullCheck(other)))
        return;
    // Added as unsigned because signed overflow is undefined in C++, while unsigned arithmetic
    // wraps.
    count = int32_t(uint32_t(count) + 1u);
    Object::Destroy(other->get_gameObject());
    // With a capacity of 8, the third piece brings the core to a scale of 0.375 on each axis.
    const float share = float(count) / float(capacity);
    NullCheck(core)->get_transform()->set_localScale(Vector3{share, share, share});
}

void PieceCollector::Detonate()
{
    LogInfo(Names::kCollectorDetonatedLog);
    count = int32_t(uint32_t(count) + 1u);
    // Switched off before the core is destroyed, since OnTriggerEnter resizes the core for each
    // piece it takes in.
    SetColliderOn(false);
    Object::Destroy(core);
    Object::Instantiate(NullCheck(explosionPrefab));
    nextCore = xelcor::CastClass<GameObject>(Object::Instantiate(NullCheck(nextCorePrefab)));
    nextCore->get_transform()->set_parent(get_transform());
    // The extra one added above is part of the sum. Five swallowed pieces and a total of 0 give a
    // count of 6, and total and capacity both become 6.
    total = int32_t(uint32_t(count) + uint32_t(total));
    capacity = total;
}

System::Collections::IEnumerator* PieceCollector::PullRoutine() { return Routine(RunPull(this)); }

System::Collections::IEnumerator* PieceCollector::CountdownRoutine() { return Routine(RunCountdown(this)); }
}
