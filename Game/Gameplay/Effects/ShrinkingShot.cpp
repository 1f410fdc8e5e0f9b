/*
 * Moves a pooled shot and shrinks it with a coroutine that belongs to one stay outside the pool.
 * Awake keeps the scale before anything has shrunk it, being taken starts the coroutine, and the
 * coroutine ends by despawning the shot. Being returned stops coroutines and puts the kept scale
 * back for the next use. Movement runs in Update and does not depend on how far the shrinking has
 * come.
 */
#include "Game/Gameplay/Effects/ShrinkingShot.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ShrinkingShot, GameScripts::kGameAssemblyName, "", "ShrinkingShot", OrvexEngine::MonoBehaviour)
{
    using Game::ShrinkingShot;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShrinkingShot::speed>("speed");
    c.Field<&ShrinkingShot::restScale>("restScale");
    c.Constructor<&ShrinkingShot::_ctor>();
    c.Method<&ShrinkingShot::Awake>("Awake", kMethodPrivate);
    c.Method<&ShrinkingShot::OnTakenFromPool>("OnTakenFromPool", kMethodPrivate);
    c.Method<&ShrinkingShot::OnReturnedToPool>("OnReturnedToPool", kMethodPrivate);
    c.Method<&ShrinkingShot::Update>("Update", kMethodPrivate);
    c.Method<&ShrinkingShot::ShrinkAway>("ShrinkAway");
}

XELCOR_DEFINE_CLASS(Game::ShrinkingShotVariant, GameScripts::kGameAssemblyName, "", "ShrinkingShotVariant", Game::ShrinkingShot)
{
    c.Flags(kTypeAttributePublic);
}

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

constexpr float kFullSizeTime = 0.25f;
constexpr float kShrinkRate = 8.0f;
constexpr float kSmallestScale = 0.05f;
}

void ShrinkingShot::Awake() { restScale = get_transform()->get_localScale(); }

void ShrinkingShot::OnTakenFromPool() { StartCoroutine(ShrinkAway()); }

void ShrinkingShot::OnReturnedToPool()
{
    // A shot may come back before its shrinking has run out; stopping first keeps a leftover step
    // from scaling it again after the restore.
    StopAllCoroutines();
    get_transform()->set_localScale(restScale);
}

// A step per frame, whatever the frame's length.
void ShrinkingShot::Update() { get_transform()->Translate(Vector3::op_Multiply(Vector3::get_right(), speed)); }

System::Collections::IEnumerator* ShrinkingShot::ShrinkAway() { return Routine(RunShrinkAway(this)); }

XELCOR_ITERATOR xelcor::Iterator ShrinkingShot::RunShrinkAway(ShrinkingShot* self)
{
    co_yield Waits::Seconds(kFullSizeTime);
    OrvexEngine::Transform* own = self->get_transform();
    // Only x is tested, so a shot whose x scale is already below 0.05 goes back without shrinking.
    // At 60 frames a second each step takes off about 13 percent, which brings a scale of 1 under
    // the limit after 21 steps.
    while (own->get_localScale().x >= kSmallestScale)
    {
        own->set_localScale(Vector3::Lerp(own->get_localScale(), Vector3::get_zero(), kShrinkRate * OrvexEngine::Time::get_deltaTime()));
        co_yield nullptr;
    }
    PoolNamed(Names::kShotPool)->Despawn(own);
}
}
