/*
 * Brings an object to the ship with a coroutine and removes it through a separate check. Start
 * finds the ship and launches Seek, which eases the position once per frame and ends on arrival.
 * CheckValue is independent of that: it acts on `value` alone, whether the seeker is still on its
 * way or has arrived.
 */
#include "Game/Gameplay/Movers/ShipSeeker.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ShipSeeker, GameScripts::kGameAssemblyName, "", "ShipSeeker", OrvexEngine::MonoBehaviour)
{
    using Game::ShipSeeker;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShipSeeker::value>("value");
    c.Field<&ShipSeeker::approachRate>("approachRate");
    c.Field<&ShipSeeker::burstPrefabA>("burstPrefabA");
    c.Field<&ShipSeeker::burstPrefabB>("burstPrefabB");
    c.Field<&ShipSeeker::ship>("ship", kFieldPublic | kFieldNotSerialized);
    c.Constructor<&ShipSeeker::_ctor>();
    c.Method<&ShipSeeker::Start>("Start", kMethodPrivate);
    c.Method<&ShipSeeker::CheckValue>("CheckValue");
    c.Method<&ShipSeeker::Seek>(ShipSeeker::kSeekRoutine);
}

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

constexpr float kArrivalDistance = 2.0f;
}

void ShipSeeker::_ctor() { value = 1.0f; }

void ShipSeeker::Start()
{
    // Found before the routine starts, because Seek reads `ship` ahead of its first yield.
    ship = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kShipTag));
    StartRoutineByName(this, kSeekRoutine);
}

// Does nothing while `value` is above 0, so it can be called after each change; exactly 0 already
// counts as run out. Nothing in this class calls it or lowers `value`.
void ShipSeeker::CheckValue()
{
    if (value > 0.0f)
        return;
    OrvexEngine::Transform* own = get_transform();
    // Both effects take the seeker's position and rotation, so they are made before it is
    // destroyed.
    for (OrvexEngine::GameObject* burst : {burstPrefabA, burstPrefabB})
        OrvexEngine::Object::Instantiate(burst, own->get_position(), own->get_rotation());
    OrvexEngine::Object::Destroy(get_gameObject());
}

System::Collections::IEnumerator* ShipSeeker::Seek() { return Routine(RunSeek(this)); }

XELCOR_ITERATOR xelcor::Iterator ShipSeeker::RunSeek(ShipSeeker* self)
{
    OrvexEngine::Transform* own = self->get_transform();
    while (true)
    {
        // Read again each frame, so the seeker follows a ship that moves.
        const Vector3 shipAt = xelcor::NullCheck(self->ship)->get_transform()->get_position();
        // Ends the routine for good: if the ship later moves off, the seeker stays where it is
        // unless Seek is started again.
        if (Vector3::Distance(own->get_position(), shipAt) < kArrivalDistance)
            co_return;
        // With an `approachRate` of 1 and a frame of 0.02 s, a gap of 10 shrinks to 9.8.
        own->set_position(Vector3::Lerp(own->get_position(), shipAt, self->approachRate * OrvexEngine::Time::get_deltaTime()));
        co_yield nullptr;
    }
}
}
