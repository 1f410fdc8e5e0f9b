/*
 * Follows a target by closing a share of the gap in each frame, and rests while it is nearer than
 * `kCloseEnough`.
 */
#include "Game/Gameplay/Movers/PositionFollower.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::PositionFollower, GameScripts::kGameAssemblyName, "", "PositionFollower", OrvexEngine::MonoBehaviour)
{
    using Game::PositionFollower;
    c.Flags(kTypeAttributePublic);
    c.Field<&PositionFollower::target>("target");
    c.Field<&PositionFollower::followRate>("followRate");
    c.Method<&PositionFollower::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
// Keeps the follower from settling on top of its target.
constexpr float kCloseEnough = 1.0f;
}

void PositionFollower::Update()
{
    using OrvexEngine::Vector3;
    OrvexEngine::Transform* own = get_transform();
    const Vector3 goal = xelcor::NullCheck(target)->get_transform()->get_position();
    const Vector3 at = own->get_position();
    // With a `followRate` of 2 and a frame of 0.02 s, a gap of 10 closes by 0.4; at exactly 1 it
    // still moves, at 0.99 it waits until the target draws away.
    if (Vector3::Distance(at, goal) >= kCloseEnough)
        own->set_position(Vector3::Lerp(at, goal, OrvexEngine::Time::get_deltaTime() * followRate));
}
}
