/*
 * Prepares a creature for each life and pays out at the end of it. Awake gathers what the reset
 * needs, Start what the payout needs, and from then on the same instance cycles through
 * ResetForSpawn and Die as the pool hands it out and takes it back. The coin count is drawn at the
 * reset, may be changed during the life by RerollCoins or ReduceReward, and is spent in Die. The
 * movement behaviour is switched off at death and on again at the reset.
 */
#include "Game/Gameplay/Creatures/CreatureReward.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/Creatures/VisualFacing.h"
#include "Game/Gameplay/Creatures/VisualScalePop.h"
#include "Game/Gameplay/Creatures/VisualTint.h"
#include "Game/Gameplay/Effects/IntSettingTen.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Game/Gameplay/TruncatedInt.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::CreatureReward, GameScripts::kGameAssemblyName, "", "CreatureReward", OrvexEngine::MonoBehaviour)
{
    using Game::CreatureReward;
    c.Flags(kTypeAttributePublic);
    c.Field<&CreatureReward::baseHealth>("baseHealth");
    c.Field<&CreatureReward::coinPrefab>("coinPrefab");
    c.Field<&CreatureReward::rewardParameter>("rewardParameter");
    c.Field<&CreatureReward::coinCount>("coinCount");
    c.Field<&CreatureReward::rewardObject>("rewardObject");
    c.Field<&CreatureReward::secondTagged>("secondTagged");
    c.Field<&CreatureReward::visualRoot>("visualRoot");
    c.Field<&CreatureReward::cameraShake>("cameraShake");
    c.Field<&CreatureReward::scoreCounter>("scoreCounter");
    c.Field<&CreatureReward::scoreValue>("scoreValue");
    c.Field<&CreatureReward::awardsScore>("awardsScore");
    c.Field<&CreatureReward::presentationA>("presentationA");
    c.Field<&CreatureReward::presentationB>("presentationB");
    c.Field<&CreatureReward::presentationC>("presentationC");
    c.Field<&CreatureReward::activeBehaviour>("activeBehaviour");
    c.Field<&CreatureReward::health>("health");
    c.Field<&CreatureReward::hitScript>("hitScript");
    c.Field<&CreatureReward::difficulty>("difficulty");
    c.Field<&CreatureReward::gameData>("gameData");
    c.Constructor<&CreatureReward::_ctor>();
    c.Method<&CreatureReward::Awake>("Awake", kMethodFamily);
    c.Method<&CreatureReward::Start>("Start", kMethodFamily);
    c.Method<&CreatureReward::OnTakenFromPool>("OnTakenFromPool");
    c.Method<&CreatureReward::ResetForSpawn>("ResetForSpawn");
    c.Method<&CreatureReward::RerollCoins>("RerollCoins");
    c.Method<&CreatureReward::ReduceReward>("ReduceReward");
    c.Method<&CreatureReward::Die>("Die");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using System::String;
using xelcor::NullCheck;

// Every 1.75 points of difficulty add one point of health.
constexpr float kDifficultyPerHealth = 1.75f;
constexpr float kDeathShake = 1.0f;
// The kill hit of a creature handed out once the level is over.
constexpr float kKillHit = 1000.0f;

// The integer range leaves out its upper bound, so this gives 1 to 5 coins.
int32_t DrawCoinCount() { return OrvexEngine::Random::Range(1, 6); }

GameObject* FoundByTag(const char* tag) { return GameObject::FindGameObjectWithTag(String::FromUtf8(tag)); }
}

