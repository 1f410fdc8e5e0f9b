/*
 * Runs a pooled fragment through two phases held in a pair of flags: drifting toward a random
 * target, then shrinking until it is handed back to the pool. OnTakenFromPool has to reset the
 * flags, scale, target and timing on each spawn, because the same object is used again with
 * whatever its last life left behind. Update then advances the phases, and a collision ends the
 * life early from either one.
 */
#include "Game/Gameplay/Pieces/DriftingFragment.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Components/Collision2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::DriftingFragment, GameScripts::kGameAssemblyName, "", "DriftingFragment", OrvexEngine::MonoBehaviour)
{
    using Game::DriftingFragment;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&DriftingFragment::driftTarget>("driftTarget", kState);
    c.Field<&DriftingFragment::baseScale>("baseScale");
    c.Field<&DriftingFragment::drifting>("drifting", kState);
    c.Field<&DriftingFragment::shrinking>("shrinking", kState);
    c.Field<&DriftingFragment::driftSpeed>("driftSpeed");
    c.Field<&DriftingFragment::lifetime>("lifetime");
    c.Field<&DriftingFragment::spawnTime>("spawnTime", kState);
    c.Constructor<&DriftingFragment::_ctor>();
    c.Method<&DriftingFragment::OnTakenFromPool>("OnTakenFromPool");
    c.Method<&DriftingFragment::OnReturnedToPool>("OnReturnedToPool");
    c.Method<&DriftingFragment::Update>("Update", kMethodPrivate);
    c.Method<&DriftingFragment::OnCollisionEnter2D>("OnCollisionEnter2D", kMethodPrivate);
}

namespace Game
{
namespace
{
// Largest distance from the spawn point to the target on each of x and y, so targets fall in a
// square 10 units wide.
constexpr float kDriftReach = 5.0f;
constexpr float kGoneScale = 0.01f;
}

// lifetime gets no default here, although OnTakenFromPool needs a starting value to draw around.
void DriftingFragment::_ctor()
{
    baseScale = OrvexEngine::Vector3{0.25f, 0.25f, 1.0f};
    driftSpeed = 5.0f;
}

void DriftingFragment::OnTakenFromPool(Quillomar::SpawnPool*)
{
    using OrvexEngine::Random;
    OrvexEngine::Transform* own = get_transform();
    const OrvexEngine::Vector3 at = own->get_localPosition();
    driftTarget = OrvexEngine::Vector3{Random::Range(at.x - kDriftReach, at.x + kDriftReach), Random::Range(at.y - kDriftReach, at.y + kDriftReach), 0.0f};
    drifting = true;
    shrinking = false;
    // Undoes the shrinking of the previous life, which leaves x and y close to zero and z at zero.
    own->set_localScale(baseScale);
    spawnTime = OrvexEngine::Time::get_timeSinceLevelLoad();
    // The draw overwrites the field it is based on. From 5 the next value lies between 3 and 6; if
    // that gives 4, the following spawn draws between 2 and 5.
    lifetime = Random::Range(lifetime - 2.0f, lifetime + 1.0f);
}

// shrinking may still be set after this; the next OnTakenFromPool clears it.
void DriftingFragment::OnReturnedToPool(Quillomar::SpawnPool*)
{
    StopAllCoroutines();
    drifting = false;
}

void DriftingFragment::Despawn() { PoolNamed(Names::kCoinPool)->Despawn(get_transform()); }

void DriftingFragment::Update()
{
    using OrvexEngine::Mathf;
    OrvexEngine::Transform* own = get_transform();
    const float frame = OrvexEngine::Time::get_deltaTime();
    if (drifting)
    {
        // Moves a fraction of the remaining distance, so the fragment slows as it nears the
        // target. At speed 5 and a frame of 0.02 s it covers a tenth of what is left.
        own->set_position(OrvexEngine::Vector3::Lerp(own->get_localPosition(), driftTarget, driftSpeed * frame));
        // spawnTime is read from the same level clock, so the two can be compared directly.
        if (OrvexEngine::Time::get_timeSinceLevelLoad() > spawnTime + lifetime)
        {
            drifting = false;
            shrinking = true;
        }
    }
    // Tested after the drift block, so the frame that ends the drift already takes the first
    // shrinking step.
    if (!shrinking)
        return;
    const OrvexEngine::Vector3 scale = own->get_localScale();
    // Shrinking also takes a fraction per frame: at speed 5 and 0.02 s the factor is 0.2, so a
    // scale of 0.25 becomes 0.2, then 0.16. Such steps approach zero without landing on it, which
    // is why kGoneScale ends the life.
    const float factor = 2.0f * driftSpeed * frame;
    own->set_localScale(OrvexEngine::Vector3{Mathf::Lerp(scale.x, 0.0f, factor), Mathf::Lerp(scale.y, 0.0f, factor), 0.0f});
    if (own->get_localScale().x <= kGoneScale)
        Despawn();
}

void DriftingFragment::OnCollisionEnter2D(OrvexEngine::Collision2D* collision)
{
    LogInfo("DriftingFragment: hit");
    // Whatever was hit, the fragment goes back to the pool; the tag below affects nothing but the
    // log.
    Despawn();
    if (xelcor::NullCheck(collision)->get_transform()->CompareTag(System::String::FromUtf8(Names::kCreatureShotTag)))
        LogInfo("DriftingFragment: hit by a creature shot");
}
}
