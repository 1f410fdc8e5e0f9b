/*
 * Places a copy of a tracked piece one full scenery width away, on a side chosen afresh each frame
 * from the sign of the piece's x. The width is measured once in Start, which Update relies on.
 */
#include "Game/Gameplay/Wrap/TileShadowBySide.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Wrap/SceneryGroup.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::TileShadowBySide, GameScripts::kGameAssemblyName, "", "TileShadowBySide", OrvexEngine::MonoBehaviour)
{
    using Game::TileShadowBySide;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&TileShadowBySide::tracked>("tracked");
    c.Field<&TileShadowBySide::copy>("copy");
    c.Field<&TileShadowBySide::group>("group", kState);
    c.Field<&TileShadowBySide::width>("width", kState);
    c.Field<&TileShadowBySide::offset>("offset", kState);
    c.Method<&TileShadowBySide::Start>("Start", kMethodPrivate);
    c.Method<&TileShadowBySide::Update>("Update", kMethodPrivate);
}

namespace Game
{
void TileShadowBySide::Start()
{
    group = FindSceneryGroup();
    width = 2.0f * GroupHalfWidth(group);
}

void TileShadowBySide::Update()
{
    // With width 40, a piece at x 5 has its copy at -35 and one at -5 has it at 35. Exactly 0
    // takes the positive offset, so the choice needs no memory of the previous frame.
    offset = xelcor::NullCheck(tracked)->get_position().x > 0.0f ? -width : width;
    PlaceCopy(tracked, copy, offset);
}
}
