/*
 * Finds the ship by tag in Awake, then moves its object a fraction of the remaining gap toward it
 * each frame.
 */
#include "Game/Gameplay/Level/LerpFollower.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::LerpFollower, GameScripts::kGameAssemblyName, "", "LerpFollower", OrvexEngine::MonoBehaviour)
{
    using Game::LerpFollower;
    // Awake and Start fill these two fields, so they stay public but out of the serialized data.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&LerpFollower::ship>("ship", kState);
    c.Field<&LerpFollower::followRate>("followRate");
    c.Field<&LerpFollower::position>("position", kState);
    c.Method<&LerpFollower::Awake>("Awake", kMethodPrivate);
    c.Method<&LerpFollower::Start>("Start", kMethodPrivate);
    c.Method<&LerpFollower::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kCloseEnough = 2.0f;
}

void LerpFollower::Awake() { ship = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kShipTag)); }

// Update writes this field back even when it has not eased yet. Without the seed, an object that
// begins near the ship would be moved to whatever the field held.
void LerpFollower::Start() { position = get_transform()->get_position(); }

void LerpFollower::Update()
{
    using OrvexEngine::Vector3;
    OrvexEngine::Transform* own = get_transform();
    const Vector3 shipPosition = xelcor::NullCheck(ship)->get_transform()->get_position();
    const Vector3 here = own->get_position();
    // At a followRate of 2 and a frame of 0.02 s, a gap of 10 closes by 0.4.
    if (Vector3::Distance(here, shipPosition) >= kCloseEnough)
        position = Vector3::Lerp(here, shipPosition, followRate * OrvexEngine::Time::get_deltaTime());
    own->set_position(position);
}
}
