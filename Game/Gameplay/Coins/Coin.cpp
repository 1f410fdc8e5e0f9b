/*
 * Flies a coin to the ship one step a frame. Attract starts the routine by name, and each pass
 * finds the ship, stills the body and moves the coin by StepToward. Reaching the ship does not end
 * the loop: the coin stays on it until its object is deactivated or the ship is gone.
 */
#include "Game/Gameplay/Coins/Coin.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::Coin, GameScripts::kGameAssemblyName, "", "Coin", OrvexEngine::MonoBehaviour)
{
    using Game::Coin;
    c.Flags(kTypeAttributePublic);
    c.Field<&Coin::value>("value");
    c.Constructor<&Coin::_ctor>();
    c.Method<&Coin::Attract>("Attract");
    c.Method<&Coin::FlyToShip>(Game::Names::kFlyToShipRoutine);
}

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

// Lands exactly on the target once it is within reach, which prevents overshooting and a division
// by zero at distance 0. At 25 units per second a 0.02 s frame gives a reach of 0.5, so a gap of
// 10 is scaled by 0.05.
Vector3 StepToward(Vector3 from, Vector3 to, float reach)
{
    const Vector3 gap = Vector3::op_Subtraction(to, from);
    const float distance = Vector3::Magnitude(gap);
    if (distance <= reach)
        return to;
    return Vector3::op_Addition(from, Vector3::op_Multiply(gap, reach / distance));
}

// The ship is met anew each frame: a destroyed ship ends the flight where the coin is.
XELCOR_ITERATOR xelcor::Iterator RunFlyToShip(Coin* self)
{
    OrvexEngine::Rigidbody2D* body = self->GetComponent<OrvexEngine::Rigidbody2D>();
    for (;;)
    {
        OrvexEngine::GameObject* ship = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kShipTag));
        if (!OrvexEngine::Object::op_Implicit(ship))
            co_return;
        // The body would otherwise keep falling under the flight.
        if (OrvexEngine::Object::op_Implicit(body))
            body->set_velocity(OrvexEngine::Vector2{0.0f, 0.0f});
        OrvexEngine::Transform* own = self->get_transform();
        own->set_position(StepToward(own->get_position(), ship->get_transform()->get_position(),
                                     Coin::kFlightSpeed * OrvexEngine::Time::get_deltaTime()));
        co_yield nullptr;
    }
}
}

// Restarting keeps a second Attract from leaving two flights that would both move the coin.
void Coin::Attract() { RestartRoutineByName(this, Names::kFlyToShipRoutine); }

System::Collections::IEnumerator* Coin::FlyToShip() { return Routine(RunFlyToShip(this)); }
}
