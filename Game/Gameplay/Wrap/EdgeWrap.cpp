/*
 * Each frame compares the object's x with two constant edges and writes the position back only
 * when it has to change sides.
 */
#include "Game/Gameplay/Wrap/EdgeWrap.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Wrap/SceneryGroup.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::EdgeWrap, GameScripts::kGameAssemblyName, "", "EdgeWrap", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::EdgeWrap::Update>("Update", kMethodPrivate);
}

namespace Game
{
void EdgeWrap::Update()
{
    OrvexEngine::Transform* own = get_transform();
    OrvexEngine::Vector3 at = own->get_position();
    // The high edge counts as passed but the low one does not, so an object landing on -17 stays
    // there.
    if (WrappedAcross(at.x, -kEdge, kEdge, true, at.x))
        own->set_position(at);
}
}
