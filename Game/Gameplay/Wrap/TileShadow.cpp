/*
 * Measures the scenery's full width once in Start, then each frame picks a side from the tracked
 * piece's x and places the copy there, one width away.
 */
#include "Game/Gameplay/Wrap/TileShadow.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Wrap/SceneryGroup.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::TileShadow, GameScripts::kGameAssemblyName, "", "TileShadow", OrvexEngine::MonoBehaviour)
{
    using Game::TileShadow;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    // These two references are stored with the scene, while the three fields after them are worked
    // out while running.
    c.Field<&TileShadow::tracked>("tracked");
    c.Field<&TileShadow::copy>("copy");
    c.Field<&TileShadow::group>("group", kState);
    c.Field<&TileShadow::width>("width", kState);
    c.Field<&TileShadow::offset>("offset", kState);
    c.Method<&TileShadow::Start>("Start", kMethodPrivate);
    c.Method<&TileShadow::Update>("Update", kMethodPrivate);
}

namespace Game
{
void TileShadow::Start()
{
    group = FindSceneryGroup();
    width = 2.0f * GroupHalfWidth(group);
}

void TileShadow::Update()
{
    const float x = xelcor::NullCheck(tracked)->get_position().x;
    // With width 40 the switch is at 20: a piece at x 25 has its copy at -15, one at x 5 has it at
    // 45.
    if (x > width / 2.0f)
        offset = -width;
    else if (x < width / 2.0f)
        offset = width;
    PlaceCopy(tracked, copy, offset);
}
}
