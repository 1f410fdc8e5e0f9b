/*
 * Moves the marker's local z forward frame by frame in a routine, which ends when the marker
 * reaches endZ or at once if the speed is not positive.
 */
#include "Game/Gameplay/Level/DepartureAnimation.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::DepartureAnimation, GameScripts::kGameAssemblyName, "", "DepartureAnimation", OrvexEngine::MonoBehaviour)
{
    using Game::DepartureAnimation;
    c.Flags(kTypeAttributePublic);
    c.Field<&DepartureAnimation::depthMarker>("depthMarker");
    c.Field<&DepartureAnimation::zSpeed>("zSpeed");
    c.Field<&DepartureAnimation::endZ>("endZ");
    c.Method<&DepartureAnimation::PlayDeparture>("PlayDeparture");
}

namespace Game
{
System::Collections::IEnumerator* DepartureAnimation::PlayDeparture()
{
    return Routine(RunPlayDeparture(this));
}

XELCOR_ITERATOR xelcor::Iterator DepartureAnimation::RunPlayDeparture(DepartureAnimation* self)
{
    OrvexEngine::Transform* marker = xelcor::NullCheck(self->depthMarker);
    // A speed that is not positive would never arrive: the marker stays where it is.
    if (!(self->zSpeed > 0.0f))
        co_return;
    // The position is read afresh after each yield, so a move made elsewhere in between is kept.
    // The last step may overshoot: at speed 2 and a frame of 0.02 seconds a step is 0.04, so from
    // 0.98 with endZ at 1 the marker stops at 1.02. A marker already at endZ does not move.
    for (OrvexEngine::Vector3 at = marker->get_localPosition(); at.z < self->endZ; at = marker->get_localPosition())
    {
        at.z += self->zSpeed * OrvexEngine::Time::get_deltaTime();
        marker->set_localPosition(at);
        co_yield nullptr;
    }
}
}
