/*
 * Moves an object along its own z by a fixed step per frame and measures how far it is from
 * `home`, the position that Start recorded. From `maxDistance` on, each Update also shrinks it
 * while it keeps moving. Start must have found the ship by its tag, as Update reads the ship's
 * body before it moves.
 */
#include "Game/Gameplay/Movers/ForwardDrifter.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ForwardDrifter, GameScripts::kGameAssemblyName, "", "ForwardDrifter", OrvexEngine::MonoBehaviour)
{
    using Game::ForwardDrifter;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ForwardDrifter::speed>("speed");
    c.Field<&ForwardDrifter::maxDistance>("maxDistance");
    c.Field<&ForwardDrifter::home>("home", kState);
    c.Field<&ForwardDrifter::distance>("distance", kState);
    c.Field<&ForwardDrifter::shipVelocity>("shipVelocity", kState);
    c.Field<&ForwardDrifter::ship>("ship", kState);
    c.Constructor<&ForwardDrifter::_ctor>();
    c.Method<&ForwardDrifter::Start>("Start", kMethodPrivate);
    c.Method<&ForwardDrifter::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

// Share of the scale lost per second, applied frame by frame: a frame of 0.02 s takes off 4%, so a
// scale of 1 goes to 0.96 and then to about 0.92.
constexpr float kFadeRate = 2.0f;
}

void ForwardDrifter::_ctor()
{
    speed = 10.0f;
    maxDistance = 100.0f;
}

void ForwardDrifter::Start()
{
    home = get_transform()->get_position();
    ship = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kShipTag));
}

void ForwardDrifter::Update()
{
    LogInfo(kDriftLog);
    // The ship flies on a 2D body in most scenes: the copy is kept only when it has a 3D one.
    if (auto* body = xelcor::NullCheck(ship)->GetComponent<OrvexEngine::Rigidbody>(); OrvexEngine::Object::op_Implicit(body))
        shipVelocity = body->get_velocity();
    OrvexEngine::Transform* own = get_transform();
    // `speed` is a length per frame with no frame time in it: with the constructor's values of 10
    // and 100, the distance limit is reached after about ten frames at any frame rate.
    own->Translate(Vector3{0.0f, 0.0f, speed});
    // Taken after the move, so the test below sees this frame's position.
    distance = Vector3::Distance(own->get_position(), home);
    if (distance >= maxDistance)
        own->set_localScale(Vector3::Lerp(own->get_localScale(), Vector3::get_zero(), OrvexEngine::Time::get_deltaTime() * kFadeRate));
}
}
