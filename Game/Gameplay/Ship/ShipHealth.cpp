/*
 * Keeps the ship's hit points and plays out everything a hit sets off. Setup loads the points and
 * the upgrade flags from the game data and has to run before TakeDamage, which uses the references
 * it fills. A hit passes the dodge and the invulnerability check, lowers the points, and then
 * either starts the destruction or lets the upgrades answer. Flash, smoke, invulnerability and
 * destruction run as coroutines that share their state through the fields, chiefly `invulnerable`,
 * `damaged` and `hitPoints`.
 */
#include "Game/Gameplay/Ship/ShipHealth.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/IconRow.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Ship/RendererBlinker.h"
#include "Game/Gameplay/Ship/ShipHitBoxHolder.h"
#include "Game/Gameplay/Ship/ShipHitDetector.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Gameplay/TruncatedInt.h"
#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ShipHealth, GameScripts::kGameAssemblyName, "", "ShipHealth", OrvexEngine::MonoBehaviour)
{
    using Game::ShipHealth;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShipHealth::hitPointIcons>("hitPointIcons");
    c.Field<&ShipHealth::hitPoints>("hitPoints");
    c.Field<&ShipHealth::maxHitPoints>("maxHitPoints");
    c.Field<&ShipHealth::hideOnDeathA>("hideOnDeathA");
    c.Field<&ShipHealth::flashColor>("flashColor");
    c.Field<&ShipHealth::normalColor>("normalColor");
    c.Field<&ShipHealth::hitEffectPrefab>("hitEffectPrefab");
    c.Field<&ShipHealth::explosionPrefab>("explosionPrefab");
    c.Field<&ShipHealth::damagePanel>("damagePanel");
    c.Field<&ShipHealth::smokePrefab>("smokePrefab");
    c.Field<&ShipHealth::smokeInterval>("smokeInterval");
    c.Field<&ShipHealth::damaged>("damaged");
    c.Field<&ShipHealth::levelControllerObject>("levelControllerObject");
    c.Field<&ShipHealth::spriteObject>("spriteObject");
    c.Field<&ShipHealth::inputObject>("inputObject");
    c.Field<&ShipHealth::hideOnDeathB>("hideOnDeathB");
    c.Field<&ShipHealth::soundEffects>("soundEffects");
    c.Field<&ShipHealth::musicPlayer>("musicPlayer");
    c.Field<&ShipHealth::cameraShake>("cameraShake");
    c.Field<&ShipHealth::invulnerableFrames>("invulnerableFrames");
    c.Field<&ShipHealth::invulnerableLeft>("invulnerableLeft");
    c.Field<&ShipHealth::invulnerable>("invulnerable");
    c.Field<&ShipHealth::burstUpgrade>("burstUpgrade");
    c.Field<&ShipHealth::dropUpgrade>("dropUpgrade");
    c.Field<&ShipHealth::dodgeUpgrade>("dodgeUpgrade");
    c.Field<&ShipHealth::rageUpgrade>("rageUpgrade");
    c.Field<&ShipHealth::turnExtendUpgrade>("turnExtendUpgrade");
    c.Field<&ShipHealth::blinker>("blinker");
    c.Field<&ShipHealth::burstPrefabA>("burstPrefabA");
    c.Field<&ShipHealth::burstPrefabB>("burstPrefabB");
    c.Field<&ShipHealth::dropPrefab>("dropPrefab");
    c.Field<&ShipHealth::gameData>("gameData");
    c.Field<&ShipHealth::attackController>("attackController");
    c.Field<&ShipHealth::mover>("mover");
    c.Field<&ShipHealth::baseFireInterval>("baseFireInterval");
    c.Constructor<&ShipHealth::_ctor>();
    c.Method<&ShipHealth::Start>("Start", kMethodFamily);
    c.Method<&ShipHealth::Setup>("Setup");
    c.Method<&ShipHealth::TakeDamage>("TakeDamage");
    c.Method<&ShipHealth::ApplyRage>("ApplyRage");
    c.Method<&ShipHealth::ExtendInvulnerability>("ExtendInvulnerability");
    c.Method<&ShipHealth::Invulnerability>("Invulnerability");
    // This routine and the two below are started by name from TakeDamage and
    // StartSmokeAtLowHealth, so the registered names have to match the constants used there.
    c.Method<&ShipHealth::FlashDamagePanel>("FlashDamagePanel");
    c.Method<&ShipHealth::DamageSmoke>("DamageSmoke");
    c.Method<&ShipHealth::Destroyed>("Destroyed");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Quaternion;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using System::String;
using xelcor::NullCheck;

// Two chances in eleven, for the dodge, the burst and the drop alike.
constexpr int32_t kUpgradeDrawRange = 11;
// The integer draw leaves out its upper end and gives 0 to 10, of which 0 and 1 count as hits.
constexpr int32_t kUpgradeDrawHit = 1;
constexpr float kFlashSeconds = 0.075f;
constexpr float kShakePerDamageFactor = 10.0f;
// Fifty units below the origin; Start spawns one hit effect here instead of at the ship.
const Vector3 kParkedEffectPlace{0.0f, -50.0f, 0.0f};
// Added along the world's x axis, so the burst appears on the same side whichever way the ship
// faces.
const Vector3 kBurstOffset{20.0f, 0.0f, 0.0f};

bool UpgradeDrawHits() { return OrvexEngine::Random::Range(0, kUpgradeDrawRange) <= kUpgradeDrawHit; }

Transform* TransformOf(GameObject* prefab) { return NullCheck(prefab)->get_transform(); }
}

