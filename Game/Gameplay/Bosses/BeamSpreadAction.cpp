/*
 * Repeats a volley, a turn and a wait in a coroutine until the timeout clears `running`, then
 * waits `delay`, ends the chase and calls Finish. The action turns its own transform, so muzzles
 * parented to it sweep round with it.
 */
#include "Game/Gameplay/Bosses/BeamSpreadAction.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/ActionSupport.h"
#include "Game/Gameplay/Bosses/BeamBossBrain.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BeamSpreadAction, GameScripts::kGameAssemblyName, "", "BeamSpreadAction", Game::BeamBossAction)
{
    using Game::BeamSpreadAction;
    c.Flags(kTypeAttributePublic);
    c.Field<&BeamSpreadAction::muzzles>("muzzles");
    c.Field<&BeamSpreadAction::minDuration>("minDuration");
    c.Field<&BeamSpreadAction::maxDuration>("maxDuration");
    c.Constructor<&BeamSpreadAction::_ctor>();
    c.Virtual<&BeamSpreadAction::Perform>("Perform");
    c.Method<&BeamSpreadAction::Timeout>("Timeout", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kVolleySeconds = 0.25f;
constexpr float kTurnDegrees = 10.0f;
}

void BeamSpreadAction::_ctor()
{
    BeamBossAction::_ctor();
    // Gives FireVolley a list even before any muzzle is added; an empty one fires nothing, while a
    // null one would fail its null check.
    muzzles = System::Collections::Generic::List<OrvexEngine::Transform*>::New();
}

System::Collections::IEnumerator* BeamSpreadAction::Timeout()
{
    return Routine(ActionSupport::RunTimeout(this));
}

System::Collections::IEnumerator* BeamSpreadAction::Perform()
{
    return Routine(RunPerform(this));
}

XELCOR_ITERATOR xelcor::Iterator BeamSpreadAction::RunPerform(BeamSpreadAction* self)
{
    self->running = true;
    BeamBossBrain* brain = xelcor::NullCheck(self->brain);
    brain->chaseSpeed = self->speed;
    StartRoutineByName(self, Names::kTimeoutRoutine);
    brain->active = true;
    while (self->running)
    {
        // The volley comes before the turn, so the first one uses the angle the action already
        // has. `running` is tested once per volley, so the timeout takes effect up to 0.25 s late.
        self->FireVolley();
        OrvexEngine::Transform* own = self->get_transform();
        // Ten degrees every 0.25 s is 40 degrees a second, a full turn in 36 volleys or 9 s. The
        // angle is not reset at the end, so this method's next run starts from wherever this one
        // stopped.
        own->set_eulerAngles(OrvexEngine::Vector3::op_Addition(own->get_eulerAngles(), OrvexEngine::Vector3{0.0f, 0.0f, kTurnDegrees}));
        co_yield Waits::Seconds(kVolleySeconds);
    }
    co_yield Waits::Seconds(self->delay);
    xelcor::NullCheck(self->brain)->active = false;
    self->Finish();
}

void BeamSpreadAction::FireVolley()
{
    auto* list = xelcor::NullCheck(muzzles);
    // The prefab is null-checked inside the loop, so it is needed only when there is a muzzle to
    // fire from.
    OrvexEngine::Transform* shot = xelcor::NullCheck(brain)->shotPrefab;
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        OrvexEngine::Transform* muzzle = xelcor::NullCheck(list->get_Item(i));
        PoolNamed(Names::kShotPool)->Spawn(xelcor::NullCheck(shot), muzzle->get_position(), muzzle->get_rotation());
    }
}
}
