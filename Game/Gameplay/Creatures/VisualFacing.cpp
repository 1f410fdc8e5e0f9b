/*
 * Registers the component under the game assembly, then turns the stored Euler angles into a
 * quaternion and assigns it as the local rotation, so the pose is relative to the parent and
 * repeated calls give the same result.
 */
#include "Game/Gameplay/Creatures/VisualFacing.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::VisualFacing, GameScripts::kGameAssemblyName, "", "VisualFacing", OrvexEngine::MonoBehaviour)
{
    using Game::VisualFacing;
    c.Flags(kTypeAttributePublic);
    c.Field<&VisualFacing::restingEuler>("restingEuler");
    c.Method<&VisualFacing::Refresh>("Refresh");
}

namespace Game
{
void VisualFacing::Refresh()
{
    get_transform()->set_localRotation(OrvexEngine::Quaternion::Euler(restingEuler));
}
}
