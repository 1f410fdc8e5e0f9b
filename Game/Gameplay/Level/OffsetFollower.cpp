/*
 * Recomputes the object's world position from the target's in every Update, so any other move of
 * the object is overwritten.
 */
#include "Game/Gameplay/Level/OffsetFollower.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::OffsetFollower, GameScripts::kGameAssemblyName, "", "OffsetFollower", OrvexEngine::MonoBehaviour)
{
    using Game::OffsetFollower;
    c.Flags(kTypeAttributePublic);
    c.Field<&OffsetFollower::followTarget>("followTarget");
    c.Field<&OffsetFollower::offset>("offset");
    c.Method<&OffsetFollower::Update>("Update", kMethodPrivate);
}

namespace Game
{
void OffsetFollower::Update()
{
    // The offset is added along the world axes and does not turn with the target. A target must be
    // set, as it is null-checked each frame.
    get_transform()->set_position(OrvexEngine::Vector3::op_Addition(xelcor::NullCheck(followTarget)->get_position(), offset));
}
}