void ShipHealth::_ctor()
{
    // Holds only until Setup replaces it with the hearts from the game data.
    hitPoints = 200;
    flashColor = OrvexEngine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    smokeInterval = 1.0f;
    // Counted in frames, not seconds: 90 last 1.5 s at 60 frames a second and 3 s at 30.
    invulnerableFrames = 90.0f;
}

void ShipHealth::SetPanelColour(OrvexEngine::Color colour)
{
    NullCheck(GameObject::GetComponent<OrvexEngine::CanvasRenderer>(NullCheck(damagePanel)))->SetColor(colour);
}

void ShipHealth::Start()
{
    // The panel gets its resting colour before its graphic is enabled below, so it does not show
    // up in another one.
    SetPanelColour(normalColor);
    levelControllerObject = GameObject::FindGameObjectWithTag(String::FromUtf8(Names::kGameControllerTag));
    NullCheck(GameObject::GetComponent<LevelController>(NullCheck(levelControllerObject)))->sharedMultiplier = 1.0f;
    NullCheck(GameObject::GetComponent<OrvexEngine::UI::Graphic>(damagePanel))->set_enabled(true);
    GameObject* camera = GameObject::FindGameObjectWithTag(String::FromUtf8(Names::kMainCameraTag));
    cameraShake = GameObject::GetComponent<CameraShake>(NullCheck(camera));
    PoolNamed(Names::kEffectsPool)->Spawn(hitEffectPrefab, kParkedEffectPlace, TransformOf(hitEffectPrefab)->get_rotation());
}

void ShipHealth::Setup()
{
    gameData = FindGameData();
    musicPlayer = NullCheck(soundEffects)->GetComponent<MusicPlayer>();
    blinker = GameObject::GetComponent<RendererBlinker>(NullCheck(spriteObject));
    attackController = GetComponent<PlayerAttackController>();
    mover = GetComponent<ShipMover>();
    // Remembered before ApplyRage can shorten the interval, since every later rage value is worked
    // out from this one.
    baseFireInterval = NullCheck(attackController)->fireInterval;
    maxHitPoints = hitPoints = NullCheck(gameData)->currentHearts;
    burstUpgrade = gameData->burstUpgrade;
    dropUpgrade = gameData->dropUpgrade;
    dodgeUpgrade = gameData->dodgeUpgrade;
    rageUpgrade = gameData->rageUpgrade;
    turnExtendUpgrade = gameData->turnExtendUpgrade;
    ShowHitPoints();
    // A ship that sets out with four hearts or fewer has the faster fire from the start, not just
    // after its first hit.
    if (rageUpgrade)
        ApplyRage();
}

void ShipHealth::ShowHitPoints()
{
    NullCheck(hitPointIcons)->ShowCount(hitPoints);
}

void ShipHealth::StartInvulnerability()
{
    // Set here and not in the routine, so that a second hit in the same frame is already ignored.
    // The routine clears it when its countdown ends.
    invulnerable = true;
    StartCoroutine(Invulnerability());
}

bool ShipHealth::Dodges()
{
    // The draw comes last, so no random number is spent without the upgrade or while the ship
    // cannot be hurt anyway.
    if (!dodgeUpgrade || invulnerable || OrvexEngine::Random::Range(0, kUpgradeDrawRange) > kUpgradeDrawHit)
        return false;
    StartInvulnerability();
    return true;
}

