/*
 * Applies each hit to the boss: it grows the body, drops coins, then takes the damage from either
 * the shield or the health and redraws the bar. TakeDamage runs the whole sequence, and the shield
 * and health it changes live in the vitals record that the bar is also drawn from. Start has to
 * come before the first hit, since it finds the sound player and the transform and turns the total
 * growth into growth per point.
 */
#include "Game/Gameplay/Bosses/MainBossHealth.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/MainBossBrain.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::MainBossHealth, GameScripts::kGameAssemblyName, "", "MainBossHealth", OrvexEngine::MonoBehaviour)
{
    using Game::MainBossHealth;
    c.Flags(kTypeAttributePublic);
    c.Field<&MainBossHealth::hitEffectPrefab>("hitEffectPrefab");
    c.Field<&MainBossHealth::vitals>("vitals");
    c.Field<&MainBossHealth::soundEffects>("soundEffects");
    c.Field<&MainBossHealth::ownTransform>("ownTransform");
    c.Field<&MainBossHealth::coinPrefab>("coinPrefab");
    c.Field<&MainBossHealth::brain>("brain");
    c.Field<&MainBossHealth::healthBar>("healthBar");
    c.Field<&MainBossHealth::barWidthPerPoint>("barWidthPerPoint");
    c.Field<&MainBossHealth::growthTarget>("growthTarget");
    c.Field<&MainBossHealth::growthPerPoint>("growthPerPoint");
    c.Method<&MainBossHealth::Start>("Start", kMethodPrivate);
    c.Method<&MainBossHealth::TakeDamage>("TakeDamage");
    c.Method<&MainBossHealth::SpawnCoins>("SpawnCoins");
    c.Method<&MainBossHealth::RefreshBar>("RefreshBar");
}

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

// Three to six coins a hit, both included.
constexpr int32_t kFewestCoins = 3;
// The integer draw leaves out its upper end, so 7 is needed for six coins to be possible.
constexpr int32_t kPastMostCoins = 7;
}

void MainBossHealth::Start()
{
    OrvexEngine::GameObject* soundObject = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kSoundObject));
    soundEffects = xelcor::NullCheck(soundObject)->GetComponent<SoundEffectsPlayer>();
    ownTransform = get_transform();
    // Needs vitals to hold the full, non-zero health at this moment. A growth of 2 over 100 health
    // becomes 0.02 per point, so a hit of 10 adds 0.2 to each axis.
    growthPerPoint = growthPerPoint / xelcor::NullCheck(vitals)->health;
}

void MainBossHealth::TakeDamage(bool bypassShield, float amount)
{
    // Growth uses the raw amount, before the damage factor: with a factor of 2, a hit of 5 grows
    // the boss by 5 points but costs 10. It stands ahead of the shield test, as the coins do, so
    // shielded hits count too.
    Grow(amount);
    SpawnCoins();
    HealthRecord* record = xelcor::NullCheck(vitals);
    const float dealt = float(RequiredGameData()->damageFactor) * amount;
    // A shield of 3 hit for 10 ends at -7 with the health untouched; the next plain hit then fails
    // this test and reaches the health. A bypassing hit leaves the shield as it was.
    if (!bypassShield && record->shield > 0.0f)
    {
        // The shield takes the whole hit, however much exceeds it, and says nothing.
        record->shield -= dealt;
        RefreshBar();
        return;
    }
    record->health -= dealt;
    // Health of exactly 0 counts as gone, both for the sound and for the defeat below.
    if (bypassShield || record->health <= 0.0f)
        xelcor::NullCheck(soundEffects)->PlayEffect12();
    else
        xelcor::NullCheck(soundEffects)->PlayEffect20();
    SpawnHitEffect();
    if (record->health <= 0.0f)
        Defeat();
    RefreshBar();
}

void MainBossHealth::Grow(float amount)
{
    OrvexEngine::Transform* grown = xelcor::NullCheck(growthTarget);
    const float step = growthPerPoint * amount;
    // The step is added to the scale, not multiplied into it, so every axis gains the same length
    // whatever its present size.
    grown->set_localScale(Vector3::op_Addition(grown->get_localScale(), Vector3{step, step, step}));
}

void MainBossHealth::SpawnHitEffect()
{
    OrvexEngine::Transform* at = xelcor::NullCheck(ownTransform);
    PoolNamed(Names::kEffectsPool)->Spawn(hitEffectPrefab, at->get_position(), at->get_rotation());
}

void MainBossHealth::Defeat()
{
    xelcor::NullCheck(brain)->Defeat();
    xelcor::NullCheck(GetComponent<DirectionalMover>())->speed = 0.0f;
    // Switches off the brain on this same object, whereas the defeat above goes to the one held in
    // the brain field.
    xelcor::NullCheck(GetComponent<MainBossBrain>())->active = false;
}

void MainBossHealth::SpawnCoins()
{
    const int32_t count = OrvexEngine::Random::Range(kFewestCoins, kPastMostCoins);
    OrvexEngine::Transform* at = xelcor::NullCheck(ownTransform);
    OrvexEngine::Transform* coin = xelcor::NullCheck(coinPrefab);
    for (int32_t i = 0; i < count; ++i)
        PoolNamed(Names::kCoinPool)->Spawn(coin, at->get_position(), coin->get_rotation());
}

void MainBossHealth::RefreshBar()
{
    OrvexEngine::RectTransform* bar = xelcor::NullCheck(healthBar);
    // Only the width changes: at 2 units per point, 50 health gives a width of 100. The shield has
    // no part in it.
    bar->set_sizeDelta(OrvexEngine::Vector2{barWidthPerPoint * xelcor::NullCheck(vitals)->health, bar->get_sizeDelta().y});
}
}
