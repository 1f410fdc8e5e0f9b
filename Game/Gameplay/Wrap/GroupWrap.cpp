/*
 * Wraps an object at a distance taken from the scenery's size. Start measures the group and keeps
 * the half width, and Update reuses it, so pieces added or resized later do not move the edges.
 */
#include "Game/Gameplay/Wrap/GroupWrap.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Wrap/SceneryGroup.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::GroupWrap, GameScripts::kGameAssemblyName, "", "GroupWrap", OrvexEngine::MonoBehaviour)
{
    using Game::GroupWrap;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&GroupWrap::group>("group", kState);
    c.Field<&GroupWrap::halfWidth>("halfWidth", kState);
    c.Field<&GroupWrap::mover>("mover", kState);
    c.Method<&GroupWrap::Start>("Start", kMethodPrivate);
    c.Method<&GroupWrap::Update>("Update", kMethodPrivate);
}

namespace Game
{
void GroupWrap::Start()
{
    group = FindSceneryGroup();
    halfWidth = GroupHalfWidth(group);
    mover = get_transform();
}

void GroupWrap::Update()
{
    const OrvexEngine::Vector3 at = get_transform()->get_position();
    // WrappedAcross writes its output only when it wraps. With half width 20, x 20.5 becomes -20,
    // while exactly 20 is left alone.
    float x = at.x;
    if (WrappedAcross(at.x, -halfWidth, halfWidth, false, x))
        xelcor::NullCheck(mover)->get_transform()->set_position(OrvexEngine::Vector3{x, at.y, 0.0f});
}
}