void ShipHealth::TakeDamage(float amount)
{
    // The result is not needed: a dodge sets `invulnerable`, and the next check drops the hit. The
    // ship then also ignores later hits until the countdown is over.
    Dodges();
    if (invulnerable)
        return;
    // A flash still running would put the normal colour back in the middle of the new one, so it
    // is stopped before another starts.
    StopRoutineByName(this, Names::kFlashDamagePanelRoutine);
    // Multiplies the damage after its fraction is cut off: an amount of 2.7 with factor 2 costs 2
    // * 2 = 4 points. An amount of 0.9 costs none, but still shakes, flashes and makes the ship
    // invulnerable.
    const int32_t damageFactor = NullCheck(gameData)->damageFactor;
    NullCheck(cameraShake)->Shake(float(damageFactor) * kShakePerDamageFactor);
    // Wrapping as the managed arithmetic does.
    hitPoints = int32_t(uint32_t(hitPoints) - uint32_t(TruncateToInt32(amount)) * uint32_t(damageFactor));
    NullCheck(musicPlayer)->Notify(hitPoints);
    ShowHitPoints();
    StartRoutineByName(this, Names::kFlashDamagePanelRoutine);
    const Quaternion hitRotation = TransformOf(hitEffectPrefab)->get_rotation();
    // The points can fall below zero when a hit costs more than is left, so the test is not for
    // zero alone.
    if (hitPoints < 1)
    {
        // Set before the routine starts, because that routine calls EndPlay on the same
        // controller.
        NullCheck(GameObject::GetComponent<LevelController>(NullCheck(levelControllerObject)))->shipDestroyed = true;
        StartRoutineByName(this, Names::kDestroyedRoutine);
        PoolNamed(Names::kEffectsPool)->Spawn(hitEffectPrefab, get_transform()->get_position(), hitRotation);
        NullCheck(soundEffects)->PlayEffect12Alt();
    }
    else
    {
        PoolNamed(Names::kEffectsPool)->Spawn(hitEffectPrefab, get_transform()->get_position(), hitRotation);
        NullCheck(soundEffects)->PlayEffect03();
        // Upgrades answer only a hit the ship survives.
        AnswerHitWithUpgrades();
    }
    StartSmokeAtLowHealth();
    // Reached only with the flag clear, as in Dodges, so these two callers never run two
    // countdowns at once. It covers a fatal hit as well.
    StartInvulnerability();
}

void ShipHealth::SpawnAtShip(const char* poolName, Transform* prefab, Vector3 offset, Quaternion rotation)
{
    const Vector3 at = Vector3::op_Addition(get_transform()->get_position(), offset);
    PoolNamed(poolName)->Spawn(prefab, at, rotation);
}

void ShipHealth::AnswerHitWithUpgrades()
{
    // Burst and drop draw separately, so one hit can bring both, one or neither.
    if (burstUpgrade && UpgradeDrawHits())
    {
        soundEffects->PlayEffect11();
        SpawnAtShip(Names::kSmokePool, burstPrefabB, kBurstOffset, NullCheck(burstPrefabB)->get_rotation());
        SpawnAtShip(Names::kObjectsPool, burstPrefabA, kBurstOffset, NullCheck(burstPrefabA)->get_rotation());
    }
    if (dropUpgrade && UpgradeDrawHits())
        SpawnAtShip(Names::kObjectsPool, dropPrefab, Vector3{}, NullCheck(burstPrefabA)->get_rotation());
    if (rageUpgrade)
        ApplyRage();
}

void ShipHealth::StartSmokeAtLowHealth()
{
    if (hitPoints < 1 || hitPoints > 2)
        return;
    // The flag lets the smoke routine start once only; a second hit in this range changes just the
    // interval.
    if (!damaged)
    {
        damaged = true;
        StartRoutineByName(this, Names::kDamageSmokeRoutine);
    }
    // The routine reads the interval afresh for each wait, so falling from 2 points to 1 thickens
    // the smoke without a restart.
    smokeInterval = hitPoints == 2 ? 0.2f : 0.075f;
}

void ShipHealth::ApplyRage()
{
    constexpr float kFactors[] = {0.5f, 0.625f, 0.75f, 0.875f};
    // Keeps the index within the four factors; above four points the fire interval stays as it is.
    if (hitPoints < 1 || hitPoints > 4)
        return;
    // Worked out from the base interval, so repeated hits do not compound. A base of 0.4 s gives
    // 0.25 s at 2 points and 0.2 s at 1; a base of 0.15 s would give 0.075 s at 1 point and is
    // held at 0.1 s.
    NullCheck(attackController)->fireInterval = OrvexEngine::Mathf::Clamp(baseFireInterval * kFactors[hitPoints - 1], 0.1f, 1.0f);
}

