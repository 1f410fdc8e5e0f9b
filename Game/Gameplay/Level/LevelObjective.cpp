/*
 * Runs the clock of a target level and decides how it ends. StartCountdown draws a length in
 * frames and drains the gauge; CheckTargets looks for targets still in play and, finding none,
 * stops the clock and has the level completed. If the time runs out first, BeginTimeUp switches
 * off the ship's collider, halts the targets and starts a short sequence that marks one target,
 * blows it up and fails the level. Both endings set the game data's resultFlag, false for won and
 * true for time up, before calling the level controller.
 */
#include "Game/Gameplay/Level/LevelObjective.h"

#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/AlertDisplay.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Targets/DriftingTarget.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::LevelObjective, GameScripts::kGameAssemblyName, "", "LevelObjective", OrvexEngine::MonoBehaviour)
{
    using Game::LevelObjective;
    c.Flags(kTypeAttributePublic);
    c.Field<&LevelObjective::gauge>("gauge");
    c.Field<&LevelObjective::framesLeft>("framesLeft");
    c.Field<&LevelObjective::totalFrames>("totalFrames");
    c.Field<&LevelObjective::minFrames>("minFrames");
    c.Field<&LevelObjective::maxFrames>("maxFrames");
    c.Field<&LevelObjective::targets>("targets");
    c.Field<&LevelObjective::lastTarget>("lastTarget");
    c.Field<&LevelObjective::shipObject>("shipObject");
    c.Field<&LevelObjective::levelController>("levelController");
    c.Field<&LevelObjective::marker>("marker");
    c.Field<&LevelObjective::targetDestroyed>("targetDestroyed");
    c.Field<&LevelObjective::timeUpEffectPrefab>("timeUpEffectPrefab");
    c.Constructor<&LevelObjective::_ctor>();
    c.Method<&LevelObjective::StartCountdown>("StartCountdown");
    c.Method<&LevelObjective::CheckTargets>("CheckTargets");
    c.Method<&LevelObjective::BeginTimeUp>("BeginTimeUp");
    c.Method<&LevelObjective::Countdown>("Countdown");
    c.Method<&LevelObjective::TimeUp>("TimeUp");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using xelcor::NullCheck;

constexpr float kTimeUpStep = 0.5f;
constexpr float kAlertValue = 5.0f;

// A destroyed target counts as gone.
bool TargetInPlay(GameObject* target)
{
    return !OrvexEngine::Object::op_Equality(target, nullptr) && target->get_activeInHierarchy();
}
}

void LevelObjective::_ctor()
{
    // Counted in frames, not seconds: at 60 frames a second the two limits come to about 17 and 25
    // seconds, at 30 to twice that.
    minFrames = 1000.0f;
    maxFrames = 1500.0f;
    targets = System::Collections::Generic::List<GameObject*>::New();
}

void LevelObjective::StartCountdown()
{
    totalFrames = OrvexEngine::Random::Range(minFrames, maxFrames);
    framesLeft = totalFrames;
    ShowGauge(true);
    StartCoroutine(Countdown());
}

void LevelObjective::ShowGauge(bool shown)
{
    NullCheck(gauge)->get_gameObject()->SetActive(shown);
}

System::Collections::IEnumerator* LevelObjective::Countdown()
{
    return Routine(RunCountdown(this));
}

XELCOR_ITERATOR xelcor::Iterator LevelObjective::RunCountdown(LevelObjective* objective)
{
    while (objective->framesLeft > 0.0f)
    {
        // The fill is the share of time left, 300 of 1200 frames giving 0.25. It is set before the
        // frame is taken off, so the gauge starts full.
        NullCheck(objective->gauge)->set_fillAmount(OrvexEngine::Mathf::Clamp01(objective->framesLeft / objective->totalFrames));
        objective->framesLeft -= 1.0f;
        co_yield nullptr;
    }
    objective->ShowGauge(false);
    if (!objective->targetDestroyed)
        objective->BeginTimeUp();
}

