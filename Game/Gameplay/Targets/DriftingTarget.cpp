/*
 * Moves a target every frame and counts down its whole-number hit points, without the shield and
 * health record other targets use. Start must run before the first hit, since it finds the shake,
 * sound, level controller and objective and sets the final hit points and speed. TakeDamage then
 * either shows an ordinary hit or goes to Destroyed, which reports the loss to the level.
 */
#include "Game/Gameplay/Targets/DriftingTarget.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/LevelObjective.h"
#include "Game/Gameplay/Targets/TargetLookups.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::DriftingTarget, GameScripts::kGameAssemblyName, "", "DriftingTarget", OrvexEngine::MonoBehaviour)
{
    using Game::DriftingTarget;
    c.Flags(kTypeAttributePublic);
    c.Field<&DriftingTarget::sprites>("sprites");
    c.Field<&DriftingTarget::hitPoints>("hitPoints");
    c.Field<&DriftingTarget::hitEffectPrefab>("hitEffectPrefab");
    c.Field<&DriftingTarget::effectRotation>("effectRotation");
    c.Field<&DriftingTarget::soundPlayer>("soundPlayer");
    c.Field<&DriftingTarget::gameData>("gameData");
    c.Field<&DriftingTarget::cameraShake>("cameraShake");
    c.Field<&DriftingTarget::minSpeed>("minSpeed");
    c.Field<&DriftingTarget::maxSpeed>("maxSpeed");
    c.Field<&DriftingTarget::speed>("speed");
    c.Field<&DriftingTarget::slowSpeed>("slowSpeed");
    c.Field<&DriftingTarget::mover>("mover");
    c.Field<&DriftingTarget::levelController>("levelController");
    c.Field<&DriftingTarget::targetCollider>("targetCollider");
    c.Field<&DriftingTarget::objective>("objective");
    c.Constructor<&DriftingTarget::_ctor>();
    c.Method<&DriftingTarget::Start>("Start", kMethodPrivate);
    c.Method<&DriftingTarget::Update>("Update", kMethodPrivate);
    c.Method<&DriftingTarget::TakeDamage>("TakeDamage");
}

namespace Game
{
namespace
{
using OrvexEngine::Random;
using OrvexEngine::Vector3;

constexpr float kDriftHitShake = 10.0f;
constexpr float kTurnedAroundYaw = 180.0f;
}

void DriftingTarget::_ctor()
{
    // Gives a new instance an empty list rather than null; it must hold a sprite by the time Start
    // picks one.
    sprites = System::Collections::Generic::List<OrvexEngine::Sprite*>::New();
}

void DriftingTarget::Start()
{
    auto* shown = xelcor::NullCheck(sprites);
    // The integer range leaves out its upper end, so 3 sprites give an index from 0 to 2.
    xelcor::NullCheck(GetComponent<OrvexEngine::SpriteRenderer>())->set_sprite(shown->get_Item(Random::Range(0, shown->get_Count())));
    cameraShake = MainCameraShake();
    gameData = FindGameData();
    levelController = TaggedLevelController();
    soundPlayer = TaggedSoundPlayer();
    // The objective sits on the level controller's object, so the controller has to be found
    // first.
    objective = xelcor::NullCheck(levelController)->GetComponent<LevelObjective>();
    targetCollider = GetComponent<OrvexEngine::Collider2D>();
    // The level number is added to the configured value: 3 points at level 5 become 8. Going
    // through unsigned makes an overflow wrap instead of being undefined.
    hitPoints = int32_t(uint32_t(hitPoints) + uint32_t(xelcor::NullCheck(gameData)->levelNumber));
    // Both bounds are negated: limits of 1 and 3 give a speed from -1 to -3, and multiplied by the
    // left vector in Update that is a positive x step.
    speed = Random::Range(-minSpeed, -maxSpeed);
    // The range yields 0 or 1, so about half the targets are turned around.
    if (Random::Range(0, 2) == 1)
        get_transform()->set_eulerAngles(Vector3{0.0f, kTurnedAroundYaw, 0.0f});
}

void DriftingTarget::Update()
{
    // No frame time enters here, so speed is a distance per frame.
    xelcor::NullCheck(mover)->get_transform()->Translate(Vector3::op_Multiply(Vector3::get_left(), speed));
    // Each frame closes a deltaTime share of the gap, easing the change: from -1 towards 0, a 0.02
    // s frame gives -0.98. Unlike the two limits, slowSpeed is used with the sign it was set with.
    if (hitPoints <= 1)
        speed = OrvexEngine::Mathf::Lerp(speed, slowSpeed, OrvexEngine::Time::get_deltaTime());
}

void DriftingTarget::TakeDamage(int32_t amount)
{
    // Destroyed deactivates the object, so this stops a late hit from charging the cargo a second
    // time.
    if (!get_gameObject()->get_activeSelf())
        return;
    hitPoints = int32_t(uint32_t(hitPoints) - uint32_t(amount));
    xelcor::NullCheck(cameraShake)->Shake(kDriftHitShake);
    // The shake above also accompanies the last hit, but the ordinary hit sound and effect below
    // do not.
    if (hitPoints < 1)
    {
        Destroyed();
        return;
    }
    xelcor::NullCheck(soundPlayer)->PlayEffect03();
    OrvexEngine::Transform* effect = xelcor::NullCheck(hitEffectPrefab);
    PoolNamed(Names::kEffectsPool)->Spawn(effect, get_transform()->get_position(), effect->get_rotation());
}

void DriftingTarget::Destroyed()
{
    xelcor::NullCheck(levelController)->LoseCargo(1);
    xelcor::NullCheck(soundPlayer)->PlayEffect16();
    // The position is the target's own, while the rotation comes from a separate transform instead
    // of the prefab, as it does for an ordinary hit.
    PoolNamed(Names::kEffectsPool)->Spawn(xelcor::NullCheck(hitEffectPrefab), get_transform()->get_position(),
                                          xelcor::NullCheck(effectRotation)->get_rotation());
    get_gameObject()->SetActive(false);
    LevelObjective* goal = xelcor::NullCheck(objective);
    // By now the object is inactive and the flag is set, so CheckTargets runs with this target
    // already out of play.
    goal->targetDestroyed = true;
    goal->CheckTargets();
}
}