void CreatureReward::Awake()
{
    gameData = FindGameData();
    // Read once at the wake: later hand-outs of this instance scale their health by the same
    // value, even if the game data has changed since.
    difficulty = NullCheck(gameData)->difficultyFlag ? float(gameData->worldNumber) : gameData->difficultyValue;
    awardsScore = true;
    coinCount = DrawCoinCount();
    // visualRoot has to be assigned on the prefab; the three presentation scripts are looked up on
    // that object, not on the root.
    GameObject* visual = NullCheck(visualRoot);
    presentationA = GameObject::GetComponent<VisualTint>(visual);
    presentationB = GameObject::GetComponent<VisualScalePop>(visual);
    presentationC = GameObject::GetComponent<VisualFacing>(visual);
    activeBehaviour = GetComponent<DirectionalMover>();
    health = GetComponent<HealthRecord>();
    hitScript = GetComponent<CreatureDamageReceiver>();
}

void CreatureReward::Start()
{
    cameraShake = GameObject::GetComponent<CameraShake>(NullCheck(FoundByTag(Names::kMainCameraTag)));
    rewardObject = FoundByTag(Names::kRewardSourceTag);
    // Replaces the 10 set by the constructor with the value found in the scene.
    rewardParameter = NullCheck(GameObject::GetComponent<IntSettingTen>(NullCheck(rewardObject)))->value;
    secondTagged = FoundByTag(Names::kRewardKeeperTag);
    // Found by object name, not by tag, so renaming the counter object in the scene makes this
    // check fail.
    scoreCounter = GameObject::GetComponent<ScoreCounter>(NullCheck(GameObject::Find(String::FromUtf8(Names::kScoreCounterObject))));
}

void CreatureReward::ResetForSpawn()
{
    coinCount = DrawCoinCount();
    // The quotient is cut to a whole number before it is added. With baseHealth 3, a difficulty of
    // 7 gives 7 / 1.75 = 4 and health 7; a difficulty of 6 gives 3.43, cut to 3, and health 6. The
    // unsigned sum wraps instead of overflowing.
    NullCheck(health)->health = float(int32_t(uint32_t(baseHealth) + uint32_t(TruncateToInt32(difficulty / kDifficultyPerHealth))));
    // Cleared before the kill hit below, which a receiver still marked dead would ignore.
    NullCheck(hitScript)->dead = false;
    // The hit bypasses the shield because a shield, however small, would absorb all of it. It is
    // still multiplied by the damage factor, so at factor 1 it takes 1000 health.
    if (NullCheck(gameData)->levelOver)
        hitScript->ApplyDamage(true, kKillHit);
    NullCheck(presentationA)->Refresh();
    NullCheck(presentationB)->Refresh();
    NullCheck(presentationC)->Refresh();
    NullCheck(activeBehaviour)->set_enabled(true);
}

void CreatureReward::RerollCoins()
{
    // Draws afresh, so it also lifts the single coin left by ReduceReward.
    coinCount = DrawCoinCount();
}

void CreatureReward::ReduceReward()
{
    // Holds until the next reroll or hand-out. Only the first two presentation scripts show the
    // change; the facing script is left alone.
    coinCount = 1;
    NullCheck(presentationA)->Change();
    NullCheck(presentationB)->Change();
}

void CreatureReward::Die()
{
    NullCheck(cameraShake)->Shake(kDeathShake);
    NullCheck(activeBehaviour)->set_enabled(false);
    OrvexEngine::Transform* here = get_transform();
    // The coins take the prefab's own rotation, not the creature's, so they look the same
    // whichever way it was facing.
    const OrvexEngine::Quaternion coinRotation = NullCheck(coinPrefab)->get_transform()->get_rotation();
    // A count of zero or less would spawn nothing.
    for (int32_t coin = 0; coin < coinCount; ++coin)
        PoolNamed(Names::kCoinPool)->Spawn(coinPrefab, here->get_position(), coinRotation);
    // Turning awardsScore off withholds only the score; the coins have already been spawned.
    if (awardsScore)
        NullCheck(scoreCounter)->AddScore(scoreValue);
    // Last, because the coins above still need the creature's position and the pool may hand the
    // object out again once it has it back.
    PoolNamed(Names::kCreaturePool)->Despawn(here);
}
}