System::Collections::IEnumerator* ShipHealth::Invulnerability()
{
    return Routine(RunInvulnerability(this));
}

XELCOR_ITERATOR xelcor::Iterator ShipHealth::RunInvulnerability(ShipHealth* self)
{
    NullCheck(self->blinker)->StartBlinking();
    self->invulnerableLeft = self->invulnerableFrames;
    // The side the ship faces at the start is what a turn is measured against.
    bool facing = NullCheck(self->mover)->facingLeft;
    bool extended = false;
    while (self->invulnerableLeft > 0.0f)
    {
        // `extended` allows one extension per countdown, so turning back and forth cannot stretch
        // it further.
        if (self->turnExtendUpgrade && !extended && NullCheck(self->mover)->facingLeft != facing)
        {
            facing = self->mover->facingLeft;
            extended = true;
            self->ExtendInvulnerability();
        }
        // One unit per frame, whatever the frame's length.
        self->invulnerableLeft -= 1.0f;
        co_yield nullptr;
    }
    NullCheck(self->blinker)->StopBlinking();
    // Cleared last, after the blinking has ended and the sprite is shown again, so the ship is not
    // open to hits while it still blinks.
    self->invulnerable = false;
}

System::Collections::IEnumerator* ShipHealth::FlashDamagePanel()
{
    return Routine(RunFlashDamagePanel(this));
}

XELCOR_ITERATOR xelcor::Iterator ShipHealth::RunFlashDamagePanel(ShipHealth* self)
{
    self->SetPanelColour(self->flashColor);
    // TakeDamage may stop the routine during this wait; the panel then keeps the flash colour
    // until the routine started in its place resets it.
    co_yield Waits::Seconds(kFlashSeconds);
    self->SetPanelColour(self->normalColor);
}

System::Collections::IEnumerator* ShipHealth::DamageSmoke()
{
    return Routine(RunDamageSmoke(this));
}

XELCOR_ITERATOR xelcor::Iterator ShipHealth::RunDamageSmoke(ShipHealth* self)
{
    while (self->damaged)
    {
        // Smoke appears only under thrust, but the wait below runs either way, so a drifting ship
        // is checked again at the same pace.
        if (NullCheck(self->mover)->thrusting)
        {
            Transform* ship = self->get_transform();
            PoolNamed(Names::kSmokePool)->Spawn(self->smokePrefab, ship->get_position(), ship->get_rotation());
        }
        co_yield Waits::Seconds(self->smokeInterval);
    }
}

System::Collections::IEnumerator* ShipHealth::Destroyed()
{
    return Routine(RunDestroyed(this));
}

XELCOR_ITERATOR xelcor::Iterator ShipHealth::RunDestroyed(ShipHealth* self)
{
    NullCheck(GameObject::GetComponent<LevelController>(NullCheck(self->levelControllerObject)))->EndPlay();
    const Quaternion rotation = TransformOf(self->explosionPrefab)->get_rotation();
    PoolNamed(Names::kEffectsPool)->Spawn(self->explosionPrefab, self->get_transform()->get_position(), rotation);
    auto* input = NullCheck(GameObject::GetComponent<TouchInputController>(NullCheck(self->inputObject)));
    // The touch state is cleared before the controller is disabled, so that a finger still down
    // does not leave it set for those who read it.
    input->touching = false;
    input->secondaryHeld = false;
    input->set_enabled(false);
    // Stops the body where it is, so the wreck does not drift on with its last speed.
    NullCheck(self->GetComponent<OrvexEngine::Rigidbody2D>())->set_velocity(OrvexEngine::Vector2{});
    self->get_gameObject()->set_layer(Names::kDestroyedShipLayer);
    ShipHitDetector* hitBox = NullCheck(self->GetComponent<ShipHitBoxHolder>())->hitDetector;
    // The hit detector's object has a layer of its own, which changing the ship's does not touch,
    // so both are moved.
    NullCheck(hitBox)->get_gameObject()->set_layer(Names::kDestroyedShipLayer);
    NullCheck(self->hideOnDeathA)->SetActive(false);
    NullCheck(self->hideOnDeathB)->SetActive(false);
    // Everything above runs without a pause; this single yield comes after all the work is done.
    co_yield nullptr;
}
}
