/*
 * Damage follows one path: TakeDamage scales the amount, drops coins, takes from either the shield
 * or the health, and then refreshes the bar. Lost health leads on to a sound, a hit effect and, at
 * 0 or below, Defeat, which tells the encounter and halts the mover and the brain. Start has to
 * run before the first hit, because the sound player, transform and encounter it looks up are
 * null-checked where they are used.
 */
#include "Game/Gameplay/Bosses/BeamBossHealth.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/BeamBossBrain.h"
#include "Game/Gameplay/Display/ProgressBar.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/BeamBossEncounter.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BeamBossHealth, GameScripts::kGameAssemblyName, "", "BeamBossHealth", OrvexEngine::MonoBehaviour)
{
    using Game::BeamBossHealth;
    c.Flags(kTypeAttributePublic);
    c.Field<&BeamBossHealth::hitEffectPrefab>("hitEffectPrefab");
    c.Field<&BeamBossHealth::vitals>("vitals");
    c.Field<&BeamBossHealth::soundEffects>("soundEffects");
    c.Field<&BeamBossHealth::ownTransform>("ownTransform");
    c.Field<&BeamBossHealth::coinPrefab>("coinPrefab");
    c.Field<&BeamBossHealth::encounter>("encounter");
    c.Field<&BeamBossHealth::healthBar>("healthBar");
    c.Method<&BeamBossHealth::Start>("Start", kMethodPrivate);
    c.Method<&BeamBossHealth::TakeDamage>("TakeDamage");
    c.Method<&BeamBossHealth::SpawnCoins>("SpawnCoins");
    c.Method<&BeamBossHealth::RefreshBar>("RefreshBar");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using System::String;

// Three to six, both included.
constexpr int32_t kFewestCoins = 3;
// The integer Range leaves out its upper bound, so 7 gives 6 at most.
constexpr int32_t kPastMostCoins = 7;
}

void BeamBossHealth::Start()
{
    GameObject* soundObject = GameObject::FindGameObjectWithTag(String::FromUtf8(Names::kSoundObject));
    soundEffects = xelcor::NullCheck(soundObject)->GetComponent<SoundEffectsPlayer>();
    ownTransform = get_transform();
    GameObject* encounterObject = GameObject::Find(String::FromUtf8(Names::kBeamBossEncounterObject));
    encounter = xelcor::NullCheck(encounterObject)->GetComponent<BeamBossEncounter>();
}

void BeamBossHealth::TakeDamage(bool bypassShield, float amount)
{
    HealthRecord* record = xelcor::NullCheck(vitals);
    // This comes before the coins, so a boss already at 0 pays out nothing more and its bar is not
    // refreshed.
    if (record->health <= 0.0f)
        return;
    // The factor scales shield and health damage alike: with a factor of 2, a plain hit of 1 takes
    // 2.
    const float damage = float(RequiredGameData()->damageFactor) * amount;
    SpawnCoins();
    // One hit takes from the shield or the health, never both. With a shield of 1 and damage of 3,
    // the shield ends at -2 and the health is untouched; the next plain hit then reaches the
    // health.
    if (!bypassShield && record->shield > 0.0f)
        record->shield -= damage;
    else
        TakeHealth(damage, bypassShield);
    RefreshBar();
}

// Relies on TakeDamage having null-checked `vitals`.
void BeamBossHealth::TakeHealth(float damage, bool bypassShield)
{
    vitals->health -= damage;
    const bool defeated = vitals->health <= 0.0f;
    SoundEffectsPlayer* sounds = xelcor::NullCheck(soundEffects);
    if (bypassShield || defeated)
        sounds->PlayEffect12();
    else
        sounds->PlayEffect20();
    SpawnHitEffect();
    if (!defeated)
        return;
    if (!bypassShield)
        LogInfo("BeamBossHealth: defeated");
    Defeat();
}

void BeamBossHealth::SpawnHitEffect()
{
    OrvexEngine::Transform* here = xelcor::NullCheck(ownTransform);
    PoolNamed(Names::kEffectsPool)->Spawn(xelcor::NullCheck(hitEffectPrefab), here->get_position(), here->get_rotation());
}

// The mover and the brain must sit on this same object, since GetComponent looks nowhere else.
void BeamBossHealth::Defeat()
{
    xelcor::NullCheck(encounter)->OnBossDefeated();
    xelcor::NullCheck(GetComponent<DirectionalMover>())->speed = 0.0f;
    xelcor::NullCheck(GetComponent<BeamBossBrain>())->active = false;
}

// TakeDamage calls this before it chooses between shield and health, so hits the shield absorbs
// pay coins too. The coins appear at the boss's position but keep the prefab's own rotation.
void BeamBossHealth::SpawnCoins()
{
    const int32_t count = OrvexEngine::Random::Range(kFewestCoins, kPastMostCoins);
    OrvexEngine::Transform* here = xelcor::NullCheck(ownTransform);
    OrvexEngine::Transform* coin = xelcor::NullCheck(coinPrefab);
    for (int32_t i = 0; i < count; ++i)
        PoolNamed(Names::kCoinPool)->Spawn(coin, here->get_position(), coin->get_rotation());
}

void BeamBossHealth::RefreshBar() { xelcor::NullCheck(healthBar)->Refresh(); }
}
