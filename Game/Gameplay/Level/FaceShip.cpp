/*
 * Finds the ship by its tag once at start-up, then turns the object part of the way toward it in
 * each update.
 */
#include "Game/Gameplay/Level/FaceShip.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::FaceShip, GameScripts::kGameAssemblyName, "", "FaceShip", OrvexEngine::MonoBehaviour)
{
    using Game::FaceShip;
    c.Flags(kTypeAttributePublic);
    // Public but not serialized: the reference is filled in by Start and is not scene data.
    c.Field<&FaceShip::ship>("ship", kFieldPublic | kFieldNotSerialized);
    c.Method<&FaceShip::Start>("Start", kMethodPrivate);
    c.Method<&FaceShip::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kTurnRate = 10.0f;
}

void FaceShip::Start()
{
    // The ship has to be in the scene with its tag when this runs, since the search is not
    // repeated; a missing ship fails the null check.
    OrvexEngine::GameObject* found = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kShipTag));
    ship = xelcor::NullCheck(found)->get_transform();
}

void FaceShip::Update()
{
    using OrvexEngine::Vector3;
    OrvexEngine::Transform* own = get_transform();
    const Vector3 toShip = Vector3::op_Subtraction(xelcor::NullCheck(ship)->get_position(), own->get_position());
    // The fraction follows the frame time: at 0.02 seconds it is 10 * 0.02 = 0.2, a fifth of the
    // remaining turn, so the turn slows as it closes in.
    own->set_forward(Vector3::Slerp(own->get_forward(), toShip, kTurnRate * OrvexEngine::Time::get_deltaTime()));
}
}
