/*
 * Moves a pooled object in a direction fixed at its hand-out, then squashes it flat and gives it
 * back. Awake stores the ship's mover, the body and the original scale, which each hand-out needs.
 * OnTakenFromPool sets the direction and the time at which shrinking starts, and Update works from
 * those two until the despawn.
 */
#include "Game/Gameplay/Effects/DriftAndShrink.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::DriftAndShrink, GameScripts::kGameAssemblyName, "", "DriftAndShrink", OrvexEngine::MonoBehaviour)
{
    using Game::DriftAndShrink;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&DriftAndShrink::shrinkDelay>("shrinkDelay");
    c.Field<&DriftAndShrink::driftSpeed>("driftSpeed");
    c.Field<&DriftAndShrink::drift>("drift", kState);
    c.Field<&DriftAndShrink::body>("body", kState);
    c.Field<&DriftAndShrink::shipMover>("shipMover", kState);
    c.Field<&DriftAndShrink::shrinkTime>("shrinkTime", kState);
    c.Field<&DriftAndShrink::initialScale>("initialScale", kState);
    c.Constructor<&DriftAndShrink::_ctor>();
    c.Method<&DriftAndShrink::Awake>("Awake", kMethodPrivate);
    c.Method<&DriftAndShrink::OnTakenFromPool>("OnTakenFromPool");
    c.Method<&DriftAndShrink::OnReturnedToPool>("OnReturnedToPool");
    c.Method<&DriftAndShrink::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

// Multiplied by the frame time this is the share of height lost per frame; Lerp caps it at 1, so a
// frame longer than 1/15 s flattens the object at once.
constexpr float kShrinkRate = 15.0f;
constexpr float kFlat = 0.1f;
}

void DriftAndShrink::Awake()
{
    OrvexEngine::GameObject* ship = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kShipTag));
    shipMover = xelcor::NullCheck(ship)->GetComponent<ShipMover>();
    body = GetComponent<OrvexEngine::Rigidbody2D>();
    // Taken before any shrinking, as Update overwrites the transform's scale and this is the only
    // copy to restore from.
    initialScale = get_transform()->get_localScale();
}

void DriftAndShrink::OnTakenFromPool(Quillomar::SpawnPool*)
{
    get_transform()->set_localScale(initialScale);
    const Vector3 shipVelocity = xelcor::NullCheck(shipMover)->velocity;
    // The whole vector is turned round, not just x: (3, 1, 0) becomes (-3, -1, 0), while (-2, 1,
    // 0) is kept. The x part is therefore never positive.
    drift = shipVelocity.x > 0.0f ? Vector3::op_UnaryNegation(shipVelocity) : shipVelocity;
    // With the default delay, a hand-out at 10.0 s begins to flatten after 10.2 s.
    shrinkTime = OrvexEngine::Time::get_timeSinceLevelLoad() + shrinkDelay;
}

void DriftAndShrink::OnReturnedToPool(Quillomar::SpawnPool*)
{
    drift = Vector3::get_zero();
    OrvexEngine::Rigidbody2D* stopped = xelcor::NullCheck(body);
    // The body is kinematic only while its velocities are cleared, and leaves here non-kinematic
    // for its next use.
    stopped->set_isKinematic(true);
    stopped->set_velocity(OrvexEngine::Vector2{0.0f, 0.0f});
    stopped->set_angularVelocity(0.0f);
    stopped->set_isKinematic(false);
}

// The step is per frame, not scaled by the frame time.
void DriftAndShrink::Update()
{
    OrvexEngine::Transform* moved = xelcor::NullCheck(body)->get_transform();
    // Normalizing keeps just the direction of the ship's motion; a resting ship adds nothing to
    // the one unit left. A drift of (-3, -4, 0) at speed 0.5 gives a step of (-1.3, -0.4, 0).
    moved->Translate(Vector3::op_Addition(Vector3::get_left(), Vector3::op_Multiply(Vector3::Normalize(drift), driftSpeed)));
    if (OrvexEngine::Time::get_timeSinceLevelLoad() <= shrinkTime)
        return;
    OrvexEngine::Transform* own = get_transform();
    Vector3 scale = own->get_localScale();
    // Only the height shrinks. From 1, with frames of 0.02 s, it drops by 30% each time and passes
    // the 0.1 limit on the seventh frame. The limit is needed because such steps do not reach
    // zero.
    scale.y = OrvexEngine::Mathf::Lerp(scale.y, 0.0f, OrvexEngine::Time::get_deltaTime() * kShrinkRate);
    own->set_localScale(scale);
    if (scale.y < kFlat)
        PoolNamed(Names::kShotPool)->Despawn(own);
}
}
