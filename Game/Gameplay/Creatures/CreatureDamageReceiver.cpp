/*
 * Turns a hit into lost shield or lost health and starts the creature's death. ApplyDamage sends
 * each hit down one of three paths: straight to health, into the shield, or to health because no
 * shield is left. PlayHit gives the effect and sound for the two health paths, while a shielded
 * hit is shown by the sticker alone. Die marks the receiver and hands over to the death relay that
 * Start finds through the creature root's body.
 */
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"

#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureDeathRelay.h"
#include "Game/Gameplay/Creatures/CreatureRoot.h"
#include "Game/Gameplay/Creatures/ShieldSticker.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::CreatureDamageReceiver, GameScripts::kGameAssemblyName, "", "CreatureDamageReceiver", OrvexEngine::MonoBehaviour)
{
    using Game::CreatureDamageReceiver;
    c.Flags(kTypeAttributePublic);
    c.Field<&CreatureDamageReceiver::lightHitEffectPrefab>("lightHitEffectPrefab");
    c.Field<&CreatureDamageReceiver::hitEffectPrefab>("hitEffectPrefab");
    c.Field<&CreatureDamageReceiver::upgradedHitEffectPrefab>("upgradedHitEffectPrefab");
    c.Field<&CreatureDamageReceiver::vitals>("vitals");
    c.Field<&CreatureDamageReceiver::soundEffects>("soundEffects");
    c.Field<&CreatureDamageReceiver::deathHandler>("deathHandler");
    c.Field<&CreatureDamageReceiver::sticker>("sticker");
    c.Field<&CreatureDamageReceiver::ownTransform>("ownTransform");
    // Run-time state, kept out of serialization, so a prefab cannot carry a dead mark into a new
    // creature.
    c.Field<&CreatureDamageReceiver::dead>("dead", kFieldPublic | kFieldNotSerialized);
    c.Method<&CreatureDamageReceiver::Start>("Start", kMethodFamily);
    c.Method<&CreatureDamageReceiver::ApplyDamage>("ApplyDamage");
}

namespace Game
{
using OrvexEngine::GameObject;
using xelcor::NullCheck;

void CreatureDamageReceiver::Start()
{
    GameObject* soundObject = GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kSoundObject));
    soundEffects = GameObject::GetComponent<SoundEffectsPlayer>(NullCheck(soundObject));
    // The relay sits on the body child, so CreatureRoot::body has to be assigned before this runs;
    // a missing body fails here. The relay itself is not checked until Die uses it.
    CreatureRoot* root = NullCheck(GetComponent<CreatureRoot>());
    deathHandler = GameObject::GetComponent<CreatureDeathRelay>(NullCheck(root->body));
    ownTransform = get_transform();
}

void CreatureDamageReceiver::SpawnEffect(GameObject* prefab)
{
    OrvexEngine::Transform* at = NullCheck(ownTransform);
    PoolNamed(Names::kEffectsPool)->Spawn(prefab, at->get_position(), at->get_rotation());
}

void CreatureDamageReceiver::PlayHit(GameObject* plainEffect, bool heavy)
{
    // With the upgrade both arguments are ignored: light and heavy hits look and sound the same.
    if (RequiredGameData()->hitEffectUpgrade)
    {
        SpawnEffect(upgradedHitEffectPrefab);
        NullCheck(soundEffects)->PlayEffect03();
        return;
    }
    if (heavy)
        NullCheck(soundEffects)->PlayEffect12();
    else
        NullCheck(soundEffects)->PlayEffect20();
    SpawnEffect(plainEffect);
}

void CreatureDamageReceiver::Die()
{
    // Set before the relay runs, so a hit that arrives while the death is under way stops at
    // ApplyDamage's first test.
    dead = true;
    NullCheck(deathHandler)->DieVirtual();
}

void CreatureDamageReceiver::ApplyDamage(bool bypassShield, float damage)
{
    if (dead)
        return;
    HealthRecord* record = NullCheck(vitals);
    const float dealt = float(RequiredGameData()->damageFactor) * damage;
    if (bypassShield)
    {
        record->health -= dealt;
        PlayHit(hitEffectPrefab, true);
        // Exactly zero is a death: health 10 with 10 dealt leaves 0 and runs Die.
        if (record->health <= 0.0f)
            Die();
        return;
    }
    // With damageFactor 2, a shield of 5 and damage 3, the amount dealt is 6: the shield ends at
    // -1, the sticker pops and health stays as it was. The negative rest counts as no shield, so
    // the next hit takes health.
    if (record->shield > 0.0f)
    {
        // The shield takes the whole hit, however much exceeds it.
        record->shield -= dealt;
        // A shield at exactly zero is broken. While it holds, the sticker receives the unscaled
        // damage, 3 in the example, not the 6 dealt.
        if (record->shield > 0.0f)
            NullCheck(sticker)->Hit(damage);
        else
            NullCheck(sticker)->Pop();
        return;
    }
    record->health -= dealt;
    if (record->health > 0.0f)
    {
        PlayHit(lightHitEffectPrefab, false);
        return;
    }
    PlayHit(hitEffectPrefab, true);
    Die();
    GameDataManager* data = RequiredGameData();
    // A kill by a bypassing hit has returned above and is not counted here. The unsigned sum wraps
    // at the top of the range, where a signed one would be undefined behaviour.
    data->hitCount = int32_t(uint32_t(data->hitCount) + 1u);
}
}
