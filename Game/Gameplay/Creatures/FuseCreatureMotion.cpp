/*
 * Runs the creature from contact to explosion. HandleContact starts the chase and the Fuse
 * routine, which starts FuseEffect to burn fuseTime down and explodes the creature once it has run
 * out; meanwhile Update steers towards the target. Explode can also be called from outside, and
 * ends by sending the root the Detonate message. ReactToThreat may split the creature in two. The
 * script sits on a child of the creature's root: the walker and the body are the root's, the fuse
 * sound its own.
 */
#include "Game/Gameplay/Creatures/FuseCreatureMotion.h"

#include <cmath>

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Creatures/ArmedFlag.h"
#include "Game/Gameplay/Creatures/CreatureDifficulty.h"
#include "Game/Gameplay/Creatures/CreatureFacing.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/ShieldHolder.h"
#include "Game/Gameplay/Creatures/ShieldSticker.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/TruncatedInt.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::FuseCreatureMotion, GameScripts::kGameAssemblyName, "", "FuseCreatureMotion", Game::CreatureMotionBase)
{
    using Game::FuseCreatureMotion;
    // Fields found or computed at run time stay public to other scripts but are not saved with the
    // prefab.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&FuseCreatureMotion::speed>("speed");
    c.Field<&FuseCreatureMotion::baseSpeed>("baseSpeed", kState);
    c.Field<&FuseCreatureMotion::nearSpeed>("nearSpeed");
    c.Field<&FuseCreatureMotion::climbForce>("climbForce");
    c.Field<&FuseCreatureMotion::backOffSpeed>("backOffSpeed");
    c.Field<&FuseCreatureMotion::fuseGrowth>("fuseGrowth");
    c.Field<&FuseCreatureMotion::fuseRate>("fuseRate");
    c.Field<&FuseCreatureMotion::fuseTime>("fuseTime", kState);
    c.Field<&FuseCreatureMotion::fuseTimeStart>("fuseTimeStart");
    c.Field<&FuseCreatureMotion::farDistance>("farDistance");
    c.Field<&FuseCreatureMotion::nearDistance>("nearDistance");
    c.Field<&FuseCreatureMotion::chaseTuning>("chaseTuning");
    c.Field<&FuseCreatureMotion::chaseFlagA>("chaseFlagA");
    c.Field<&FuseCreatureMotion::chaseFlagB>("chaseFlagB");
    c.Field<&FuseCreatureMotion::tuningA>("tuningA");
    c.Field<&FuseCreatureMotion::tuningB>("tuningB");
    c.Field<&FuseCreatureMotion::tuningC>("tuningC");
    c.Field<&FuseCreatureMotion::chasing>("chasing", kState);
    c.Field<&FuseCreatureMotion::fuseColor>("fuseColor", kState);
    c.Field<&FuseCreatureMotion::normalColor>("normalColor");
    c.Field<&FuseCreatureMotion::walker>("walker", kState);
    c.Field<&FuseCreatureMotion::fuseSound>("fuseSound", kState);
    c.Field<&FuseCreatureMotion::sprite>("sprite");
    c.Field<&FuseCreatureMotion::growTransform>("growTransform");
    c.Field<&FuseCreatureMotion::body>("body", kState);
    c.Field<&FuseCreatureMotion::explosionPrefab>("explosionPrefab");
    c.Field<&FuseCreatureMotion::targetTransform>("targetTransform", kState);
    c.Field<&FuseCreatureMotion::rootTransform>("rootTransform", kState);
    c.Field<&FuseCreatureMotion::spawner>("spawner", kState);
    c.Field<&FuseCreatureMotion::difficulty>("difficulty", kState);
    c.Field<&FuseCreatureMotion::gameData>("gameData", kState);
    c.Constructor<&FuseCreatureMotion::_ctor>();
    c.Method<&FuseCreatureMotion::Start>("Start", kMethodFamily);
    c.Virtual<&FuseCreatureMotion::ResetState>("ResetState");
    c.Virtual<&FuseCreatureMotion::HandleContact>("HandleContact");
    c.Method<&FuseCreatureMotion::Fuse>(Game::Names::kFuseRoutine);
    c.Method<&FuseCreatureMotion::FuseEffect>(Game::Names::kFuseEffectRoutine);
    c.Method<&FuseCreatureMotion::Update>("Update", kMethodPrivate);
    c.Method<&FuseCreatureMotion::UpdateFacing>("UpdateFacing");
    c.Method<&FuseCreatureMotion::SetSpeedByDistance>("SetSpeedByDistance");
    c.Method<&FuseCreatureMotion::SteerAndFace>("SteerAndFace");
    c.Method<&FuseCreatureMotion::Explode>("Explode");
    c.Virtual<&FuseCreatureMotion::ReactToThreat>("ReactToThreat");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Object;
using OrvexEngine::Vector3;
using xelcor::NullCheck;

constexpr float kChaseDelay = 0.125f;
constexpr float kFusePitch = 0.25f;
constexpr float kSplitImpulse = 1000.0f;
// A shot this far below the creature never splits it.
constexpr float kSplitReach = 10.0f;
// The chase keeps the creature within this height of the ship.
constexpr float kChaseHeightBand = 2.0f;
// Sent as the argument of the Detonate message; DetonateReceiver takes it and does not use it.
constexpr float kDetonatePower = 5.0f;
}

