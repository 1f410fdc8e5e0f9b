/*
 * Finds the tagged scenery group and measures it for the wrapping components, and places copies
 * beside tracked pieces. The measure goes over the group's direct children twice, first for the
 * mean centre and then for the enclosing box.
 */
#include "Game/Gameplay/Wrap/SceneryGroup.h"

#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Bounds.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
namespace
{
// A piece without a renderer on its own object raises the null reference.
OrvexEngine::Bounds PieceBounds(OrvexEngine::Transform* piece)
{
    return xelcor::NullCheck(piece->get_gameObject()->GetComponent<OrvexEngine::Renderer>())->get_bounds();
}
}

OrvexEngine::GameObject* FindSceneryGroup()
{
    return xelcor::NullCheck(OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kWrapGroupTag)));
}

float GroupHalfWidth(OrvexEngine::GameObject* group)
{
    using OrvexEngine::Vector3;
    OrvexEngine::Transform* pieces = xelcor::NullCheck(group)->get_transform();
    const int32_t count = pieces->get_childCount();
    Vector3 centre = Vector3::get_zero();
    for (int32_t i = 0; i < count; ++i)
        centre = Vector3::op_Addition(centre, PieceBounds(pieces->GetChild(i)).get_center());
    // Skipped for an empty group, which would divide by zero; its centre stays at the origin and
    // its half width comes out as 0.
    if (count > 0)
        centre = Vector3::op_Division(centre, float(count));
    OrvexEngine::Bounds all{};
    // The box starts as a point among the pieces; left at the origin, it would stretch to take in
    // the origin too. Two pieces 10 wide at x 0 and 10 give centre 5, a box from -5 to 15 and a
    // result of 10.
    all.set_center(centre);
    for (int32_t i = 0; i < count; ++i)
        all.Encapsulate(PieceBounds(pieces->GetChild(i)));
    return all.get_extents().x;
}

void PlaceCopy(OrvexEngine::Transform* tracked, OrvexEngine::Transform* copy, float offset)
{
    const OrvexEngine::Vector3 at = xelcor::NullCheck(tracked)->get_position();
    xelcor::NullCheck(copy)->set_position(OrvexEngine::Vector3{at.x + offset, at.y, at.z});
}
}
