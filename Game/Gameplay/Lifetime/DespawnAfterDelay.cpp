/*
 * Ties a delayed return to the pool to the component's enabled state. OnEnable starts the named
 * routine, which waits and then despawns the transform; OnDisable stops it, so each enabling gets
 * a fresh, full wait.
 */
#include "Game/Gameplay/Lifetime/DespawnAfterDelay.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::DespawnAfterDelay, GameScripts::kGameAssemblyName, "", "DespawnAfterDelay", OrvexEngine::MonoBehaviour)
{
    using Game::DespawnAfterDelay;
    c.Flags(kTypeAttributePublic);
    c.Field<&DespawnAfterDelay::delay>("delay");
    c.Field<&DespawnAfterDelay::keep>("keep");
    c.Constructor<&DespawnAfterDelay::_ctor>();
    c.Method<&DespawnAfterDelay::OnEnable>("OnEnable", kMethodFamily);
    c.Method<&DespawnAfterDelay::OnDisable>("OnDisable", kMethodFamily);
    c.Method<&DespawnAfterDelay::OnBecameVisible>("OnBecameVisible", kMethodFamily);
    c.Method<&DespawnAfterDelay::OnBecameInvisible>("OnBecameInvisible", kMethodFamily);
    c.Method<&DespawnAfterDelay::DespawnLater>("DespawnLater");
}

namespace Game
{
namespace
{
XELCOR_ITERATOR xelcor::Iterator RunDespawnLater(DespawnAfterDelay* self)
{
    // Read as the wait begins; a later change counts from the next enabling.
    co_yield Waits::Seconds(self->delay);
    PoolNamed(Names::kEffectsPool)->Despawn(self->get_transform());
}
}

void DespawnAfterDelay::OnEnable()
{
    // Starting and stopping share one name, so no routine handle is kept.
    StartRoutineByName(this, Names::kDespawnLaterRoutine);
}

void DespawnAfterDelay::OnDisable()
{
    // Without this, an object disabled early and soon enabled again could be despawned by the
    // earlier wait.
    StopRoutineByName(this, Names::kDespawnLaterRoutine);
}

System::Collections::IEnumerator* DespawnAfterDelay::DespawnLater()
{
    return Routine(RunDespawnLater(this));
}
}