void LevelObjective::CheckTargets()
{
    auto* all = NullCheck(targets);
    // One target in play is enough to go on. An empty list counts as won, so this must not be
    // called before LevelLayout has added the targets at the end of its frame.
    for (int32_t i = 0; i < all->get_Count(); ++i)
        if (TargetInPlay(all->get_Item(i)))
            return;
    // Stops the countdown, which could otherwise reach BeginTimeUp in a level already won. The
    // routine's own hiding of the gauge is then never reached, so the gauge is hidden here.
    StopAllCoroutines();
    ShowGauge(false);
    RequiredGameData()->resultFlag = false;
    NullCheck(levelController)->CompleteLevel();
}

void LevelObjective::BeginTimeUp()
{
    NullCheck(GameObject::GetComponent<OrvexEngine::Collider2D>(NullCheck(shipObject)))->set_enabled(false);
    // Must come before TimeUp starts, as it picks the lastTarget that the routine looks at first.
    StopTargets();
    StartCoroutine(TimeUp());
}

void LevelObjective::StopTargets()
{
    lastTarget = nullptr;
    auto* all = NullCheck(targets);
    for (int32_t i = 0; i < all->get_Count(); ++i)
    {
        GameObject* target = all->get_Item(i);
        if (OrvexEngine::Object::op_Equality(target, nullptr))
            continue;
        auto* drifting = NullCheck(GameObject::GetComponent<DriftingTarget>(target));
        NullCheck(drifting->targetCollider)->set_enabled(false);
        drifting->speed = 0.0f;
        // Each active target replaces the one before, so the last active one in list order is
        // kept: with A and C active and B and D not, it is C. Inactive ones are stopped but not
        // picked.
        if (target->get_activeInHierarchy())
            lastTarget = target->get_transform();
    }
}

System::Collections::IEnumerator* LevelObjective::TimeUp()
{
    return Routine(RunTimeUp(this));
}

// With no target left in play (the last went in the countdown's final frame) there is nothing to
// mark or blow up: the level still fails.
XELCOR_ITERATOR xelcor::Iterator LevelObjective::RunTimeUp(LevelObjective* objective)
{
    const bool marked = !OrvexEngine::Object::op_Equality(objective->lastTarget, nullptr);
    if (!marked)
        OrvexEngine::Debug::Log(reinterpret_cast<System::Object*>(System::String::FromUtf8(Names::kTimeUpWithoutTargetLog)));
    RequiredGameData()->resultFlag = true;
    LevelController* level = NullCheck(objective->levelController);
    NullCheck(level->soundEffects)->PlayEffect17();
    objective->ShowAlert(true);
    if (marked)
        objective->MarkLastTarget();
    co_yield Waits::Seconds(kTimeUpStep);
    NullCheck(level->soundEffects)->PlayEffect11();
    if (marked)
        objective->BlowUpLastTarget();
    co_yield Waits::Seconds(kTimeUpStep);
    NullCheck(objective->marker)->SetActive(false);
    objective->ShowAlert(false);
    level->FailLevel();
}

void LevelObjective::ShowAlert(bool shown)
{
    GameObject* alert = NullCheck(NullCheck(levelController)->alertObject);
    // The value is written before the alert is shown, so it is in place when the display comes on.
    if (shown)
        NullCheck(GameObject::GetComponent<AlertDisplay>(alert))->value = kAlertValue;
    alert->SetActive(shown);
}

void LevelObjective::MarkLastTarget()
{
    OrvexEngine::Transform* shown = NullCheck(marker)->get_transform();
    const OrvexEngine::Vector3 at = lastTarget->get_position();
    // Only x and y follow the target; the marker keeps its own depth. It is moved before being
    // switched on, so it does not show at its old place first.
    shown->set_position(OrvexEngine::Vector3{at.x, at.y, shown->get_position().z});
    marker->SetActive(true);
}

void LevelObjective::BlowUpLastTarget()
{
    // Switching the object off leaves its transform readable, which the effect's position and
    // rotation below rely on.
    lastTarget->get_gameObject()->SetActive(false);
    OrvexEngine::Transform* effect = NullCheck(timeUpEffectPrefab);
    PoolNamed(Names::kSmokePool)->Spawn(effect, lastTarget->get_position(), lastTarget->get_rotation());
}
}
