/*
 * Runs once per Update: the height goes into lastY, and when WrappedAcross reports a wrap between
 * -20 and 40, the new height is written through the mover that Start cached.
 */
#include "Game/Gameplay/Wrap/VerticalWrap.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Wrap/SceneryGroup.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::VerticalWrap, GameScripts::kGameAssemblyName, "", "VerticalWrap", OrvexEngine::MonoBehaviour)
{
    using Game::VerticalWrap;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&VerticalWrap::lastY>("lastY", kState);
    c.Field<&VerticalWrap::mover>("mover", kState);
    c.Method<&VerticalWrap::Start>("Start", kMethodPrivate);
    c.Method<&VerticalWrap::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kTop = 40.0f;
constexpr float kBottom = -20.0f;
}

void VerticalWrap::Update()
{
    const OrvexEngine::Vector3 at = get_transform()->get_position();
    // Holds the height from before the wrap: an object found at 41 moves to -20 while lastY stays
    // 41 until the next Update.
    lastY = at.y;
    float y = lastY;
    if (WrappedAcross(lastY, kBottom, kTop, false, y))
        xelcor::NullCheck(mover)->get_transform()->set_position(OrvexEngine::Vector3{at.x, y, 0.0f});
}
}
