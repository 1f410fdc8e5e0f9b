/*
 * Wraps an object at the scenery's half width, working through a transform kept from Start. Update
 * depends on Start for both the transform and the width, and leaves in `lastX` the x it read
 * before any wrap.
 */
#include "Game/Gameplay/Wrap/GroupWrapDirect.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Wrap/SceneryGroup.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::GroupWrapDirect, GameScripts::kGameAssemblyName, "", "GroupWrapDirect", OrvexEngine::MonoBehaviour)
{
    using Game::GroupWrapDirect;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&GroupWrapDirect::group>("group", kState);
    c.Field<&GroupWrapDirect::halfWidth>("halfWidth", kState);
    c.Field<&GroupWrapDirect::lastX>("lastX", kState);
    c.Field<&GroupWrapDirect::own>("own", kState);
    c.Method<&GroupWrapDirect::Start>("Start", kMethodPrivate);
    c.Method<&GroupWrapDirect::Update>("Update", kMethodPrivate);
}

namespace Game
{
void GroupWrapDirect::Start()
{
    group = FindSceneryGroup();
    halfWidth = GroupHalfWidth(group);
    own = get_transform();
}

void GroupWrapDirect::Update()
{
    // This check also covers the use of `own` for the write below.
    const OrvexEngine::Vector3 at = xelcor::NullCheck(own)->get_position();
    lastX = at.x;
    float x = lastX;
    // With half width 20, x -20.5 becomes 20; y is kept and z is set to 0.
    if (WrappedAcross(lastX, -halfWidth, halfWidth, false, x))
        own->set_position(OrvexEngine::Vector3{x, at.y, 0.0f});
}
}
