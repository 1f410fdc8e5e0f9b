/*
 * Runs the part of contact handling that the creature kinds share: the reset at each hand-out from
 * the pool and the return to idle once a target is lost. Both paths stop the motion script's
 * coroutines and set the animation going again. The trigger callbacks are empty here, so
 * `contact`, which LoseTarget depends on, has to be kept up by the kinds.
 */
#include "Game/Gameplay/Creatures/CreatureHitBase.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"
#include "Game/Gameplay/Creatures/CreatureMotionBase.h"
#include "Game/Gameplay/Creatures/CreatureReward.h"
#include "Game/Gameplay/Creatures/OneFrameRoutine.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Transform.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::CreatureHitBase, GameScripts::kGameAssemblyName, "", "CreatureHitBase", OrvexEngine::MonoBehaviour)
{
    using Game::CreatureHitBase;
    c.Flags(kTypeAttributePublic);
    c.Field<&CreatureHitBase::contact>("contact");
    c.Field<&CreatureHitBase::tallyObject>("tallyObject");
    c.Field<&CreatureHitBase::gameController>("gameController");
    c.Field<&CreatureHitBase::cargoTaken>("cargoTaken");
    c.Field<&CreatureHitBase::motion>("motion");
    c.Field<&CreatureHitBase::animation>("animation");
    c.Field<&CreatureHitBase::reward>("reward");
    c.Field<&CreatureHitBase::loseTargetDelay>("loseTargetDelay");
    c.Constructor<&CreatureHitBase::_ctor>();
    c.Method<&CreatureHitBase::Awake>("Awake", kMethodFamily);
    c.Method<&CreatureHitBase::Start>("Start", kMethodFamily);
    c.Virtual<&CreatureHitBase::OnTakenFromPool>("OnTakenFromPool");
    c.Virtual<&CreatureHitBase::OnSpawned>("OnSpawned");
    c.Virtual<&CreatureHitBase::IdleRoutine>("IdleRoutine");
    c.Virtual<&CreatureHitBase::OnTriggerEnter2D>("OnTriggerEnter2D");
    c.Virtual<&CreatureHitBase::OnTriggerExit2D>("OnTriggerExit2D");
    // The delay these routines wait for is loseTargetDelay, 10 seconds unless the object's data
    // sets another.
    c.Virtual<&CreatureHitBase::LoseTarget>("LoseTarget");
}

namespace Game
{
using OrvexEngine::GameObject;
using System::String;

void CreatureHitBase::Awake()
{
    motion = GetComponent<CreatureMotionBase>();
    animation = GetComponent<CreatureAnimationBase>();
    OrvexEngine::Transform* creatureRoot = xelcor::NullCheck(get_transform()->get_parent());
    reward = creatureRoot->GetComponent<CreatureReward>();
}

void CreatureHitBase::Start()
{
    // Unlike the partners found in Awake, these two lookups are not checked: without a tagged
    // object the field stays null.
    tallyObject = GameObject::FindGameObjectWithTag(String::FromUtf8(Names::kCreatureTallyTag));
    gameController = GameObject::FindGameObjectWithTag(String::FromUtf8(Names::kGameControllerTag));
}

void CreatureHitBase::OnTakenFromPool()
{
    // A reused creature may still have coroutines from its last life, so they end before anything
    // new starts.
    xelcor::NullCheck(motion)->StopAllCoroutines();
    // Set before Animate starts, because the kinds' loops end as soon as they see it false.
    xelcor::NullCheck(animation)->animating = true;
    // An inactive or disabled reward means the creature is not in play, so no animation is
    // started; OnSpawned is still called.
    if (xelcor::NullCheck(reward)->get_isActiveAndEnabled())
        StartAnimation();
    // OnSpawned is not a C++ virtual. A plain call would run the empty body of this class, so the
    // call goes through the managed dispatch to reach a kind's override.
    xelcor::CallVirtual<&CreatureHitBase::OnSpawned>(this);
}

System::Collections::IEnumerator* CreatureHitBase::IdleRoutine()
{
    return OneFrameRoutine();
}

System::Collections::IEnumerator* CreatureHitBase::LoseTarget()
{
    return Quillomar::Routine(RunLoseTarget(this));
}

XELCOR_ITERATOR xelcor::Iterator CreatureHitBase::RunLoseTarget(CreatureHitBase* self)
{
    co_yield Waits::Seconds(self->loseTargetDelay);
    // Contact is read only after the wait. If the target leaves at 0 s and is back at 9 s, the
    // test at 10 s finds contact and the engagement goes on.
    if (self->contact)
        co_return;
    // The motion's routines are stopped before `engaged` is cleared, so that a chase or attack
    // still in progress does not carry on in an idle creature.
    xelcor::NullCheck(self->motion)->StopAllCoroutines();
    self->motion->engaged = false;
    self->StartAnimation();
    xelcor::NullCheck(self->animation)->animating = true;
}

void CreatureHitBase::StartAnimation()
{
    // The coroutine belongs to the animation script, so stopping the motion script's coroutines
    // leaves it running.
    xelcor::NullCheck(animation)->StartCoroutine(String::FromUtf8(Names::kAnimateRoutine));
}
}
