/*
 * Keeps an object within a fixed range of x by moving it to the opposite end when it leaves. Start
 * sets the bound, and Update compares the world position with it each frame.
 */
#include "Game/Gameplay/Wrap/BoundWrap.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Wrap/SceneryGroup.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BoundWrap, GameScripts::kGameAssemblyName, "", "BoundWrap", OrvexEngine::MonoBehaviour)
{
    using Game::BoundWrap;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&BoundWrap::group>("group", kState);
    c.Field<&BoundWrap::bound>("bound", kState);
    c.Field<&BoundWrap::lastX>("lastX", kState);
    c.Method<&BoundWrap::Start>("Start", kMethodPrivate);
    c.Method<&BoundWrap::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kStripBound = 17.0f;
}

// The group is looked up as the strip's other pieces do, though only the fixed bound is used.
void BoundWrap::Start()
{
    group = FindSceneryGroup();
    bound = kStripBound;
}

void BoundWrap::Update()
{
    OrvexEngine::Transform* own = get_transform();
    OrvexEngine::Vector3 at = own->get_position();
    lastX = at.x;
    // The position is written back only after a wrap. At x 17.2 the object lands on -17, which
    // counts as inside, so the next frame does not throw it back; `lastX` still holds 17.2.
    if (WrappedAcross(lastX, -bound, bound, false, at.x))
        own->set_position(at);
}
}