void FuseCreatureMotion::_ctor()
{
    CreatureMotionBase::_ctor();
    speed = 100.0f;
    climbForce = 50.0f;
    fuseGrowth = 10.0f;
    fuseRate = 2.0f;
    fuseTimeStart = 20.0f;
    farDistance = 2.0f;
    nearDistance = 1.0f;
    chaseTuning = 10.0f;
    chaseFlagA = chaseFlagB = 1;
    tuningA = tuningB = tuningC = 10.0f;
    fuseColor = OrvexEngine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    normalColor = OrvexEngine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void FuseCreatureMotion::Start()
{
    // Kept before the reset below, which overwrites speed with a random part of baseSpeed.
    baseSpeed = speed;
    rootTransform = NullCheck(get_transform()->get_parent());
    root = rootTransform->get_gameObject();
    walker = rootTransform->GetComponent<DirectionalMover>();
    fuseSound = GetComponent<OrvexEngine::AudioSource>();
    soundEffects = GameObject::GetComponent<SoundEffectsPlayer>(NullCheck(GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kSoundObject))));
    body = rootTransform->GetComponent<OrvexEngine::Rigidbody2D>();
    gameData = RequiredGameData();
    spawner = GameObject::GetComponent<CreatureSpawner>(NullCheck(GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kGameControllerTag))));
    fuseColor = OrvexEngine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    difficulty = SpawnDifficultyOf(gameData);
    // Comes last because the reset needs the sound and baseSpeed found above. The virtual call
    // lets a derived creature's own reset run.
    xelcor::CallVirtual<&CreatureMotionBase::ResetState>(static_cast<CreatureMotionBase*>(this));
}

void FuseCreatureMotion::ResetState()
{
    NullCheck(sprite)->set_color(normalColor);
    // Silent and at pitch 0, the starting point from which BurnStep raises the sound.
    NullCheck(fuseSound)->set_volume(0.0f);
    fuseSound->set_pitch(0.0f);
    chasing = false;
    // While targetInFront is false, SteerAndFace adds no vertical force and ReactToThreat returns
    // at once.
    turnedRight = targetInFront = false;
    // The draw is 1 or 2, so the sign flips in half of the resets. It flips the current value, so
    // the sign carries over from one reset to the next.
    if (OrvexEngine::Random::Range(1, 3) == 1)
        backOffSpeed = -backOffSpeed;
    // Drawn from baseSpeed and not from speed, so repeated resets do not slow the creature down,
    // and the doubled speed of a split ends here: a base of 100 gives 75 to 100.
    speed = OrvexEngine::Random::Range(0.75f * baseSpeed, baseSpeed);
    climbForce = 0.0f;
    facingLeft = false;
    NullCheck(growTransform)->set_localScale(Vector3::get_zero());
    fuseTime = fuseTimeStart;
}

System::Collections::IEnumerator* FuseCreatureMotion::HandleContact() { return Routine(RunHandleContact(this)); }

