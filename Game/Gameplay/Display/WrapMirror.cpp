/*
 * Start finds the scenery group and measures its width, and Update then uses that width each frame
 * to place the mirror. The width has to be known first, since at zero there would be no shift, and
 * a later change in the group's size is not followed.
 */
#include "Game/Gameplay/Display/WrapMirror.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Wrap/SceneryGroup.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::WrapMirror, GameScripts::kGameAssemblyName, "", "WrapMirror", OrvexEngine::MonoBehaviour)
{
    using Game::WrapMirror;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&WrapMirror::source>("source");
    c.Field<&WrapMirror::mirror>("mirror");
    c.Field<&WrapMirror::group>("group", kState);
    c.Field<&WrapMirror::groupWidth>("groupWidth", kState);
    c.Field<&WrapMirror::shift>("shift", kState);
    c.Method<&WrapMirror::Start>("Start", kMethodPrivate);
    c.Method<&WrapMirror::Update>("Update", kMethodPrivate);
}

namespace Game
{
void WrapMirror::Start()
{
    group = FindSceneryGroup();
    groupWidth = 2.0f * GroupHalfWidth(group);
}

void WrapMirror::Update()
{
    // With a width of 40, a source at x = 5 gets a shift of -40 and one at x = -5 or exactly 0
    // gets 40.
    shift = xelcor::NullCheck(source)->get_position().x > 0.0f ? -groupWidth : groupWidth;
    PlaceCopy(source, mirror, shift);
}
}
