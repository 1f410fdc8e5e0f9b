/*
 * Scrolls an object and runs a life cycle that repeats with each enable. Awake records the full
 * scale and settles the delay; OnEnable starts the delay routine, which starts the shrink routine,
 * which hands the object back to its pool. OnDisable stops whichever routine is running and
 * restores the scale, leaving the copy ready for its next enable.
 */
#include "Game/Gameplay/Movers/ShrinkingScroller.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Movers/ShrinkAway.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ShrinkingScroller, GameScripts::kGameAssemblyName, "", "ShrinkingScroller", OrvexEngine::MonoBehaviour)
{
    using Game::ShrinkingScroller;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShrinkingScroller::speed>("speed");
    c.Field<&ShrinkingScroller::fixedDelay>("fixedDelay");
    c.Field<&ShrinkingScroller::delaySetting>("delaySetting");
    c.Field<&ShrinkingScroller::baseScale>("baseScale", kState);
    c.Field<&ShrinkingScroller::delay>("delay", kState);
    c.Constructor<&ShrinkingScroller::_ctor>();
    c.Method<&ShrinkingScroller::Awake>("Awake", kMethodPrivate);
    c.Method<&ShrinkingScroller::Update>("Update", kMethodPrivate);
    c.Method<&ShrinkingScroller::OnEnable>("OnEnable", kMethodPrivate);
    c.Method<&ShrinkingScroller::OnDisable>("OnDisable", kMethodPrivate);
    c.Method<&ShrinkingScroller::DelayThenShrink>(ShrinkingScroller::kDelayRoutine);
    c.Method<&ShrinkingScroller::Shrink>(ShrinkingScroller::kShrinkRoutine);
}

namespace Game
{
void ShrinkingScroller::_ctor() { speed = 10.0f; }

// Taken at the wake, before the first enable: a pool parks a new copy (disabling it) before its
// start, and a scale taken later would reset that copy to nothing.
void ShrinkingScroller::Awake()
{
    baseScale = get_transform()->get_localScale();
    // Settled once per copy, not per spawn: a copy that draws 1.7 seconds waits 1.7 seconds each
    // time it is reused. With `fixedDelay` set, `delaySetting` is used as it stands, outside the
    // random range too.
    delay = fixedDelay ? delaySetting : OrvexEngine::Random::Range(kShrinkShortestDelay, kShrinkLongestDelay);
}

// A step of the frame, not of the time: the debris scrolls at the frame rate.
void ShrinkingScroller::Update() { get_transform()->Translate(OrvexEngine::Vector3{-speed, 0.0f, 0.0f}); }

void ShrinkingScroller::OnEnable() { StartRoutineByName(this, kDelayRoutine); }

void ShrinkingScroller::OnDisable()
{
    // Ends a delay or shrink cut short by the disable, so that it cannot run on beside the routine
    // that the next enable starts.
    StopAllCoroutines();
    // The shrink leaves x below 0.05. If the scale were kept, the first ShrinkStep after the next
    // delay would report the copy as vanished and send it straight back, and it would have been
    // nearly invisible until then.
    get_transform()->set_localScale(baseScale);
}

System::Collections::IEnumerator* ShrinkingScroller::DelayThenShrink() { return Routine(RunDelay(this)); }

System::Collections::IEnumerator* ShrinkingScroller::Shrink() { return Routine(RunShrink(this)); }

XELCOR_ITERATOR xelcor::Iterator ShrinkingScroller::RunDelay(ShrinkingScroller* self)
{
    co_yield Waits::Seconds(self->delay);
    // The shrink runs as a routine of its own, started by name, so OnDisable has to stop all
    // routines and not just the one it saw started.
    StartRoutineByName(self, kShrinkRoutine);
}

XELCOR_ITERATOR xelcor::Iterator ShrinkingScroller::RunShrink(ShrinkingScroller* self)
{
    // Each step removes a share of what is left, so the scale nears 0 without reaching it; the
    // vanishing size is what ends the loop.
    while (ShrinkStep(self->get_transform(), kShrinkRate))
        co_yield nullptr;
    // Returned to the pool and not destroyed, so the same copy, with its recorded scale and delay,
    // can be spawned again.
    PoolNamed(Names::kShotPool)->Despawn(self->get_transform());
}
}