XELCOR_ITERATOR xelcor::Iterator FuseCreatureMotion::RunHandleContact(FuseCreatureMotion* self)
{
    co_yield Waits::Seconds(kChaseDelay);
    // No yield stands between this and the next line, so Update never sees a chase without its
    // target transform.
    self->chasing = true;
    self->targetTransform = NullCheck(self->target)->get_transform();
    StartRoutineByName(self, Names::kFuseRoutine);
}

System::Collections::IEnumerator* FuseCreatureMotion::Fuse() { return Routine(RunFuse(this)); }

XELCOR_ITERATOR xelcor::Iterator FuseCreatureMotion::RunFuse(FuseCreatureMotion* self)
{
    // FuseEffect is what lowers fuseTime; without it the loop below would not end.
    StartRoutineByName(self, Names::kFuseEffectRoutine);
    // Looks once a second, so the explosion can come up to about a second after the fuse has burnt
    // out.
    while (self->fuseTime > 0.0f)
        co_yield Waits::Seconds(1.0f);
    self->Explode();
}

System::Collections::IEnumerator* FuseCreatureMotion::FuseEffect() { return Routine(RunFuseEffect(this)); }

XELCOR_ITERATOR xelcor::Iterator FuseCreatureMotion::RunFuseEffect(FuseCreatureMotion* self)
{
    NullCheck(self->fuseSound)->Play();
    while (self->fuseTime > 0.0f)
    {
        self->BurnStep(OrvexEngine::Time::get_deltaTime());
        co_yield nullptr;
    }
}

void FuseCreatureMotion::BurnStep(float deltaTime)
{
    fuseTime -= deltaTime;
    // The share of the remaining time that this frame used, taken after the subtraction: with 20 s
    // left and a frame of 0.02 s it is 0.02 / 19.98, about 0.001. It grows as the fuse shortens,
    // so each value moves at a nearly even pace and arrives as the fuse ends. On a step that takes
    // fuseTime below zero the rate is negative, which Lerp clamps to 0, so nothing jumps back.
    const float rate = deltaTime / fuseTime;
    OrvexEngine::AudioSource* sound = NullCheck(fuseSound);
    sound->set_pitch(OrvexEngine::Mathf::Lerp(sound->get_pitch(), kFusePitch, rate));
    sound->set_volume(OrvexEngine::Mathf::Lerp(sound->get_volume(), 1.0f, rate));
    NullCheck(sprite)->set_color(OrvexEngine::Color::Lerp(sprite->get_color(), fuseColor, rate));
    // Grows from the zero scale set by ResetState to full size over the length of the fuse.
    NullCheck(growTransform)->set_localScale(Vector3::Lerp(growTransform->get_localScale(), Vector3::get_one(), rate));
}

void FuseCreatureMotion::Update()
{
    // The target transform is set when the chase begins, and the three calls below need it.
    if (!chasing)
        return;
    currentEuler = NullCheck(body)->get_transform()->get_eulerAngles();
    UpdateFacing();
    SetSpeedByDistance();
    // Runs after SetSpeedByDistance and so has the last word on the walker's speed: within
    // farDistance it sets 0.
    SteerAndFace();
}

void FuseCreatureMotion::UpdateFacing()
{
    const float rootX = NullCheck(rootTransform)->get_position().x;
    FaceTarget(*this, get_transform()->get_position().x, rootX, NullCheck(targetTransform)->get_position().x);
}

void FuseCreatureMotion::SetSpeedByDistance()
{
    // Measured from this child and not from the root, and height counts as well as the horizontal
    // gap.
    const float d = Vector3::Distance(NullCheck(targetTransform)->get_position(), get_transform()->get_position());
    DirectionalMover* mover = NullCheck(walker);
    if (d > farDistance)
        mover->speed = speed;
    else if (d < nearDistance)
        mover->speed = -backOffSpeed;
    else
        mover->speed = nearSpeed;
}

void FuseCreatureMotion::SteerAndFace()
{
    const Vector3 targetAt = NullCheck(targetTransform)->get_position();
    // The walker's direction is renewed only beyond farDistance; closer in it keeps the last one.
    if (Vector3::Distance(targetAt, get_transform()->get_position()) > farDistance)
        NullCheck(walker)->direction = facingLeft ? Vector3::get_left() : Vector3::get_right();
    else
        NullCheck(walker)->speed = 0.0f;
    facingEuler = facingLeft ? leftFacingEuler : rightFacingEuler;
    if (!targetInFront)
        return;
    // Positive when the target is higher than the root. A gap of 2 or less either way adds no
    // force.
    const float above = targetAt.y - NullCheck(rootTransform)->get_position().y;
    if (above > kChaseHeightBand)
        NullCheck(body)->AddForce(OrvexEngine::Vector2{0.0f, climbForce});
    else if (above < -kChaseHeightBand)
        NullCheck(body)->AddForce(OrvexEngine::Vector2{0.0f, -climbForce});
}

void FuseCreatureMotion::Explode()
{
    // A creature that has already gone off (the fuse and a contact in the same frame) is back in
    // its pool: it explodes once.
    if (!NullCheck(root)->get_activeInHierarchy())
        return;
    NullCheck(root->get_transform()->GetComponent<ArmedFlag>())->armed = false;
    PoolNamed(Names::kEffectsPool)->Spawn(explosionPrefab, get_transform()->get_position(), NullCheck(explosionPrefab)->get_transform()->get_rotation());
    NullCheck(soundEffects)->PlayEffect12Alt();
    NullCheck(fuseSound)->Stop();
    // Done before the message below, while the creature still has its sticker and its health
    // record as they were in play.
    HideSticker();
    // Sent last, since it ends the creature: DetonateReceiver marks it dead and passes the death
    // on, after which the root may already be back in its pool.
    root->SendMessage(System::String::FromUtf8(Names::kDetonateMethod), reinterpret_cast<System::Object*>(xelcor::Box(kDetonatePower)));
}

void FuseCreatureMotion::HideSticker()
{
    // Explode has already null-checked root, so this method is to be called from there or after
    // the same check.
    OrvexEngine::Transform* at = root->get_transform();
    if (NullCheck(at->GetComponent<HealthRecord>())->shield <= 0.0f)
        return;
    // Back into its pool: hidden by deactivation alone it would stay handed out for good.
    ShieldSticker* sticker = NullCheck(at->GetComponent<ShieldHolder>())->sticker;
    // The holder may have no sticker, or one already destroyed, even though shield is left.
    if (Object::op_Implicit(sticker))
        sticker->Detach();
}

void FuseCreatureMotion::ReactToThreat(Vector3 point)
{
    if (!targetInFront)
        return;
    // The upper end is left out, so the chance of drawing 0 is one in that number: difficulty 6
    // gives 20 - 4, one in 16. Difficulty 0 gives one in 20, and at 28.5 the bound is 1 and each
    // draw is 0.
    const int32_t r = OrvexEngine::Random::Range(0, 20 - TruncateToInt32(difficulty / 1.5f));
    const Vector3 rootAt = NullCheck(rootTransform)->get_position();
    if (r > 0 || rootAt.y - point.y >= kSplitReach)
        return;
    // The living root itself serves as the prefab, so the twin is spawned from this creature, at
    // this child's position and rotation.
    OrvexEngine::Transform* twin = PoolNamed(Names::kCreaturePool)->Spawn(rootTransform, get_transform()->get_position(), get_transform()->get_rotation());
    // The twin did not come from the spawner's queue, so it is put on the live list by hand;
    // otherwise the wave could end while it is still alive. With a boss pending or in a boss scene
    // the list is left alone.
    if (!NullCheck(gameData)->bossPending && !gameData->bossScene)
        NullCheck(NullCheck(spawner)->liveCreatures)->Add(twin);
    NullCheck(twin->GetComponent<OrvexEngine::Rigidbody2D>())->AddForce(OrvexEngine::Vector2{0.0f, kSplitImpulse}, OrvexEngine::ForceMode2D::Impulse);
    // Relies on the motion script being on the root's first child; another child order in the
    // prefab would break the split.
    FuseCreatureMotion* twinMotion = NullCheck(NullCheck(twin->GetChild(0))->GetComponent<FuseCreatureMotion>());
    twinMotion->speed = 2.0f * baseSpeed;
    // Equal and opposite to the twin's impulse, so the two halves part, the twin upwards and this
    // one downwards.
    NullCheck(body)->AddForce(OrvexEngine::Vector2{0.0f, -kSplitImpulse}, OrvexEngine::ForceMode2D::Impulse);
    speed = 2.0f * baseSpeed;
}
}
